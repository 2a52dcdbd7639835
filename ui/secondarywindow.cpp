// Setting up and raising the main window's other windows.
#include "secondarywindow.h"

#include "menuquendril.h"

void setUpSecondaryWindow(QWidget& window, const menuQuendril& menus) {
    window.setWindowFlag(Qt::Window);
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setAttribute(Qt::WA_QuitOnClose, false);
    menus.shareShortcutsWith(&window);
}

void bringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}
