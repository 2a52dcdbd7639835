// The application object: start-up, the shared menu bar, the About box, and the top-level windows
// that the program opens, which it owns.
#pragma once

#include <QApplication>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>

class menuQuendril;
class winQuendril;
class winShowVocab;

namespace quendril {
class Drill;
}

class Quendril final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Quendril)

public:
    static constexpr const char* kVersion = "00.04.0000";
    static constexpr const char* kAboutMessage = "Quendril 00.04.0000 (vazedovade)";
    static constexpr const char* kAboutExplanation =
        "Written by the Quendril authors. The README that comes with Quendril explains how to "
        "use it and how to write vocabulary files.";

    Quendril(int& argc, char** argv);
    ~Quendril() override;

    // Opens the main window on the vocabulary in `folder` (by default the learner's own, else the
    // sample).
    void start(const std::optional<std::filesystem::path>& folder = std::nullopt);

    // The application's menu bar, shared by its windows; its About item shows the About box.
    [[nodiscard]] menuQuendril* MenuBar();

    // The main window: the first one still open, else a new one on the vocabulary that the
    // folder order chooses.
    [[nodiscard]] winQuendril* mainWindow();
    // The vocabulary viewer: the open one, else a new hidden one, with an empty list, that shows
    // `drill`'s word lists. Closing the viewer destroys it, as does the end of its drill's window.
    [[nodiscard]] winShowVocab* vocabularyViewer(const quendril::Drill& drill);
    // A main window going away takes the viewer of its drill with it.
    void windowClosing(const winQuendril& window);

    // Shows the About box and waits until it is dismissed; always false.
    bool _menuAbout_Action();

private:
    // A top-level window of the application's own. It may go before the application does (the
    // viewer deletes itself when closed), and is deleted with it otherwise.
    template <typename Window>
    class Owned {
    public:
        [[nodiscard]] Window* get() const { return m_window.get(); }
        Window* adopt(std::unique_ptr<Window> window);
        void reset() { m_window.reset(); }

    private:
        std::unique_ptr<Window> m_window;
    };

    // Declared in the order that lets each be destroyed before what it uses.
    std::unique_ptr<menuQuendril> m_menuBar;
    Owned<winQuendril> m_mainWindow;
    Owned<winShowVocab> m_viewer;
};

// The application object.
[[nodiscard]] Quendril* App();
