// The application object: start-up, the shared menu bar, the About box, and the main window,
// which it owns when it made it. It is the ApplicationInterface that each main window is built
// with; the accessors below and those of menuQuendril, winQuendril and winShowVocab are defined in
// quendril.cpp, and no window calls them.
#pragma once

#include "applicationinterface.h"
#include "version.h"

#include <QApplication>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>

class AnswerKeeping;
class menuQuendril;
class winQuendril;

class Quendril final : public QApplication, public ApplicationInterface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Quendril)

public:
    static constexpr const char* kVersion = QUENDRIL_VERSION;
    static constexpr const char* kAboutMessage = "Quendril " QUENDRIL_VERSION " (vazedovade)";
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

    // Shows the About box and waits until it is dismissed; always false.
    bool _menuAbout_Action();

    // ApplicationInterface
    [[nodiscard]] menuQuendril& menuBar() override { return *MenuBar(); }
    void mainWindowOpened(winQuendril& window) override;
    [[nodiscard]] AnswerKeeping& answerKeeping() override { return *m_answers; }

private:
    // A main window made here; it may be deleted before the application is, by whoever holds it.
    winQuendril* adopt(std::unique_ptr<winQuendril> window);

    // Declared in the order that lets each be destroyed before what it uses.
    std::unique_ptr<AnswerKeeping> m_answers;
    std::unique_ptr<menuQuendril> m_menuBar;
    std::unique_ptr<winQuendril> m_ownMainWindow;
    QPointer<winQuendril> m_mainWindow; // the first main window still open
};

// The application object.
[[nodiscard]] Quendril* App();
