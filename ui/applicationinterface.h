// What the windows ask of the application object, so that they never reach for it themselves:
// the application hands itself to each main window as this interface.
#pragma once

class AnswerKeeping;
class menuQuendril;
class winQuendril;

class ApplicationInterface {
public:
    virtual ~ApplicationInterface() = default;

    // The one menu bar: the main window shows it, the other windows share its shortcuts.
    [[nodiscard]] virtual menuQuendril& menuBar() = 0;
    // A main window has been built; the first one still open is the application's main window.
    virtual void mainWindowOpened(winQuendril& window) = 0;
    // Whether this run keeps the learner's answers, and the record it keeps them in.
    [[nodiscard]] virtual AnswerKeeping& answerKeeping() = 0;

protected:
    ApplicationInterface() = default;
    ApplicationInterface(const ApplicationInterface&) = default;
    ApplicationInterface& operator=(const ApplicationInterface&) = default;
};
