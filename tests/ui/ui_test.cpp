// The windows driven as a learner drives them: controls found by name, clicks, typing, Return
// and Escape, the menus, the About box, the vocabulary viewer and the load-failure message.
#include "desktopservices.h"
#include "menuquendril.h"
#include "platform/folder.h"
#include "platform/random.h"
#include "quendril.h"
#include "support/random.h"
#include "support/tempfolder.h"
#include "uniformlistview.h"
#include "vocabularymodel.h"
#include "winquendril.h"
#include "winshowvocab.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using quendril::test::ScriptedRandom;
using quendril::test::SeededRandom;

// Root of the fixture folders, fixed at build time. open() copies one subfolder of it into a
// temporary folder, and several tests copy single files from it over the working copy to change
// the vocabulary in the middle of a test.
const std::filesystem::path kFixtures = QUENDRIL_FIXTURES;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

template <typename T>
T* child(QWidget* window, const char* name) {
    // findChild searches the whole object tree under the window, so controls inside the central
    // widget, the status bar and tool bars are all found by object name alone.
    T* found = window->findChild<T*>(qs(name));
    // qFatal ends the whole run instead of failing one test, so callers never have to check the
    // returned pointer for null.
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// The message box that a load failure opens, once the queued report has arrived.
QMessageBox* loadMessage(QWidget* window) {
    QMessageBox* box = nullptr;
    // qWaitFor handles events between polls, which lets the queued failure report be delivered. It
    // gives up after its default timeout. The box is looked up again on every poll because it may
    // not exist yet when the wait starts.
    const bool shown = QTest::qWaitFor([&] {
        box = window->findChild<QMessageBox*>(qs("loadErrorMessage"));
        return box && box->isVisible();
    });
    // A box that never appeared, or never became visible, gives null, so callers wrap the result
    // in QVERIFY.
    return shown ? box : nullptr;
}

// Reads the display text of column 0 for every row of the viewer's list. An empty model gives an
// empty list, while a model holding one empty line gives a list with one empty string, and the
// snapshot test tells these two apart.
QStringList rows(winShowVocab* viewer) {
    const QAbstractItemModel* model = child<QAbstractItemView>(viewer, "listWords")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Records what would go to the file manager and answers the folder chooser with a set folder.
class FakeDesktop final : public DesktopServices {
public:
    // Each opened URL is appended in order, so a test can compare the whole list to prove that
    // exactly one folder was handed to the file manager.
    void openUrl(const QUrl& url) override { opened << url; }
    // The start folder is recorded so a test can check where the chooser would open. The answer is
    // whatever `folder` holds. Unset, it is an empty optional, which the window treats as a
    // cancelled choice: the open-folder test sees nothing change.
    std::optional<QString> chooseFolder(QWidget*, const QString& start) override {
        starts << start;
        return folder;
    }

    // URLs passed to openUrl, oldest first.
    QList<QUrl> opened;
    // Start folders passed to chooseFolder, one per call.
    QStringList starts;
    // Answer for chooseFolder. Tests set it before triggering the menu item.
    std::optional<QString> folder;
};

std::string fileContents(const std::filesystem::path& file) {
    // Binary mode keeps line endings byte for byte, so the comparison with the written text is
    // exact. A file that cannot be opened reads as an empty string, because the stream iterator
    // starts at its end.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// QtTest runs every private slot as a test and calls cleanup after each one. A slot ending in
// _data supplies rows for the test of the same name, which then runs once per row, each time on a
// freshly opened window.
class WindowTest final : public QObject {
    Q_OBJECT

private:
    // A main window over a copy of a fixture folder, so that tests can change the files.
    winQuendril* open(const char* fixture, std::deque<std::int32_t> draws = {3, 0, 0}) {
        // Each open() starts from a fresh temporary folder. The previous one was released in
        // cleanup.
        m_folder = std::make_unique<quendril::test::TempFolder>();
        for (const auto& file : std::filesystem::directory_iterator(kFixtures / fixture))
            std::filesystem::copy(file.path(), m_folder->path() / file.path().filename());
        // The scripted draws decide which exercise comes next. With the default {3, 0, 0},
        // vocab-basic starts on "he sees the tower", as startsWithTheFirstExercise checks. Tests
        // that go further append three more draws for each further question, or ten for a subset.
        m_window = new winQuendril(m_folder->path(), std::make_unique<ScriptedRandom>(draws));
        m_window->show();
        // The window must be exposed before clicks and key presses can reach it.
        if (!QTest::qWaitForWindowExposed(m_window))
            qFatal("the main window did not show");
        return m_window;
    }

    QLineEdit* edit(const char* name) const { return child<QLineEdit>(m_window, name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(m_window, name); }
    QCheckBox* box(const char* name) const { return child<QCheckBox>(m_window, name); }
    // Items are looked up through the menuQuendril singleton, not through m_window, so every
    // window reaches the same shared menu items.
    QAction* menuItem(const char* name) const { return menuQuendril::instance()->item(qs(name)); }

    // Next, Show and Subset share one state, and any disagreement between them aborts the run. The
    // common state is returned, so a single QVERIFY covers all three buttons.
    bool exerciseButtonsEnabled() const {
        const bool next = button("pushNext")->isEnabled();
        if (button("pushShow")->isEnabled() != next || button("pushRandom")->isEnabled() != next)
            qFatal("Next, Show and Subset disagree");
        return next;
    }

    // The viewer is reached the way a learner reaches it, through the menu. The singleton is then
    // read back, and a second call returns the same viewer, as viewerOpensEmptyAndOnlyOnce checks.
    winShowVocab* openViewer() {
        menuItem("menuShowVocabulary")->trigger();
        winShowVocab* viewer = winShowVocab::instance();
        if (!QTest::qWaitForWindowExposed(viewer))
            qFatal("the viewer did not show");
        return viewer;
    }

    // Working copy of the fixture. It is replaced by each open() and released in cleanup after the
    // window.
    std::unique_ptr<quendril::test::TempFolder> m_folder;
    // A QPointer, so it becomes null when a test deletes the window itself, and cleanup's delete
    // is then harmless.
    QPointer<winQuendril> m_window;

private slots:
    void startUpOpensTheProgramOnItsOwnVocabulary() {
        // The test program has the sample vocabulary beside it, as the program has.
        App()->start();
        // The test never sets m_window here, so it deletes the started window itself before
        // returning.
        winQuendril* started = winQuendril::instance();
        QVERIFY(started->isVisible());
        QVERIFY(!started->findChild<QLineEdit*>(qs("editQuestion"))->text().isEmpty());
        // The window's menu bar, the application's menu bar and the menuQuendril singleton must
        // all be the same object.
        QCOMPARE(App()->MenuBar(), started->menuBar());
        QCOMPARE(menuQuendril::instance(), App()->MenuBar());
        delete started;
    }

    void cleanup() {
        // The window is deleted before the folder it was loaded from is released.
        delete m_window; // and with it its viewer
        m_folder.reset();
    }

    // One row per control on the main window: object name, exact class name, geometry inside the
    // central widget, and caption. Line edits have an empty caption.
    void controlsAreCreatedAsTabled_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        const struct {
            const char* name;
            const char* className;
            QRect geometry;
            const char* caption;
        } table[] = {
            {"editAnswer", "QLineEdit", {20, 146, 496, 22}, ""},
            {"editQuestion", "QLineEdit", {20, 80, 496, 22}, ""},
            {"pushNext", "QPushButton", {20, 196, 80, 20}, "Next"},
            {"pushShow", "QPushButton", {112, 196, 80, 20}, "Show"},
            {"editResult", "QLineEdit", {20, 14, 211, 22}, ""},
            {"chkPrepositions", "QCheckBox", {416, 260, 100, 20}, "Prepositions"},
            {"chkVerbs", "QCheckBox", {416, 228, 100, 20}, "Verbs"},
            {"chkNouns", "QCheckBox", {416, 196, 100, 20}, "Nouns"},
            {"pushReload", "QPushButton", {20, 260, 80, 20}, "Reload"},
            {"StaticText1", "QLabel", {20, 48, 100, 20}, "Question:"},
            {"StaticText2", "QLabel", {20, 114, 100, 20}, "Answer:"},
            {"pushRandom", "QPushButton", {112, 260, 80, 20}, "Subset"},
        };
        // Each row is named after its control, so a failure names the control that differs.
        for (const auto& row : table)
            QTest::newRow(row.name)
                << qs(row.name) << qs(row.className) << row.geometry << qs(row.caption);
    }

    void controlsAreCreatedAsTabled() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        open("vocab-basic");
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY(control);
        // className() gives the most derived class, so a subclass of QLineEdit or QPushButton
        // would fail this comparison, not just a different kind of control.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
        QCOMPARE(control->geometry(), geometry);
        // Every tabled control sits directly on the central widget, not inside a nested container,
        // which is why its geometry can be compared with the table.
        QCOMPARE(control->parentWidget(), m_window->centralWidget());
        QVERIFY(control->isVisible());
        QVERIFY(control->isEnabled());
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
        if (auto* box = qobject_cast<QCheckBox*>(control))
            QVERIFY(box->isChecked());
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            // Only the answer field takes typing. The question and result fields are read-only.
            QCOMPARE(field->isReadOnly(), name != u"editAnswer");
            QCOMPARE(field->font().bold(), name == u"editResult");
            // QLineEdit's default maxLength is 32767, which would cut this text short, so the size
            // check proves the limit was raised on every field.
            field->setText(QString(100'000, u'x')); // no length limit
            QCOMPARE(field->text().size(), 100'000);
        }
    }

    void controlsAreCreatedInTableOrder() {
        open("vocab-basic");
        QStringList names;
        // children() lists the central widget's children in the order they were added. Non-widget
        // children, such as a layout, are skipped.
        for (QObject* object : m_window->centralWidget()->children()) {
            if (object->isWidgetType())
                names << object->objectName();
        }
        QCOMPARE(names, QStringList({qs("editAnswer"), qs("editQuestion"), qs("pushNext"),
                                     qs("pushShow"), qs("editResult"), qs("chkPrepositions"),
                                     qs("chkVerbs"), qs("chkNouns"), qs("pushReload"),
                                     qs("StaticText1"), qs("StaticText2"), qs("pushRandom")}));
    }

    void windowIsAFixedSizeQuendrilWindow() {
        open("vocab-basic");
        QCOMPARE(m_window->windowTitle(), qs("Quendril"));
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
        // Equal minimum and maximum sizes mean the learner cannot resize the window.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        // Without the maximize hint the title bar offers no maximize button, while minimize and
        // close stay available.
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    }

    void startsWithTheFirstExercise() {
        open("vocab-basic");
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
        QCOMPARE(edit("editAnswer")->text(), QString());
        QCOMPARE(edit("editResult")->text(), QString());
        QVERIFY(exerciseButtonsEnabled());
        QVERIFY(button("pushReload")->isEnabled());
        // Focus starts in the answer field, so the learner can type at once.
        QCOMPARE(QApplication::focusWidget(), edit("editAnswer"));
        auto* score = child<QLabel>(m_window, "statusScore");
        QCOMPARE(score->text(), qs("Correct 0 \u00B7 Wrong tries 0 \u00B7 Shown 0"));
        QVERIFY(score->isVisible());
        // A label narrower than its size hint would clip the score text.
        QVERIFY(score->width() >= score->sizeHint().width());
    }

    void typedAnswerAndReturnMoveOn() {
        // The second three draws, {1, 1, 0}, choose the exercise that follows "he sees the tower":
        // "in front of the tower".
        open("vocab-basic", {3, 0, 0, 1, 1, 0});
        // "kalat piram" is the accepted answer to "he sees the tower". The Show test reveals the
        // same text.
        QTest::keyClicks(edit("editAnswer"), qs("kalat piram"));
        // Return in the answer field acts as Next: it judges the answer, writes the verdict and
        // moves on with the answer field emptied.
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(edit("editResult")->text(), qs("Last answer was correct."));
        QCOMPARE(edit("editQuestion")->text(), qs("in front of the tower"));
        QCOMPARE(edit("editAnswer")->text(), QString());
    }

    void wrongAnswerIsSaidAndKept() {
        open("vocab-basic");
        QTest::keyClicks(edit("editAnswer"), qs("kalat"));
        // A wrong answer leaves both the question and the typed text in place, so the learner can
        // correct it and press Next again.
        QTest::mouseClick(button("pushNext"), Qt::LeftButton);
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
        QCOMPARE(edit("editAnswer")->text(), qs("kalat"));
    }

    void escapeRevealsAndReturnAcceptsFromAnyControl() {
        // The draws {2, 0, 0} after the first question lead to "you (Sing.) see the tower".
        open("vocab-basic", {3, 0, 0, 2, 0, 0});
        // Focus is deliberately away from the answer field, to show that Escape and Enter act on
        // the window as a whole and not on a single field.
        button("pushReload")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(edit("editAnswer")->text(), qs("kalat piram"));
        QCOMPARE(edit("editResult")->text(), QString()); // Show writes no verdict
        box("chkNouns")->setFocus();
        // Key_Enter is the keypad key, so a Return that reaches the window through either key is
        // accepted. The revealed answer counts as correct.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(edit("editResult")->text(), qs("Last answer was correct."));
        QCOMPARE(edit("editQuestion")->text(), qs("you (Sing.) see the tower"));
    }

    void returnAndEscapeDoNothingWhileTheirButtonsAreDisabled() {
        open("vocab-basic");
        // Unchecking Verbs disables Next, Show and Subset until the next Reload.
        QTest::mouseClick(box("chkVerbs"), Qt::LeftButton);
        QVERIFY(!exerciseButtonsEnabled());
        QTest::keyClicks(edit("editAnswer"), qs("kalat piram"));
        // With the buttons disabled, Return and Escape neither judge, reveal nor move on. The
        // typed text and the question stay exactly as they were.
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QTest::keyClick(edit("editAnswer"), Qt::Key_Escape);
        QCOMPARE(edit("editResult")->text(), QString());
        QCOMPARE(edit("editAnswer")->text(), qs("kalat piram"));
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
    }

    void checkBoxesDisableTheExerciseButtonsUntilReload() {
        open("vocab-basic", {3, 0, 0, 4, 1, 1});
        QTest::mouseClick(box("chkVerbs"), Qt::LeftButton);
        // A box clicked twice ends up checked again, yet the buttons stay disabled: any change to
        // a box waits for Reload.
        QTest::mouseClick(box("chkVerbs"), Qt::LeftButton);
        QVERIFY(box("chkVerbs")->isChecked());
        QVERIFY(!exerciseButtonsEnabled());
        QVERIFY(button("pushReload")->isEnabled());
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));

        // This click clears Nouns, so the Reload that follows loads no nouns.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton); // nouns off
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(exerciseButtonsEnabled());
        // Reload empties the question, whatever the draws would choose.
        QCOMPARE(edit("editQuestion")->text(), QString());
        // With Nouns cleared, the noun list holds a single empty line rather than no lines, so
        // questions that need a noun can still be built.
        QCOMPARE(m_window->drill().listNouns, quendril::WordList{""});
        // After Reload the question is empty, so the empty answer matches it. No verdict text is
        // written, and the drill moves on to the next question.
        QTest::mouseClick(button("pushNext"), Qt::LeftButton); // the empty answer is right
        // That next question, "in front of", is built without a noun.
        QCOMPARE(edit("editQuestion")->text(), qs("in front of"));
        QCOMPARE(edit("editResult")->text(), QString());
    }

    void subsetSamplesAndDisablesItselfUntilReload() {
        // After the first question's {3, 0, 0}, the next five draws pick verbs and the five after
        // them pick nouns, each draw an index into the full list, with repeats allowed. Five draws
        // of 3 give five copies of one noun.
        open("vocab-basic", {3, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3});
        const QString question = edit("editQuestion")->text();
        QTest::mouseClick(button("pushRandom"), Qt::LeftButton);
        // Subset disables only itself. Next and Show stay usable on the sampled lists.
        QVERIFY(!button("pushRandom")->isEnabled());
        QVERIFY(button("pushNext")->isEnabled());
        // Sampling leaves the current question in place.
        QCOMPARE(edit("editQuestion")->text(), question);
        // Subset shrinks the verb list to exactly five entries.
        QCOMPARE(m_window->drill().listVerbs.size(), 5u);
        QCOMPARE(m_window->drill().listNouns,
                 quendril::WordList(5, m_window->drill().listNouns[0]));

        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        // Toggling a box does not re-enable Subset. Only Reload restores it, together with the
        // full list of 8 verb lines.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        QVERIFY(!button("pushRandom")->isEnabled());
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(exerciseButtonsEnabled());
        QCOMPARE(m_window->drill().listVerbs.size(), 8u);
    }

    void reloadEmptiesQuestionAndAnswerButKeepsTheVerdict() {
        open("vocab-basic");
        QTest::keyClicks(edit("editAnswer"), qs("wrong"));
        // A wrong answer, so the result field reads "Wrong!" before Reload.
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(edit("editQuestion")->text(), QString());
        QCOMPARE(edit("editAnswer")->text(), QString());
        // Reload empties the question and answer fields but keeps the last verdict.
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        QVERIFY(exerciseButtonsEnabled());
    }

    void loadFailureIsShownAndReloadRecovers() {
        // This fixture has no verbs.txt, so the load fails as soon as the window opens.
        open("vocab-no-verbs-file");
        QMessageBox* message = loadMessage(m_window);
        QVERIFY(message);
        // The main text names the file that failed.
        QCOMPARE(message->text(), qs("Could not load the vocabulary file \"verbs.txt\"."));
        // The informative text includes the operating system's reason and the folder that was
        // searched.
        QVERIFY(message->informativeText().contains(qs("No such file or directory.")));
        QVERIFY(
            message->informativeText().contains(QString::fromStdString(m_folder->path().string())));
        // A failed load disables the exercise buttons and leaves no question.
        QVERIFY(!exerciseButtonsEnabled());
        QCOMPARE(edit("editQuestion")->text(), QString());
        // Accepting the box stands for the learner clicking OK.
        message->accept();

        // The window stays usable: the boxes, Reload and the menus still work.
        QVERIFY(button("pushReload")->isEnabled());
        // Clearing Prepositions here cuts the verb list from 8 lines to 5 after the Reload below,
        // as the final size check shows.
        QTest::mouseClick(box("chkPrepositions"), Qt::LeftButton);
        QVERIFY(!box("chkPrepositions")->isChecked());
        // verbs.txt is put back into the working copy, so the next Reload can succeed.
        std::filesystem::copy(kFixtures / "vocab-basic" / "verbs.txt",
                              m_folder->path() / "verbs.txt");
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(exerciseButtonsEnabled());
        // A short wait gives a queued failure report time to arrive, so the missing box below is
        // not just a matter of timing.
        QTest::qWait(10);
        QVERIFY(!m_window->findChild<QMessageBox*>(qs("loadErrorMessage")));
        QCOMPARE(m_window->drill().listVerbs.size(), 5u);
    }

    void aFileWithoutTheWordsNeededIsShownToo() {
        // This fixture's files hold only comments. nouns.txt is reported first, so it is the file
        // named in the message.
        open("vocab-comments-only");
        QMessageBox* message = loadMessage(m_window);
        QVERIFY(message);
        QCOMPARE(message->text(), qs("Could not load the vocabulary file \"nouns.txt\"."));
        QVERIFY(message->informativeText().startsWith(qs("It holds no nouns.")));
        QVERIFY(!exerciseButtonsEnabled());
    }

    // One row per menu: its object name, then the object names, captions and shortcut texts of its
    // items in order. An empty caption marks a separator.
    void menuBarHoldsTheTabledItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("shortcuts");
        // Turns a list of literals into a QStringList through qs.
        const auto list = [](std::initializer_list<const char*> texts) {
            QStringList result;
            for (const char* text : texts)
                result << qs(text);
            return result;
        };
        QTest::newRow("File") << qs("FileMenu") << list({"FileQuit"}) << list({"Quit"})
                              << list({"Cmd+Cmd+Q"});
        QTest::newRow("Tools") << qs("menuTools")
                               << list({"menuShowVocabulary", "menuMakeOwnVocabulary",
                                        "menuOpenVocabularyFolder", "menuCheckVocabulary"})
                               << list({"Show Vocabulary...", "Make My Own Vocabulary",
                                        "Open Vocabulary Folder...", "Check Vocabulary..."})
                               << list({"Option+V", "", "", ""});
        QTest::newRow("Edit") << qs("EditMenu")
                              << list({"EditUndo", "UntitledMenu1", "EditCut", "EditCopy",
                                       "EditPaste", "EditClear", "UntitledMenu0", "EditSelectAll"})
                              << list({"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "",
                                       "Select &All"})
                              << list({"Cmd+Z", "", "Cmd+X", "Cmd+C", "Cmd+V", "", "", "Cmd+A"});
        QTest::newRow("Help") << qs("menuHelp") << list({"menuAbout"}) << list({"About..."})
                              << list({""});
    }

    // The bar's order and captions are checked on every row. The per-row part then walks the items
    // of that row's menu.
    void menuBarHoldsTheTabledItems() {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, shortcuts);
        open("vocab-basic");
        QMenuBar* bar = m_window->menuBar();
        QStringList menus;
        for (QAction* action : bar->actions())
            menus << action->objectName();
        // Menus appear as actions of the bar, whose object names give the bar's order.
        QCOMPARE(menus,
                 QStringList({qs("FileMenu"), qs("menuTools"), qs("EditMenu"), qs("menuHelp")}));
        const QStringList menuCaptions{qs("&File"), qs("Tools"), qs("&Edit"), qs("Help")};
        // A menu's position in the bar also picks its caption from menuCaptions.
        QCOMPARE(bar->actions().at(menus.indexOf(menu))->text(),
                 menuCaptions.at(menus.indexOf(menu)));

        // The menu itself is found among the bar's children by its object name.
        const QList<QAction*> actions = bar->findChild<QMenu*>(menu)->actions();
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i]);
            // An item is a separator exactly when its tabled caption is empty. For separators the
            // caption is not compared.
            QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
            if (!actions[i]->isSeparator())
                QCOMPARE(actions[i]->text(), captions[i]);
            // The shortcut text is stored as a property under menuQuendril::kShortcutProperty,
            // separately from the QAction shortcut tested below.
            QCOMPARE(actions[i]->property(menuQuendril::kShortcutProperty).toString(),
                     shortcuts[i]);
            // Every item, separators included, carries a true AutoEnable property and is enabled.
            QVERIFY(actions[i]->property("AutoEnable").toBool());
            QVERIFY(actions[i]->isEnabled());
        }
    }

    void shortcutsAreQtKeySequences() {
        open("vocab-basic");
        // The expected Qt key sequence for each item's shortcut text: Cmd corresponds to Qt::CTRL
        // and Option to Qt::ALT. Items with no shortcut text have an empty sequence.
        const std::pair<const char*, QKeySequence> table[] = {
            {"FileQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"menuShowVocabulary", QKeySequence(Qt::ALT | Qt::Key_V)},
            {"EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"EditCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"EditCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"EditPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"EditClear", QKeySequence()},
            {"EditSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {"menuAbout", QKeySequence()},
        };
        for (const auto& [name, keys] : table)
            QCOMPARE(menuItem(name)->shortcut(), keys);
    }

    void optionVOpensTheViewer() {
        open("vocab-basic");
        // The shortcut reaches the menu action even while a line edit has the keyboard focus.
        QTest::keyClick(edit("editAnswer"), Qt::Key_V, Qt::AltModifier);
        QVERIFY(QTest::qWaitForWindowExposed(winShowVocab::instance()));
    }

    void quitEndsTheProgramWithoutAQuestion() {
        open("vocab-basic");
        // A zero timer runs the Quit item once exec below has started the event loop, so the quit
        // has a loop to end.
        QTimer::singleShot(0, menuItem("FileQuit"), &QAction::trigger);
        // After five seconds this guard ends the loop with 1, so a quit that hangs or first asks a
        // question fails the comparison instead of blocking the run.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        // An exit code of 0 shows that Quit ended the loop by itself.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void closingTheMainWindowEndsTheProgramEvenWithTheViewerOpen() {
        open("vocab-basic");
        openViewer();
        // The main window is closed while the viewer is still open. The program must still end
        // with 0.
        QTimer::singleShot(0, m_window.data(), &QWidget::close);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void aboutBoxShowsNameAndVersion() {
        open("vocab-basic");
        QString message;
        QString explanation;
        bool modal = false;
        // The About box is modal, so trigger() below does not return until it closes. This zero
        // timer runs inside the box's own event loop, reads it and accepts it. Its text is kept in
        // variables captured by reference.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            message = box->text();
            explanation = box->informativeText();
            modal = box->isModal();
            box->accept();
        });
        menuItem("menuAbout")->trigger();
        QCOMPARE(message, qs("Quendril 00.04.0000 (vazedovade)"));
        QVERIFY(explanation.contains(qs("Quendril authors")));
        QVERIFY(explanation.contains(qs("README")));
        QVERIFY(modal);
        // The About box leaves the drill where it was.
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
    }

    void editMenuActsOnTheFocusedField() {
        open("vocab-basic");
        QLineEdit* answer = edit("editAnswer");
        answer->setFocus();
        QTest::keyClicks(answer, qs("kalat"));
        // Edit items act on whichever field has the focus, here the answer field.
        menuItem("EditSelectAll")->trigger();
        QCOMPARE(answer->selectedText(), qs("kalat"));
        menuItem("EditCut")->trigger();
        QCOMPARE(answer->text(), QString());
        menuItem("EditPaste")->trigger();
        // Two pastes of the cut text give "kalatkalat". Undo then takes back only the last paste,
        // leaving "kalat".
        menuItem("EditPaste")->trigger();
        QCOMPARE(answer->text(), qs("kalatkalat"));
        menuItem("EditUndo")->trigger();
        QCOMPARE(answer->text(), qs("kalat"));
        menuItem("EditSelectAll")->trigger();
        // Clear after Select All deletes the whole text without touching the clipboard.
        menuItem("EditClear")->trigger();
        QCOMPARE(answer->text(), QString());

        QLineEdit* question = edit("editQuestion");
        question->setFocus();
        menuItem("EditSelectAll")->trigger();
        menuItem("EditCopy")->trigger();
        // Cut on a read-only field is refused, but the Copy before it still fills the clipboard,
        // which the paste into the answer field shows.
        menuItem("EditCut")->trigger();
        QCOMPARE(question->text(), qs("he sees the tower")); // a read-only field is not cut
        answer->setFocus();
        menuItem("EditPaste")->trigger();
        QCOMPARE(answer->text(), qs("he sees the tower"));
    }

    void viewerOpensEmptyAndOnlyOnce() {
        open("vocab-basic");
        winShowVocab* viewer = openViewer();
        QCOMPARE(viewer->windowTitle(), qs("Vocabulary"));
        // The viewer has a fixed size of its own, with its list and two buttons at set places.
        QCOMPARE(viewer->size(), QSize(735, 300));
        QCOMPARE(viewer->minimumSize(), viewer->maximumSize());
        QCOMPARE(child<QAbstractItemView>(viewer, "listWords")->geometry(),
                 QRect(20, 46, 695, 234));
        QCOMPARE(child<QPushButton>(viewer, "pushVerbs")->geometry(), QRect(20, 14, 80, 20));
        QCOMPARE(child<QPushButton>(viewer, "pushNouns")->geometry(), QRect(635, 14, 80, 20));
        // The viewer opens with no rows until one of its buttons is pressed.
        QCOMPARE(rows(viewer), QStringList());
        QVERIFY(child<QPushButton>(viewer, "pushVerbs")->isEnabled());
        QVERIFY(child<QPushButton>(viewer, "pushNouns")->isEnabled());

        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        // Asking again brings back the same viewer, and the 8 verb rows loaded by the press above
        // are kept.
        QCOMPARE(openViewer(), viewer);
        QCOMPARE(rows(viewer).size(), 8);
    }

    void viewerShowsVerbThenNounRows() {
        open("vocab-basic");
        winShowVocab* viewer = openViewer();
        auto* verbs = child<QPushButton>(viewer, "pushVerbs");
        auto* nouns = child<QPushButton>(viewer, "pushNouns");

        QTest::mouseClick(verbs, Qt::LeftButton);
        // The pressed button is disabled and the other enabled, so each button works as a switch
        // to its own list.
        QVERIFY(!verbs->isEnabled());
        QVERIFY(nouns->isEnabled());
        // Each row joins a line's fields with " - ". Lines appear in file order and repeats are
        // kept, as the two kalon rows show. An empty first field leaves the row starting with " -
        // ".
        QCOMPARE(rows(viewer),
                 QStringList({qs("kalon - kalo - kalas - kalat - kalome - kalete - kalont - "
                                 "(Accusative) - see(s)"),
                              qs("pelu - (Ablative) - in front of"),
                              qs("mozon - mozo - mozas - mozat - mozome - mozete - mozont - "
                                 "(Infinitive) - can"),
                              qs("one - tab"), qs("three - tabs - in - it"),
                              qs("ad - (Dative) - to/towards"),
                              qs("kalon - kalo - kalas - kalat - kalome - kalete - kalont - "
                                 "(Accusative) - see(s)"),
                              qs(" - (Locative) - nowhere")}));

        QTest::mouseClick(nouns, Qt::LeftButton);
        QVERIFY(verbs->isEnabled());
        QVERIFY(!nouns->isEnabled());
        // pira appears twice in the noun list, so the expected rows reuse one string.
        const QString pira = qs("pira - piras - piran - piram - pirad - pirae - the tower");
        QCOMPARE(
            rows(viewer),
            QStringList({pira,
                         qs("doma - domas - doman - domam - domad - domae - the "
                            "house/the home"),
                         pira, qs("libr - libres - libren - librem - libred - libri - the book")}));
    }

    void viewerRowsAreASnapshotTakenAtThePress() {
        // Both buttons take a snapshot of the drill's list at the moment of the press, so changing
        // the drill afterwards does not touch rows already shown.
        open("vocab-basic", {3, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2});
        winShowVocab* viewer = openViewer();
        QTest::mouseClick(child<QPushButton>(viewer, "pushNouns"), Qt::LeftButton);
        const QStringList before = rows(viewer);
        // Clearing Nouns and reloading changes the drill's noun list but not the rows already on
        // screen.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(rows(viewer), before);

        // Switched off, the noun list is one empty line: one empty row.
        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(viewer, "pushNouns"), Qt::LeftButton);
        QCOMPARE(rows(viewer), QStringList({QString()}));
    }

    void viewerShowsTheSubsetWithItsDuplicates() {
        // In the subset draws, the five 1s pick "pelu" as every verb. The noun draws {3, 3, 0, 3,
        // 3} give four "libr" rows and one "pira" row.
        open("vocab-basic", {3, 0, 0, 1, 1, 1, 1, 1, 3, 3, 0, 3, 3});
        QTest::mouseClick(button("pushRandom"), Qt::LeftButton);
        winShowVocab* viewer = openViewer();
        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        // The viewer shows the subset as sampled, repeats included, rather than the full list.
        QCOMPARE(rows(viewer), QStringList(5, qs("pelu - (Ablative) - in front of")));
        QTest::mouseClick(child<QPushButton>(viewer, "pushNouns"), Qt::LeftButton);
        QCOMPARE(rows(viewer).size(), 5);
        QCOMPARE(
            rows(viewer).count(qs("libr - libres - libren - librem - libred - libri - the book")),
            4);
    }

    // The viewer's list scrolls, selects and hit-tests by arithmetic; a long list shows the same
    // rows that a short one would, and keyboard and mouse reach every row.
    void longListsScrollAndSelectLikeShortOnes() {
        // 100,000 tab-separated lines. Only the last one is padded with 400 x's, so it alone is
        // wide enough to need horizontal scrolling.
        quendril::WordList lines;
        for (int i = 0; i < 100'000; ++i)
            lines.push_back("line\t" + std::to_string(i) +
                            (i == 99'999 ? std::string(400, 'x') : ""));
        VocabularyModel model;
        // The model splits each line at the tab, so every row shows its two fields joined for
        // display.
        model.setLines(lines, "\t", VocabularyModel::Kind::Nouns);
        UniformListView view;
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex first = model.index(0, 0);
        // Hit-testing the middle of the first row's rectangle must give back that row.
        QCOMPARE(view.indexAt(view.visualRect(first).center()), first);
        // The row hit at the viewport's last pixel is compared with the number of rows that fit,
        // worked out from one row's height.
        QCOMPARE(view.indexAt(QPoint(5, view.viewport()->height() - 1)).row() + 1,
                 view.viewport()->height() / view.visualRect(first).height());

        view.setFocus();
        // End must reach the very last row and scroll it fully into view.
        QTest::keyClick(&view, Qt::Key_End);
        const QModelIndex last = model.index(99'999, 0);
        QCOMPARE(view.currentIndex(), last);
        QVERIFY(view.viewport()->rect().contains(view.visualRect(last)));
        // The scroll range may be updated after the key press, so QTRY retries until the long last
        // row gives the bar a maximum above 0.
        QTRY_VERIFY(view.horizontalScrollBar()->maximum() > 0); // the long last row

        // Up moves one row, from 99,999 to 99,998.
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(view.currentIndex().row(), 99'998);
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(view.currentIndex(), first);
        // Home scrolls back to the top as well as making the first row current.
        QCOMPARE(view.verticalScrollBar()->value(), 0);

        const QModelIndex third = model.index(2, 0);
        // Clicking inside the third row's rectangle selects that row and only that row.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(third).center());
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{third});
        // A point just above the viewport hits no row.
        QVERIFY(!view.indexAt(QPoint(5, -1)).isValid());
    }

    // Thousands of random presses, clicks, typing, reloads, subsets and viewer visits, with the
    // vocabulary files changing underneath. After every step: Next and Show are enabled exactly
    // after a completed load, a revealed answer is always accepted, and the viewer never changes
    // a word list. QUENDRIL_STRESS_SEED replays a run.
    void randomUseKeepsTheDrillsPromises() {
        // The seed comes from QUENDRIL_STRESS_SEED when it is set, or a fixed default otherwise.
        // It is printed with every failure, so any failing run can be replayed.
        const unsigned seed = qEnvironmentVariableIsSet("QUENDRIL_STRESS_SEED")
                                  ? qEnvironmentVariableIntValue("QUENDRIL_STRESS_SEED")
                                  : 20261212u;
        std::mt19937 rng(seed);
        // pick(n) returns a uniform whole number from 0 to n - 1.
        const auto pick = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        };

        // The folder is set up here instead of through open(), because this window draws from
        // SeededRandom with the run's seed and not from a script.
        m_folder = std::make_unique<quendril::test::TempFolder>();
        const auto restore = [&] {
            for (const char* name : {"nouns.txt", "verbs.txt"}) {
                // std::filesystem::copy fails when the target already exists, so the file is
                // removed first. remove_all also clears a target that was deleted, emptied or
                // filled with random bytes.
                std::filesystem::remove_all(m_folder->path() / name);
                std::filesystem::copy(kFixtures / "vocab-basic" / name, m_folder->path() / name);
            }
        };
        restore();
        m_window = new winQuendril(m_folder->path(), std::make_unique<SeededRandom>(seed));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        // Model of the window's state: true only after a Reload that showed no failure box, with
        // no box clicked since.
        bool loaded = true; // the last load completed and no box was clicked since
        const auto reload = [&] {
            QTest::mouseClick(button("pushReload"), Qt::LeftButton);
            auto* message = m_window->findChild<QMessageBox*>(qs("loadErrorMessage"));
            // A visible failure box right after the click means the load failed.
            loaded = !(message && message->isVisible());
            if (message)
                message->accept(); // the learner reads it and clicks OK
            // Runs pending deleteLater deletions now, because this loop never returns to an event
            // loop between steps.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const char* boxes[] = {"chkNouns", "chkVerbs", "chkPrepositions"};
        for (int step = 0; step < 3000; ++step) {
            // Identifies the step in every failure message.
            const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
            // Ten equally likely actions. The file changes take two of them, so they come twice as
            // often as each other action.
            const int action = pick(10);
            // Keys go to the focused widget of the active window. After a viewer visit the viewer
            // may be active, so the main window is activated first.
            if (action == 1 || action == 5) { // keys go to the window the learner clicked into
                m_window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(m_window));
            }
            switch (action) {
            case 0:
                QTest::mouseClick(button("pushNext"), Qt::LeftButton);
                break;
            case 1: { // Show, then Return: what was shown is right
                // Whether Show is enabled is read before Escape, because only an enabled Show
                // fills in an answer that must then be accepted.
                const bool enabled = button("pushShow")->isEnabled();
                QTest::keyClick(edit("editAnswer"), Qt::Key_Escape);
                const bool answered = !edit("editAnswer")->text().isEmpty();
                const QString shown = edit("editAnswer")->text();
                // The verdict is cleared first, so a "correct" left from an earlier step cannot
                // pass the check.
                edit("editResult")->clear();
                QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
                // An answer can be empty even after Show, for example when the current question is
                // empty. Such steps are not checked.
                if (enabled && answered)
                    QVERIFY2(edit("editResult")->text() == qs("Last answer was correct."),
                             qPrintable(where + QStringLiteral(", shown: ") + shown));
                break;
            }
            case 2:
                reload();
                break;
            case 3:
                QTest::mouseClick(button("pushRandom"), Qt::LeftButton);
                break;
            case 4:
                QTest::mouseClick(box(boxes[pick(3)]), Qt::LeftButton);
                // Any click on a box, even one that checks it again, disables the exercise buttons
                // until Reload.
                loaded = false;
                break;
            case 5: {
                // Answers that may be right, wrong, a lone blank, non-ASCII or empty. Each is
                // accepted or rejected without changing whether the buttons are enabled.
                const QString typed[] = {qs("kalat piram"), qs("x"), qs(" "), qs("lúma"),
                                         QString()};
                edit("editAnswer")->setText(typed[pick(5)]);
                QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
                break;
            }
            case 6: { // the viewer, which reads the lists and never changes them
                // The lists are copied before the visit, so the comparison after it sees any
                // change the viewer made.
                const quendril::WordList nouns = m_window->drill().listNouns;
                const quendril::WordList verbs = m_window->drill().listVerbs;
                winShowVocab* viewer = openViewer();
                QTest::mouseClick(child<QPushButton>(viewer, pick(2) ? "pushVerbs" : "pushNouns"),
                                  Qt::LeftButton);
                // One visit in three closes the viewer and runs the deletions, so both reopening
                // and reusing an open viewer are exercised.
                if (pick(3) == 0) {
                    viewer->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                QVERIFY2(m_window->drill().listNouns == nouns, qPrintable(where));
                QVERIFY2(m_window->drill().listVerbs == verbs, qPrintable(where));
                break;
            }
            case 7:
            // The files are only changed, not reloaded, so `loaded` keeps its value until the next
            // Reload.
            case 8: { // the files change underneath
                const char* name = pick(2) ? "nouns.txt" : "verbs.txt";
                const std::filesystem::path file = m_folder->path() / name;
                switch (pick(5)) {
                case 0:
                    // Puts the original fixture files back.
                    restore();
                    break;
                case 1:
                    // Deletes the file.
                    std::filesystem::remove_all(file);
                    break;
                case 2:
                    // Leaves the file empty.
                    std::ofstream(file, std::ios::trunc).flush();
                    break;
                case 3: {
                    // From 0 to 299 random bytes, so the file may be empty, cut short or not valid
                    // UTF-8.
                    std::string bytes(static_cast<std::size_t>(pick(300)), '\0');
                    for (char& byte : bytes)
                        byte = static_cast<char>(pick(256));
                    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
                    break;
                }
                case 4:
                    // A file holding only a comment line, so it has no words of its kind.
                    std::ofstream(file, std::ios::trunc) << "' only a comment\n";
                    break;
                }
                break;
            }
            case 9:
                // Restores both files, then reloads. Whether the load succeeded is still read from
                // the failure box.
                restore();
                reload();
                break;
            }

            // Checked after every action: Next and Show are enabled exactly when the last load
            // completed, and Subset is never enabled otherwise.
            const bool next = button("pushNext")->isEnabled();
            QVERIFY2(next == loaded, qPrintable(where));
            QVERIFY2(button("pushShow")->isEnabled() == loaded, qPrintable(where));
            QVERIFY2(!button("pushRandom")->isEnabled() || loaded, qPrintable(where));
            // A completed load never leaves an empty noun or verb list. A cleared box still yields
            // one empty line, as the check-box test shows.
            if (loaded) {
                QVERIFY2(!m_window->drill().listNouns.empty(), qPrintable(where));
                QVERIFY2(!m_window->drill().listVerbs.empty(), qPrintable(where));
            }
        }
    }

    void statusBarShowsWhatLooksWrongAndTheFolderBelowTheContent() {
        // This fixture has lines the loader flags, 3 in nouns.txt and 8 in verbs.txt.
        open("check-mistakes");
        // The status message sums up the flagged lines per file and points to the menu item that
        // lists them.
        QCOMPARE(child<QLabel>(m_window, "statusMessage")->text(),
                 qs("nouns.txt: 3 lines look wrong, verbs.txt: 8 lines look wrong. "
                    "Tools > Check Vocabulary..."));
        auto* folder = child<QLabel>(m_window, "statusFolder");
        // The folder label shows something short, with the full path in its tooltip and a
        // screen-reader name of its own.
        QVERIFY(folder->toolTip().endsWith(QString::fromStdString(m_folder->path().string())));
        QVERIFY(!folder->text().isEmpty());
        QVERIFY(folder->accessibleName().startsWith(qs("Vocabulary folder: /")));
        // The status bar is added below the content, so the central widget keeps its tabled size.
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
        QVERIFY(m_window->statusBar()->geometry().top() >=
                m_window->centralWidget()->geometry().bottom());

        // A clean folder clears the message at the next load.
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-verbs-only" / name,
                                       m_folder->path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        // A load with no flagged lines clears the status message.
        QCOMPARE(child<QLabel>(m_window, "statusMessage")->text(), QString());
    }

    void checkVocabularyListsEveryProblemInAWindowOfItsOwn() {
        open("check-mistakes");
        menuItem("menuCheckVocabulary")->trigger();
        // The problems window is a child of the main window and can be found by name, yet it is a
        // separate top-level window.
        auto* problems = m_window->findChild<QWidget*>(qs("problemsWindow"));
        QVERIFY(problems);
        QVERIFY(QTest::qWaitForWindowExposed(problems));
        QVERIFY(problems->isWindow());
        auto* list = child<QTreeWidget>(problems, "problemsList");
        // One tree row per problem, 12 in this fixture.
        QCOMPARE(list->topLevelItemCount(), 12);
        const QTreeWidgetItem* first = list->topLevelItem(0);
        // The columns are the file, the line number, the severity, the explanation, and the start
        // of the line itself.
        QCOMPARE(first->text(0), qs("nouns.txt"));
        QCOMPARE(first->text(1), qs("4"));
        QCOMPARE(first->text(2), qs("error"));
        QVERIFY(first->text(3).startsWith(qs("a noun line needs 7 fields")));
        QVERIFY(first->text(4).startsWith(qs("doma \u2192 domas")));

        // Open, it follows the next load; asked again, it is the same window.
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-verbs-only" / name,
                                       m_folder->path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        // The open problems window follows the next load, so the clean files leave it empty.
        QCOMPARE(list->topLevelItemCount(), 0);
        menuItem("menuCheckVocabulary")->trigger();
        // Asking again reuses the window instead of opening a second one.
        QCOMPARE(m_window->findChildren<QWidget*>(qs("problemsWindow")).size(), 1);
    }

    void makeOwnVocabularyFillsInTheLearnersFolderAndDrillsIt() {
        open("vocab-basic");
        // A separate temporary folder for the learner, so the copying can be checked on files this
        // test wrote itself.
        quendril::test::TempFolder home;
        const std::filesystem::path learner = home.path() / "quendril";
        std::filesystem::create_directory(learner);
        // One noun line: seven tab-separated fields. It must survive the copy byte for byte.
        const std::string mine = "mina	minas	minan	minam	minad	minae	my word\n";
        home.write("quendril/nouns.txt", mine);
        // The application folder is where the sample files come from, and `learner` is the folder
        // to fill in.
        m_window->setOwnVocabularyFolders(quendril::applicationFolder(), learner);
        auto desktop = std::make_unique<FakeDesktop>();
        FakeDesktop* seen = desktop.get();
        // The fake takes the place of the real file manager, so the test can see which folder
        // would be opened.
        m_window->setDesktopServices(std::move(desktop));

        menuItem("menuMakeOwnVocabulary")->trigger();
        // An existing learner file is never replaced by the sample's file.
        QCOMPARE(fileContents(learner / "nouns.txt"), mine); // never written over
        // A file the learner lacks is copied from the sample.
        QVERIFY(std::filesystem::is_regular_file(learner / "verbs.txt"));
        // The drill switches to the learner's folder and loads only the learner's single noun.
        QCOMPARE(m_window->drill().folder(), learner);
        QCOMPARE(m_window->drill().listNouns.size(), std::size_t{1});
        // The filled-in folder is opened in the file manager once, as a local file URL.
        QCOMPARE(seen->opened,
                 QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(learner.string()))});
        auto* message = m_window->findChild<QMessageBox*>(qs("ownVocabularyMessage"));
        QVERIFY(message);
        // The message reports what was copied and what was left as it was, file by file.
        QVERIFY(message->informativeText().contains(qs("Copied the sample's verbs.txt")));
        QVERIFY(message->informativeText().contains(qs("Left your nouns.txt as it was.")));
        QVERIFY(exerciseButtonsEnabled());
        QVERIFY(child<QLabel>(m_window, "statusFolder")->toolTip().endsWith(qs("/quendril")));
    }

    void openVocabularyFolderLoadsTheChosenFolderAsReloadDoes() {
        open("vocab-basic");
        auto desktop = std::make_unique<FakeDesktop>();
        FakeDesktop* chooser = desktop.get();
        m_window->setDesktopServices(std::move(desktop));

        // The chooser's answer is still unset, which counts as a cancel: nothing is loaded.
        menuItem("menuOpenVocabularyFolder")->trigger(); // cancelled: nothing changes
        // The chooser starts at the folder currently in use.
        QCOMPARE(chooser->starts, QStringList{QString::fromStdString(m_folder->path().string())});
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));

        const std::filesystem::path other = kFixtures / "vocab-prepositions-only";
        // This time the chooser answers with a fixture folder, which is loaded in place without
        // copying.
        chooser->folder = QString::fromStdString(other.string());
        menuItem("menuOpenVocabularyFolder")->trigger();
        QCOMPARE(m_window->drill().folder(), other);
        // A chosen folder is loaded as Reload loads one, so the question starts empty.
        QCOMPARE(edit("editQuestion")->text(), QString()); // as after Reload
        QVERIFY(exerciseButtonsEnabled());
        // This fixture's verb file holds only prepositions, so every verb line passes
        // IsPreposition.
        for (std::string_view line : m_window->drill().listVerbs)
            QVERIFY(m_window->drill().IsPreposition(line));
        QVERIFY(child<QLabel>(m_window, "statusFolder")
                    ->toolTip()
                    .endsWith(qs("vocab-prepositions-only")));
    }

    void startUpPrefersTheLearnersOwnVocabulary() {
        // main has pointed XDG_DATA_HOME into the test's own temporary home, so the learner's
        // folder created here is a throwaway.
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const std::filesystem::path learner =
            std::filesystem::path(data.toStdString()) / "quendril";
        std::filesystem::create_directories(learner);
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-verbs-only" / name, learner / name);
        // No main window is alive at this point, because cleanup deleted the last one. The window
        // returned here is deleted by the test.
        winQuendril* started = winQuendril::instance();
        QCOMPARE(started->drill().folder(), learner);
        delete started;
        // With the learner's folder gone, the next window falls back to the sample in the
        // program's own folder.
        std::filesystem::remove_all(learner);
        winQuendril* again = winQuendril::instance(); // nothing of the learner's: the sample
        QCOMPARE(again->drill().folder(),
                 std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
        delete again;
    }

    void aWrongAnswerGetsAHintThatGoesWithTheQuestion() {
        // The draws {4, 0, 0} after the first question lead to "we see the tower".
        open("vocab-basic", {3, 0, 0, 4, 0, 0});
        auto* message = child<QLabel>(m_window, "statusMessage");
        // The load's own status message is kept, to show that it returns once the hint no longer
        // applies.
        const QString loadSummary = message->text(); // this fixture has lines that look wrong
        QVERIFY(loadSummary.endsWith(qs("Tools > Check Vocabulary...")));
        // The noun is right but the verb form is the 'they' form, and the hint says exactly that.
        QTest::keyClicks(edit("editAnswer"), qs("kalont piram"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        const QString hint = qs("The noun is right. That form is for 'they'; the question asks "
                                "for 'he'.");
        QCOMPARE(message->text(), hint);
        // A screen reader reads the hint through the label's accessible name.
        QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(message);
        QVERIFY(readable);
        QCOMPARE(readable->text(QAccessible::Name), hint);

        QTest::keyClick(edit("editAnswer"), Qt::Key_Escape); // Show
        // Show replaces the hint with the load summary.
        QCOMPARE(message->text(), loadSummary);
        // Return after Show accepts the revealed answer and moves on. The score counts the one
        // wrong try and the one Show, with no correct answer.
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(edit("editQuestion")->text(), qs("we see the tower"));
        QCOMPARE(child<QLabel>(m_window, "statusScore")->text(),
                 qs("Correct 0 \u00B7 Wrong tries 1 \u00B7 Shown 1"));

        // Two blanks between the words give a hint about spacing instead of a wrong-word hint.
        QTest::keyClicks(edit("editAnswer"), qs("kalome  piram"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(message->text(), qs("Remove the extra blank."));
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        // Reload keeps the score: the new wrong try stays counted.
        QCOMPARE(message->text(), loadSummary); // the question is gone, and with it the hint
        QCOMPARE(child<QLabel>(m_window, "statusScore")->text(),
                 qs("Correct 0 \u00B7 Wrong tries 2 \u00B7 Shown 1"));
    }

    // Every clickable control of the main window, one row each.
    void clicksLeaveTheKeyboardInTheAnswerField_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"pushNext", "pushShow", "pushReload", "pushRandom", "chkNouns",
                                 "chkVerbs", "chkPrepositions"})
            QTest::newRow(name) << qs(name);
    }

    void clicksLeaveTheKeyboardInTheAnswerField() {
        QFETCH(QString, control);
        open("vocab-basic");
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // Two letters are typed first, so a lost focus would show as a missing letter.
        QTest::keyClicks(edit("editAnswer"), qs("ka"));
        auto* clicked = m_window->findChild<QAbstractButton*>(control);
        // Clicking a control must hand the keyboard back to the answer field.
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edit("editAnswer"));
        QTest::keyClicks(QApplication::focusWidget(), qs("l"));
        // Show fills the answer field and Reload empties it, so only the last letter typed is
        // checked.
        QVERIFY(edit("editAnswer")->text().endsWith(u'l'));            // no letter lost
        // The control keeps its Tab stop: it gives up focus only when clicked.
        QCOMPARE(clicked->focusPolicy() & Qt::TabFocus, Qt::TabFocus); // Tab still gets there
    }

    void tabStillReachesEveryControl() {
        open("vocab-basic");
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QStringList visited;
        // Ten Tab presses from the answer field visit all ten focusable controls once and come
        // back to the answer field, so the order is a full cycle.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
                 QStringList({qs("pushNext"), qs("pushShow"), qs("pushReload"), qs("pushRandom"),
                              qs("chkNouns"), qs("chkVerbs"), qs("chkPrepositions"),
                              qs("editQuestion"), qs("editResult"), qs("editAnswer")}));
    }

    void menuShortcutsWorkWithTheViewerInFront() {
        open("vocab-basic");
        winShowVocab* viewer = openViewer();
        // With the viewer as the active window, the main window's shortcuts must still work.
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        // Counts how many times the Show Vocabulary item fires.
        QSignalSpy shown(menuItem("menuShowVocabulary"), &QAction::triggered);
        QTest::keyClick(viewer, Qt::Key_V, Qt::AltModifier);
        // Alt+V fires the item exactly once, even with the viewer in front.
        QCOMPARE(shown.size(), 1);
        // Ctrl+Q is sent from inside exec, so quitting from the viewer must end the loop with 0
        // before the guard timer exits with 1.
        QTimer::singleShot(0, viewer,
                           [viewer] { QTest::keyClick(viewer, Qt::Key_Q, Qt::ControlModifier); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void everyControlHasTheNameItShows_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // Each control's expected accessible name is the caption a learner sees. For the fields it
        // is the text shown beside them, without the colon.
        const std::pair<const char*, const char*> table[] = {
            {"editQuestion", "Question"}, {"editAnswer", "Answer"},
            {"editResult", "Result"},     {"pushNext", "Next"},
            {"pushShow", "Show"},         {"pushReload", "Reload"},
            {"pushRandom", "Subset"},     {"chkNouns", "Nouns"},
            {"chkVerbs", "Verbs"},        {"chkPrepositions", "Prepositions"},
        };
        for (const auto& [control, name] : table)
            QTest::newRow(control) << qs(control) << qs(name);
    }

    void everyControlHasTheNameItShows() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        open("vocab-basic");
        // Reads the name a screen reader would announce for the control.
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(m_window->findChild<QWidget*>(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void aRowOfLettersTypesWhatTheKeyboardLacks() {
        // This fixture uses two letters that a plain keyboard lacks.
        open("vocab-letters");
        auto* row = child<QToolBar>(m_window, "lettersToolBar");
        QVERIFY(row->isVisible());
        // The letter row takes no width of its own: the window stays as wide as its content, and
        // the content keeps its tabled size.
        QCOMPARE(m_window->width(), m_window->centralWidget()->width()); // no wider for it
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
        auto* first = child<QToolButton>(m_window, "letter0");
        auto* second = child<QToolButton>(m_window, "letter1");
        QCOMPARE(first->text(), qs("\u00EB")); // ë, then š
        QCOMPARE(second->text(), qs("\u0161"));
        QCOMPARE(second->accessibleName(), qs("Insert \u0161"));
        QVERIFY(second->toolTip().startsWith(qs("LATIN SMALL LETTER S WITH CARON (")));
        // Only two letter buttons exist, one for each letter the fixture uses.
        QVERIFY(!m_window->findChild<QToolButton*>(qs("letter2")));

        QLineEdit* answer = edit("editAnswer");
        QTest::keyClicks(answer, qs("kala"));
        // With "kala" typed and the cursor after the "k", the š button inserts at the cursor,
        // giving "kšala", and moves the cursor past the inserted letter to 2.
        answer->setCursorPosition(1);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(answer->text(), qs("k\u0161ala"));
        QCOMPARE(answer->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), answer);
        // Selects the three letters "ala" from position 2, so the ë button replaces them and gives
        // "kšë".
        answer->setSelection(2, 3);
        QTest::mouseClick(first, Qt::LeftButton); // over the selection
        QCOMPARE(answer->text(), qs("k\u0161\u00EB"));
        // Alt+2 types the second button's letter, appending š.
        QTest::keyClick(answer, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(answer->text(), qs("k\u0161\u00EB\u0161"));
    }

    void theRowShowsOnlyWhenTheVocabularyNeedsIt() {
        open("vocab-basic");
        // The basic vocabulary needs no extra letters, so the row stays hidden.
        QVERIFY(!child<QToolBar>(m_window, "lettersToolBar")->isVisible());
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-letters" / name, m_folder->path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        // After the letter fixture's files are loaded, the row appears without reopening the
        // window.
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(child<QToolBar>(m_window, "lettersToolBar")->isVisible());
    }

    void closingTheViewerDestroysIt() {
        open("vocab-basic");
        // A QPointer, so the test can see the viewer being deleted.
        QPointer<winShowVocab> viewer = openViewer();
        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        viewer->close();
        // The deletion may be deferred to the event loop, so QTRY waits for it.
        QTRY_VERIFY(viewer.isNull());
        QVERIFY(m_window->isVisible());
        // A new viewer starts empty, with its Verbs button enabled again.
        winShowVocab* fresh = openViewer();
        QCOMPARE(rows(fresh), QStringList());
        QVERIFY(child<QPushButton>(fresh, "pushVerbs")->isEnabled());
    }

    void theFirstWindowStaysTheMainWindowAndTakesItsViewerAlong() {
        open("vocab-basic");
        QCOMPARE(winQuendril::instance(), m_window.data());
        {
            // A second main window made while the first is alive does not replace it as the
            // instance. It is destroyed at the end of this block.
            const winQuendril second(m_folder->path(), std::make_unique<ScriptedRandom>(
                                                           std::deque<std::int32_t>{3, 0, 0}));
            QCOMPARE(winQuendril::instance(), m_window.data()); // not taken over by the second
        }
        QPointer<winShowVocab> viewer = openViewer();
        // The viewer reports that it shows this window's drill.
        QVERIFY(viewer->shows(m_window->drill()));
        QCOMPARE(winShowVocab::instance(), viewer.data());
        // Deleting the main window deletes its viewer with it, so the QPointer is null right away.
        delete m_window;
        QVERIFY(viewer.isNull()); // a viewer never outlives the drill it shows
    }
};

int main(int argc, char* argv[]) {
    // The tests never read or write the real home: it, and every folder the desktop keeps there,
    // is a temporary folder of their own.
    const quendril::test::TempFolder home;
    // The temporary home is declared before the application and the test object, so it is
    // destroyed after both and outlives every window.
    const QByteArray path = QByteArray::fromStdString(home.path().string());
    qputenv("HOME", path);
    // Each XDG folder lives inside the temporary home, under the variable's name in lower case.
    // XDG_DATA_HOME, for example, becomes the home path followed by "/xdg_data_home".
    for (const char* variable :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(variable, path + '/' + QByteArray(variable).toLower());
    // The environment is set before the application object is constructed, so the application only
    // ever sees the temporary folders.
    Quendril app(argc, argv);
    WindowTest test;
    // The exit code is QtTest's result for the whole run.
    return QTest::qExec(&test, argc, argv);
}

#include "ui_test.moc"
