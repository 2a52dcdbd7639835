// Setting up and raising the main window's other windows.
#include "secondarywindow.h"

#include "menuquendril.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

void setUpSecondaryWindow(QWidget& window, const menuQuendril& menus, ClosingKeys keys) {
    window.setWindowFlag(Qt::Window);
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setAttribute(Qt::WA_QuitOnClose, false);
    menus.shareShortcutsWith(&window);
    if (keys == ClosingKeys::OwnedByWindow)
        return;
    // A control that takes Escape itself (an open list, a cell being edited) takes it first.
    auto* closer = new QShortcut(&window);
    closer->setKeys(closingKeys());
    QObject::connect(closer, &QShortcut::activated, &window, &QWidget::close);
}

QList<QKeySequence> closingKeys() {
    // Ctrl+W also where the platform's own key to close a document is another.
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

void placeBeside(QWidget& window, const QWidget& main) {
    const QScreen* screen = main.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = main.frameGeometry();
    // The new window's frame is not there yet: take the main window's for it.
    const QMargins frame(
        main.geometry().left() - beside.left(), main.geometry().top() - beside.top(),
        beside.right() - main.geometry().right(), beside.bottom() - main.geometry().bottom());
    // As large as it asked to be, or as its layout needs, whichever is larger; a window that can
    // be smaller than that is made to fit the screen, down to what its layout needs.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize()).grownBy(frame);
    QSize size = window.size().grownBy(frame).expandedTo(least);
    if (window.minimumSize() != window.maximumSize())
        size = size.boundedTo(room.size()).expandedTo(least);
    window.resize(size.shrunkBy(frame));
    const QPoint places[] = {
        {beside.right() + 1, beside.top()},
        {beside.left() - size.width(), beside.top()},
        {beside.left(), beside.bottom() + 1},
    };
    QPoint chosen = beside.topLeft();
    for (const QPoint place : places) {
        if (room.contains(QRect(place, size))) {
            chosen = place;
            break;
        }
    }
    // Over the main window when it fits nowhere beside it, kept within the screen.
    chosen.setX(std::max(room.left(), std::min(chosen.x(), room.right() + 1 - size.width())));
    chosen.setY(std::max(room.top(), std::min(chosen.y(), room.bottom() + 1 - size.height())));
    window.move(chosen); // the frame's top left corner
}

bool closeSecondaryWindows() {
    QList<QPointer<QWidget>> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow() && !window->testAttribute(Qt::WA_QuitOnClose))
            open << window;
    }
    for (const QPointer<QWidget>& window : open) {
        if (window && window->isVisible() && !window->close())
            return false;
    }
    return true;
}

void bringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}
