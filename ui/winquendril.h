// The main window: the drill with its controls around it.
//
// The window owns a Drill and is the drill's ExerciseView: each control event runs exactly one
// drill operation, and the drill reads and writes the controls back through that view. A load
// that fails comes back from the drill as a LoadError, which the window shows in a message box
// that does not block, so the window stays usable and Reload can try again. The vocabulary
// viewer is handed the drill when the menu item opens it.
//
// Above the drill's controls, a LetterRow types the letters that a keyboard may lack; under them,
// a StatusLine says what the last load found wrong, the score and which vocabulary folder is in
// use. The drill hands each answer to the window, which keeps it in the record through the
// application's AnswerKeeping. The Tools menu lets the learner see the vocabulary, make their own
// copy of the sample, open another folder, list the problems in the files, see how the answers
// went, and keep or forget the record of them; the
// windows these open are the main window's own (SecondaryWindow), and what they need of the
// desktop (a file manager, a folder chooser) goes through DesktopServices. The window reaches the
// application only through the ApplicationInterface it is built with.
#pragma once

#include "core/answerrecord.h"
#include "core/drill.h"
#include "core/exerciseview.h"
#include "formswindow.h"
#include "problemswindow.h"
#include "secondarywindow.h"
#include "statisticswindow.h"
#include "store/recordedlearner.h"
#include "vocabularyeditor.h"
#include "winshowvocab.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class AnswerKeeping;
class ApplicationInterface;
class DesktopServices;
class LetterRow;
class StatusLine;
class menuQuendril;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace quendril {
class RandomSource;
}

class winQuendril final : public QMainWindow,
                          private quendril::ExerciseView,
                          private quendril::AnswerSink {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(winQuendril)

public:
    // The main window (Quendril::mainWindow()): the first one still open, else a new one that the
    // application owns.
    [[nodiscard]] static winQuendril* instance();

    // Builds the window, showing the application's menu bar, and starts the drill on the
    // vocabulary in `folder`. The first window built while no other is open is the one that
    // instance() returns until it goes.
    winQuendril(ApplicationInterface& application, std::filesystem::path folder,
                std::unique_ptr<quendril::RandomSource> random, QWidget* parent = nullptr);
    ~winQuendril() override;

    [[nodiscard]] const quendril::Drill& drill() const { return m_drill; }
    // The vocabulary viewer of this window's drill: the open one, else a new hidden one with an
    // empty list. It goes with the window.
    [[nodiscard]] winShowVocab& vocabularyViewer();
    // The vocabulary editor, while it is open.
    [[nodiscard]] VocabularyEditor* vocabularyEditor() const { return m_editor.get(); }

    // The folders that "Make My Own Vocabulary" copies from and to; by default the program's and
    // the learner's.
    void setOwnVocabularyFolders(std::filesystem::path sample, std::filesystem::path learner);
    void setDesktopServices(std::unique_ptr<DesktopServices> desktop);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Building the window, in this order.
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Open();

    void pushNext_Action();
    void pushShow_Action();
    void chkPrepositions_Action();
    void chkVerbs_Action();
    void chkNouns_Action();
    void pushReload_Action();
    void pushRandom_Action();
    bool _menuShowVocabulary_Action();
    void makeOwnVocabulary();
    void openVocabularyFolder();
    void checkVocabulary();
    void editVocabulary();
    void showSessionStatistics();
    void chooseCasesAndPersons();
    // Ticks just the two cases or persons of a confusion and turns Practise Weak Spots on.
    void practiseConfusion(quendril::ConfusionOf kind, const quendril::Confusion& confusion);
    void setChoice(const quendril::Choice& choice);
    void setKeepHistory(bool keep);
    void forgetHistory();
    void showKeeping();
    void setPractiseWeakSpots(bool on);
    // Tools > Show Forms: the forms window opened beside this one, following the drill, or closed.
    void setShowForms(bool on);
    void showForms();
    // Tools > Accent Marks...: the marks that this folder's answers may leave out.
    void chooseAccentMarks();
    // The Practise Weak Spots item, the status bar's label and the drill, as the learner's wish
    // and the keeping of answers stand.
    void showWeakSpots();

    // The answer sink: each try, with the folder and the time since its question appeared.
    void record(quendril::AnswerRecord&& answer) override;

    // After every load: the message box for a failure, the status bar, the problem list.
    void loaded(const std::optional<quendril::LoadError>& error);
    void showProgress();
    void promptForReload();
    void typeLetter(const QString& letter);

    // Shows what went wrong with a load, over the window once it is on screen.
    void report(const std::optional<quendril::LoadError>& error);
    void showLoadError(const quendril::LoadError& error);
    void showUnshownError();

    // The exercise view.
    [[nodiscard]] std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    [[nodiscard]] bool isChecked(Box box) const override;
    void setEnabled(Button button, bool enabled) override;
    [[nodiscard]] QLineEdit* field(Field field) const;

    QLineEdit* editAnswer = nullptr;
    QLineEdit* editQuestion = nullptr;
    QPushButton* pushNext = nullptr;
    QPushButton* pushShow = nullptr;
    QLineEdit* editResult = nullptr;
    QCheckBox* chkPrepositions = nullptr;
    QCheckBox* chkVerbs = nullptr;
    QCheckBox* chkNouns = nullptr;
    QPushButton* pushReload = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* pushRandom = nullptr;

    menuQuendril& m_menus;
    AnswerKeeping& m_answers;
    quendril::RecordedLearner m_learner; // the record, as the draw by weak spots reads it
    bool m_weakSpotsWanted = false;
    LetterRow* m_letters = nullptr;
    StatusLine* m_status = nullptr;
    std::unique_ptr<DesktopServices> m_desktop;
    std::filesystem::path m_sampleFolder;
    std::filesystem::path m_learnerFolder;

    std::unique_ptr<quendril::RandomSource> m_random;
    quendril::Drill m_drill;
    // After the drill, which the viewer shows: they go before it.
    SecondaryWindow<winShowVocab> m_viewer;
    SecondaryWindow<ProblemsWindow> m_problems;
    SecondaryWindow<VocabularyEditor> m_editor;
    SecondaryWindow<StatisticsWindow> m_statistics;
    SecondaryWindow<FormsWindow> m_forms;
    // Where the forms of the word lists stand, made when the forms window first needs it after a
    // load or a Subset; it reads the drill's lists, so it goes before the drill.
    std::unique_ptr<quendril::FormIndex> m_formIndex;
    // What the learner can do next where the window does not show it, until a question comes
    // (`untilQuestion`: the count of questions drawn when it was said) or the next load.
    struct Prompt {
        QString text;
        std::optional<std::uint64_t> untilQuestion;
    };
    Prompt m_prompt;
    // Since when the question on screen has shown (`m_timedQuestion`: the count of questions
    // drawn then).
    QElapsedTimer m_questionClock;
    std::uint64_t m_timedQuestion = 0;
    // The folder of the last load, as the record of answers names it.
    std::string m_recordedFolder;
    QPointer<QMessageBox> m_loadMessage;
    std::optional<quendril::LoadError> m_unshownError; // a failure from before the window showed
};
