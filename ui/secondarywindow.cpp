// Setting up and raising the main window's other windows.
#include "secondarywindow.h"

#include "menuquendril.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>
#include <initializer_list>
#include <utility>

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

void addTabSwitchingKeys(QWidget& window, QTabWidget& tabs) {
    const auto keys = [](std::initializer_list<QKeyCombination> combinations) {
        return QList<QKeySequence>(combinations.begin(), combinations.end());
    };
    // With Shift held, Tab arrives as Backtab.
    const std::pair<QList<QKeySequence>, int> steps[] = {
        {keys({Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown}), 1},
        {keys({Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
               Qt::CTRL | Qt::Key_PageUp}),
         -1},
    };
    QPointer<QTabWidget> shown(&tabs);
    for (const auto& [sequences, step] : steps) {
        auto* switcher = new QShortcut(&window);
        switcher->setKeys(sequences);
        QObject::connect(switcher, &QShortcut::activated, &tabs, [shown, step = step] {
            if (!shown || shown->count() == 0)
                return;
            shown->setCurrentIndex((shown->currentIndex() + step + shown->count()) %
                                   shown->count());
            // The keyboard goes with the page: to where it was on it last, or its first stop.
            QWidget* page = shown->currentWidget();
            const QWidget* focus = QApplication::focusWidget();
            if (!page || (focus && page->isAncestorOf(focus)))
                return;
            if (QWidget* last = page->focusWidget(); last && last->isVisible()) {
                last->setFocus(Qt::TabFocusReason);
                return;
            }
            for (QWidget* each = page->nextInFocusChain(); each != page;
                 each = each->nextInFocusChain()) {
                if (page->isAncestorOf(each) && each->isVisible() && each->isEnabled() &&
                    (each->focusPolicy() & Qt::TabFocus)) {
                    each->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        });
    }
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
