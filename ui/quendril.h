// The application object: start-up, the shared menu bar and the About box.
#pragma once

#include <QApplication>

#include <filesystem>
#include <optional>

class menuQuendril;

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

    // Gives the application its menu bar, registers the About command and opens the main window
    // on the vocabulary in `folder` (by default the learner's own, else the sample).
    void start(const std::optional<std::filesystem::path>& folder = std::nullopt);

    // The application's menu bar, shared with the main window.
    [[nodiscard]] menuQuendril* MenuBar() const;

    // Shows the About box and waits until it is dismissed; always false.
    bool _menuAbout_Action();
};

// The application object.
[[nodiscard]] Quendril* App();
