// The one way the main window owns its other windows (the vocabulary viewer, the check, the
// statistics): each is a top-level window of its own, which the learner can put beside the main
// window or behind it, placed within the screen when it opens; deleted when closed, and with the
// main window when that goes first; with the menu bar's shortcuts; and brought to the front when
// asked for again.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QTabWidget;
class menuQuendril;

// Whether Escape and Ctrl+W close the window, or the window gives them a meaning of its own.
enum class ClosingKeys { Close, OwnedByWindow };

// Sets up `window` as a secondary window: a window of its own that closing deletes, that never
// ends the program, in front of which the menu bar's shortcuts work, and that Escape and Ctrl+W
// close, as they close a dialog and a document.
void setUpSecondaryWindow(QWidget& window, const menuQuendril& menus,
                          ClosingKeys keys = ClosingKeys::Close);

// Ctrl+Tab and Ctrl+Page Down show the next of `tabs`, Ctrl+Shift+Tab and Ctrl+Page Up the one
// before, round from the last to the first, wherever the keyboard is in `window`.
void addTabSwitchingKeys(QWidget& window, QTabWidget& tabs);

// Escape, Ctrl+W and the platform's own key to close a document, if another.
[[nodiscard]] QList<QKeySequence> closingKeys();

// Places a new window within the screen's available area: beside `main` (right, then left, then
// below) where it fits there, otherwise over it, moved as far as needed to stay on the screen.
// Its frame is taken to be the main window's until the window manager has framed it; then, if it
// is another, the window is moved again to keep its frame on the screen.
void placeBeside(QWidget& window, const QWidget& main);

// The frame `frame` made no larger than `room` (but never smaller than `least`) and moved as far
// as needed to lie within it; one that cannot fit starts at the room's left or top edge.
[[nodiscard]] QRect keptWithin(QRect frame, const QRect& room, const QSize& least);

// Asks every open secondary window to close, as the learner's closing would (one with unsaved
// work asks what to do with it); false when one stays open.
bool closeSecondaryWindows();
// Whether the windows are being closed so, as Quit does, rather than one by the learner.
[[nodiscard]] bool closingEveryWindow();

// Shows the window in front of the others, with the keyboard.
void bringToFront(QWidget& window);

// The secondary window of one kind: the open one, or none since it was closed. The holder deletes
// the window it still has when it goes.
template <typename Window>
class SecondaryWindow final {
public:
    SecondaryWindow() = default;
    SecondaryWindow(const SecondaryWindow&) = delete;
    SecondaryWindow& operator=(const SecondaryWindow&) = delete;
    ~SecondaryWindow() { delete m_window.data(); }

    [[nodiscard]] Window* get() const { return m_window; }
    // The open window, or a new hidden one built by `make` and placed beside `main`.
    template <typename Make>
    Window& getOrMake(const QWidget& main, Make make) {
        if (!m_window) {
            m_window = make();
            placeBeside(*m_window, main);
        }
        return *m_window;
    }

private:
    QPointer<Window> m_window;
};
