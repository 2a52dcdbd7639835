// Setting up and raising the main window's other windows.
#include "secondarywindow.h"

#include "menuquendril.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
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

namespace {

// The frame's margins around the window's content; none before the window manager framed it.
QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

// What the window's layout needs, or the least it was given, whichever is larger.
QSize leastSize(const QWidget& window) {
    QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (window.minimumSize() == window.maximumSize())
        least = window.size(); // a window of one size keeps it
    return least;
}

// Keeps a window's frame on the screen once the window manager has framed it, when the frame it
// was placed with was not yet known (a frame the main window did not have, or not yet).
class FramedOnScreen final : public QObject {
public:
    FramedOnScreen(QWidget& window, QMargins assumed)
        : QObject(&window)
        , m_window(window)
        , m_assumed(assumed) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && !m_deadline) {
            // A window manager that never frames it: stop waiting.
            m_deadline = true;
            QTimer::singleShot(std::chrono::seconds(5), this, &QObject::deleteLater);
        }
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            m_window.isVisible()) {
            const QMargins frame = frameMargins(m_window);
            if (frame.isNull())
                return false;
            if (frame != m_assumed)
                keep();
            m_window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void keep() {
        const QScreen* screen = m_window.screen();
        if (!screen)
            return;
        const QRect frame = m_window.frameGeometry();
        const QMargins margins = frameMargins(m_window);
        const QRect kept =
            keptWithin(frame, screen->availableGeometry(), leastSize(m_window).grownBy(margins));
        if (kept == frame)
            return;
        m_window.resize(kept.size().shrunkBy(margins));
        m_window.move(kept.topLeft());
    }

    QWidget& m_window;
    QMargins m_assumed;
    bool m_deadline = false;
};

} // namespace

QRect keptWithin(QRect frame, const QRect& room, const QSize& least) {
    frame.setSize(frame.size().boundedTo(room.size()).expandedTo(least));
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    return frame;
}

void placeBeside(QWidget& window, const QWidget& main) {
    const QScreen* screen = main.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = main.frameGeometry();
    // The new window's frame is not there yet: take the main window's for it.
    const QMargins frame = frameMargins(main);
    // As large as it asked to be, or as its layout needs, whichever is larger; a window that can
    // be smaller than that is made to fit the screen, down to what its layout needs.
    const QSize least = leastSize(window).grownBy(frame);
    const QSize size =
        window.size().grownBy(frame).expandedTo(least).boundedTo(room.size()).expandedTo(least);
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
    window.move(keptWithin(QRect(chosen, size), room, least).topLeft()); // the frame's corner
    new FramedOnScreen(window, frame);
}

namespace {

bool g_closingEveryWindow = false;

} // namespace

bool closingEveryWindow() {
    return g_closingEveryWindow;
}

bool closeSecondaryWindows() {
    g_closingEveryWindow = true;
    const auto done = qScopeGuard([] { g_closingEveryWindow = false; });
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
