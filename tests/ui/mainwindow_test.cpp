// The main window: its controls, the question cycle driven by keys and clicks, loading and its
// failures, the status bar, focus, accessible names and the row of letters.
#include "accentmarksdialog.h"
#include "choicedialog.h"
#include "settings.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace quendril::test {

// One Qt Test class for the main window. QTest::qExec runs each private slot as a test, runs
// cleanup after every one, and feeds each _data slot's rows to the test of the same name without
// the suffix. The window under test, its folder and helpers such as open, edit, button and
// menuItem come from WindowTest.
class MainWindowTest final : public WindowTest {
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test, passed or failed, so the next test starts with no
    // window open and with the saved settings back at their start.
    void cleanup() {
        closeWindow();
        rememberChoice(quendril::Choice()); // everything again, also after a failed test
        // Show Forms is saved as off so the next test finds the menu item unticked, as the forms
        // test checks first.
        rememberShowForms(false);
    }

    // After a choice, every exercise drawn must ask only for what was ticked. A choice that no
    // line fits must keep the question and explain itself, and Choose Everything must clear that
    // message at once.
    void drawsOnlyTheCasesAndPersonsChosen() {
        open("vocab-basic", {3, 0, 0, 5, 1, 0, 2, 2, 0, 6, 0, 0, 1, 1, 0, 4, 2, 0});
        // The learner ticks the accusative and "they" alone.
        choose({4}, {6});
        // The choice is read back from the saved settings after choose returns, which shows the
        // dialog's OK stored it: case 3 off, case 4 and person 6 on.
        QVERIFY(!rememberedChoice().cases[3]);
        QVERIFY(rememberedChoice().cases[4]);
        QVERIFY(rememberedChoice().persons[6]);
        const quendril::Drill& drill = m_window->drill();
        // Twelve rounds, each answered right so that Next moves on, and each new exercise checked
        // against the choice.
        for (int question = 0; question < 12; ++question) {
            // Typing the drill's own expected answer makes Next accept it and draw a fresh
            // exercise instead of reporting Wrong.
            edit("editAnswer")->setText(QString::fromStdString(drill.exercise().expectedAnswer()));
            button("pushNext")->click();
            const quendril::Exercise exercise = drill.exercise();
            // Exercises for which isPreposition holds are not held to person 6; every other one
            // must ask for it.
            if (!exercise.isPreposition())
                QCOMPARE(exercise.person, 6);
            const int governed = exercise.expected().caseNumber;
            // Case 0 passes too. As the next test shows, cases[0] follows the infinitives tick,
            // and choose left that tick as it was here.
            QVERIFY2(governed == 4 || governed == 0, qPrintable(edit("editQuestion")->text()));
        }
        // A choice that no line fits: the question stays, and the status bar says why.
        choose({2}, {});
        // The question is kept so it can be compared after Next: with nothing fitting, Next must
        // leave it in place even after a right answer.
        const QString question = edit("editQuestion")->text();
        edit("editAnswer")->setText(QString::fromStdString(drill.exercise().expectedAnswer()));
        button("pushNext")->click();
        QCOMPARE(edit("editQuestion")->text(), question);
        // The status bar's message label is found by object name and reused for the checks below.
        auto* message = child<QLabel>(m_window, "statusMessage");
        QCOMPARE(message->text(),
                 qs("No question fits the choice: Tools > Choose Cases and Persons..."));
        // Whole within the status line's two lines.
        QVERIFY(message->heightForWidth(message->width()) <= message->height());
        // Choose Everything: the message goes at once, not at the next Return.
        choose({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
        // The new text must already be there without any key pressed; only its start is compared,
        // since the rest may vary.
        QVERIFY2(message->text().startsWith(qs("The next question asks what you chose.")),
                 qPrintable(message->text()));
    }

    // Verbs followed by an infinitive ask no case: a tick of their own leaves them out. It is on
    // by default, also for a choice saved before it was there, and Choose Everything ticks it.
    void verbsFollowedByAnInfinitiveHaveATickOfTheirOwn() {
        {
            // The block scope destroys this QSettings before rememberedChoice reads, so the values
            // are written back first. The saved choice imitates one stored before the infinitives
            // key existed.
            QSettings kept = learnerSettings();
            kept.setValue(qs("choice/cases"), qs("3"));
            kept.setValue(qs("choice/persons"), qs("1,2,3,4,5,6"));
            // The key is removed, not set false, so the saved choice has no infinitives entry at
            // all.
            kept.remove(qs("choice/infinitives"));
        }
        // With the key missing, cases[0] still reads as ticked, so a missing key means on.
        QVERIFY(rememberedChoice().cases[0]);
        QVERIFY(!rememberedChoice().cases[4]);
        open("vocab-basic");
        const quendril::Drill& drill = m_window->drill();
        // Passing false unticks the infinitives box explicitly, and cases[0] goes false with it.
        choose({3}, {1, 2, 3, 4, 5, 6}, false);
        QVERIFY(!rememberedChoice().cases[0]);
        // Forty rounds with only case 3 and no infinitives: every exercise that is not a
        // preposition must govern case 3.
        for (int question = 0; question < 40; ++question) {
            edit("editAnswer")->setText(QString::fromStdString(drill.exercise().expectedAnswer()));
            button("pushNext")->click();
            const quendril::Exercise exercise = drill.exercise();
            QVERIFY2(exercise.isPreposition() || exercise.expected().caseNumber == 3,
                     qPrintable(edit("editQuestion")->text()));
        }
        // A zero-delay single shot runs once control is back in an event loop, which here is the
        // dialog's modal loop started by trigger. qFatal stops the whole run, because a QVERIFY
        // inside the lambda would only return from the lambda.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<ChoiceDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                qFatal("Choose Cases and Persons... opened no dialog");
            auto* infinitives = dialog->findChild<QCheckBox*>(qs("chooseInfinitives"));
            // The dialog must open showing the infinitives tick as it was saved, which the earlier
            // choose cleared.
            if (infinitives->isChecked())
                qFatal("the tick was not remembered");
            // Choose Everything is pressed before OK, so the check after trigger returns can see
            // that it ticked the infinitives as well.
            dialog->findChild<QPushButton*>(qs("chooseEverything"))->click();
            dialog->accept();
        });
        menuItem("menuChooseCasesAndPersons")->trigger();
        QVERIFY(rememberedChoice().everything());
    }

    // Show Forms: nothing before the first wrong answer; after it, the question's words as
    // tables, the forms asked blank and marked, the forms written marked; Show reveals them, Next
    // clears them; a form of another word is named under the tables. The keyboard stays in the
    // answer field.
    void showFormsMarksTheAskedAndTheWrittenForms() {
        // Show Forms must start unticked; cleanup saved it as off after the last test.
        open("vocab-stress", {3, 0, 0, 1, 0, 1});
        QVERIFY(!menuItem("menuShowForms")->isChecked());
        menuItem("menuShowForms")->trigger();
        QWidget* forms = nullptr;
        // The forms window is its own top-level widget, so it is looked up by object name among
        // the visible top-level widgets.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == qs("formsWindow") && window->isVisible())
                forms = window;
        }
        QVERIFY(forms);
        // It is shown without activating and must not become the active window, so typing keeps
        // going to the main window.
        QVERIFY(forms->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(QApplication::activeWindow() != forms);
        // isVisibleTo asks about visibility relative to the forms window itself, so the check
        // holds whether or not the window is exposed yet. Only the waiting label shows before any
        // wrong answer.
        QVERIFY(child<QLabel>(forms, "formsWaiting")->isVisibleTo(forms));
        QVERIFY(!child<QWidget>(forms, "formsTables")->isVisibleTo(forms));

        // "he sees the water": the verb form right, the noun in the nominative.
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the water"));
        // The wrong answer that opens the tables: the verb form right, the noun in the nominative.
        edit("editAnswer")->setText(qs("ви\u0301дит вода\u0301"));
        button("pushNext")->click();
        QVERIFY(!child<QLabel>(forms, "formsWaiting")->isVisibleTo(forms));
        // Table 1 is the verb's, titled with the case it governs; table 2 is the noun's.
        QCOMPARE(child<QLabel>(forms, "formsTitle1")->text(),
                 qs("see(s) (governs the accusative)"));
        // formCell returns a cell's accessible text. An asked cell reads "blank" until Show, and
        // the marks "asked" and "you wrote" are added when they apply.
        QCOMPARE(formCell(forms, 1, "he"), qs("he: blank: asked, you wrote"));
        QCOMPARE(formCell(forms, 1, "I"), qs("I: ви\u0301жу"));
        QCOMPARE(formCell(forms, 2, "Accusative"), qs("Accusative: blank: asked"));
        QCOMPARE(formCell(forms, 2, "Nominative"), qs("Nominative: вода\u0301: you wrote"));

        // Show fills in the asked forms; the "you wrote" mark stays on the verb form.
        button("pushShow")->click();
        QCOMPARE(formCell(forms, 2, "Accusative"), qs("Accusative: во\u0301ду: asked"));
        QCOMPARE(formCell(forms, 1, "he"), qs("he: ви\u0301дит: asked, you wrote"));
        // Next clears the tables and brings back the waiting label.
        button("pushNext")->click();
        QVERIFY(child<QLabel>(forms, "formsWaiting")->isVisibleTo(forms));

        // "I see the tea", with the water written: named under the tables.
        QCOMPARE(edit("editQuestion")->text(), qs("I see the tea"));
        edit("editAnswer")->setText(qs("ви\u0301жу во\u0301ду"));
        button("pushNext")->click();
        QCOMPARE(child<QLabel>(forms, "formsNotes")->text(),
                 qs("'во\u0301ду' is the accusative of 'the water'."));
        // чай is the nominative as well as the accusative asked.
        QCOMPARE(formCell(forms, 2, "Nominative"), qs("Nominative: blank: asked"));
        // Focus may be in the answer field or on no widget at all, but never in the forms window.
        QVERIFY(QApplication::focusWidget() == edit("editAnswer") ||
                QApplication::focusWidget() == nullptr);

        // Turning Show Forms on was saved; turning it off saves false again.
        QVERIFY(rememberedShowForms());
        // A QPointer becomes null when its widget is deleted, so QTRY_VERIFY waits until the forms
        // window is destroyed, not just hidden.
        const QPointer<QWidget> open = forms;
        menuItem("menuShowForms")->trigger();
        QTRY_VERIFY(!open); // closed, and gone
        QVERIFY(!rememberedShowForms());
    }

    // Accent Marks...: the marks of the folder's answers, each with an example, how many forms
    // hold it and the letters it makes; the ones ticked may be left out, in this folder alone.
    void accentMarksTickedMayBeLeftOutInThisFolder() {
        // This list makes the first question the one whose answer is typed without marks below.
        open("vocab-stress", {3, 0, 0, 3, 0, 0});
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<AccentMarksDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                qFatal("Accent Marks... opened no dialog");
            auto* marks = dialog->findChild<QTreeWidget*>(qs("accentMarksList"));
            // Joins the four columns of one top-level row with '|', so each row compares as a
            // single string and prints whole on failure.
            const auto row = [marks](int i) {
                QStringList texts;
                for (int column = 0; column < 4; ++column)
                    texts << marks->topLevelItem(i)->text(column);
                return texts.join(u'|');
            };
            // Exactly three marks are expected, in this order; the acute's last column is empty.
            if (marks->topLevelItemCount() != 3 ||
                row(0) != qs("U+0301 COMBINING ACUTE ACCENT|вода\u0301|24|") ||
                row(1) != qs("U+0306 COMBINING BREVE|водо\u0301й|4|й") ||
                row(2) != qs("U+0308 COMBINING DIAERESIS|ёлка|6|ё"))
                qFatal("the marks listed: %s / %s / %s", qPrintable(row(0)), qPrintable(row(1)),
                       qPrintable(row(2)));
            // Ticking the first row, the acute, says it may be left out.
            marks->topLevelItem(0)->setCheckState(0, Qt::Checked);
            dialog->accept();
        });
        menuItem("menuAccentMarks")->trigger();
        // The left-out marks are saved under the folder's path as code points; 0x301 matches the
        // first row's "U+0301".
        QCOMPARE(rememberedLeftOutMarks(m_folder->path()), std::vector<char32_t>{0x301});
        // Written with no marks at all, the answer is accepted, and the status bar starts with a
        // reminder.
        edit("editAnswer")->setText(qs("видит воду"));
        button("pushNext")->click();
        QCOMPARE(edit("editResult")->text(), qs("Last answer was correct."));
        QVERIFY2(child<QLabel>(m_window, "statusMessage")
                     ->text()
                     .startsWith(qs("Mind the accent marks.")),
                 qPrintable(child<QLabel>(m_window, "statusMessage")->text()));
        // A mark that is not ticked still counts.
        edit("editAnswer")->setText(qs("ви\u0301дит воду\u0301"));
        // The acute on the wrong letter is not forgiven: the result is Wrong, and the status bar
        // names the word.
        button("pushNext")->click();
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        QVERIFY(child<QLabel>(m_window, "statusMessage")
                    ->text()
                    .startsWith(qs("Right but for the accent marks in 'воду\u0301'.")));
        // Closed by hand because another folder is opened in this same test; cleanup runs only at
        // the end.
        closeWindow();

        // Another folder knows nothing of it; one without marks says so.
        open("vocab-basic");
        // Nothing is saved for this folder's path, even though a mark was saved for the stress
        // folder.
        QVERIFY(rememberedLeftOutMarks(m_folder->path()).empty());
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<AccentMarksDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                qFatal("Accent Marks... opened no dialog");
            // A folder without marks hides the list and explains instead; reject leaves the
            // settings as they were.
            if (!dialog->findChild<QTreeWidget*>(qs("accentMarksList"))->isHidden() ||
                !dialog->findChild<QLabel*>(qs("accentMarksExplanation"))
                     ->text()
                     .startsWith(qs("The answers of this vocabulary use no accent marks")))
                qFatal("no sentence for a vocabulary without marks");
            dialog->reject();
        });
        menuItem("menuAccentMarks")->trigger();
    }

    // The window here comes from App()->start, not from open, so the program's own start-up path
    // is tested.
    void startUpOpensTheProgramOnItsOwnVocabulary() {
        // The test program has the sample vocabulary beside it, as the program has.
        App()->start();
        winQuendril* started = winQuendril::instance();
        QVERIFY(started->isVisible());
        QVERIFY(!started->findChild<QLineEdit*>(qs("editQuestion"))->text().isEmpty());
        // The window's menu bar must be the one object that both App()->MenuBar() and
        // menuQuendril::instance() return.
        QCOMPARE(App()->MenuBar(), started->menuBar());
        QCOMPARE(menuQuendril::instance(), App()->MenuBar());
        // The window was not made by open, so the test deletes it itself.
        delete started;
    }

    // Each row holds one control of the central widget: its class, its exact geometry within the
    // fixed 536 by 300 area and its caption. The object name is the row's tag.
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
        for (const auto& row : table)
            QTest::newRow(row.name)
                << qs(row.name) << qs(row.className) << row.geometry << qs(row.caption);
    }

    // Runs once per row of the table above, in a freshly opened window each time.
    void controlsAreCreatedAsTabled() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        open("vocab-basic");
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY(control);
        // The class is compared by its meta-object name, so a subclass of the expected class would
        // fail.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
        QCOMPARE(control->geometry(), geometry);
        // Each control sits straight on the central widget, with no container widget between them.
        QCOMPARE(control->parentWidget(), m_window->centralWidget());
        QVERIFY(control->isVisible());
        QVERIFY(control->isEnabled());
        // A QCheckBox is also a QAbstractButton, so check boxes get both the caption check and the
        // checked check.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
        // All three check boxes start ticked.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            QVERIFY(box->isChecked());
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            // Only the answer field can be typed in, and only the result field is bold.
            QCOMPARE(field->isReadOnly(), name != u"editAnswer");
            QCOMPARE(field->font().bold(), name == u"editResult");
            field->setText(QString(100'000, u'x')); // no length limit
            QCOMPARE(field->text().size(), 100'000);
        }
    }

    // QObject keeps its children in the order they were added, so this pins the order in which the
    // controls are made. Non-widget children are skipped.
    void controlsAreCreatedInTableOrder() {
        open("vocab-basic");
        QStringList names;
        for (QObject* object : m_window->centralWidget()->children()) {
            if (object->isWidgetType())
                names << object->objectName();
        }
        QCOMPARE(names, QStringList({qs("editAnswer"), qs("editQuestion"), qs("pushNext"),
                                     qs("pushShow"), qs("editResult"), qs("chkPrepositions"),
                                     qs("chkVerbs"), qs("chkNouns"), qs("pushReload"),
                                     qs("StaticText1"), qs("StaticText2"), qs("pushRandom")}));
    }

    // Equal minimum and maximum sizes keep the window from being resized, and it has no maximize
    // button.
    void windowIsAFixedSizeQuendrilWindow() {
        open("vocab-basic");
        QCOMPARE(m_window->windowTitle(), qs("Quendril"));
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // With no list given to open, vocab-basic starts on "he sees the tower", with the answer field
    // empty and focused.
    void startsWithTheFirstExercise() {
        open("vocab-basic");
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
        QCOMPARE(edit("editAnswer")->text(), QString());
        QCOMPARE(edit("editResult")->text(), QString());
        QVERIFY(exerciseButtonsEnabled());
        QVERIFY(button("pushReload")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit("editAnswer"));
        auto* score = child<QLabel>(m_window, "statusScore");
        QCOMPARE(score->text(), qs("Correct 0 \u00B7 Wrong tries 0 \u00B7 Shown 0"));
        QVERIFY(score->isVisible());
        // The score label must be at least as wide as its size hint, so its text is not cut.
        QVERIFY(score->width() >= score->sizeHint().width());
    }

    // With this list given to open, "kalat piram" answers the first question.
    void typedAnswerAndReturnMoveOn() {
        open("vocab-basic", {3, 0, 0, 1, 1, 0});
        // keyClicks types one key at a time, as a learner would.
        QTest::keyClicks(edit("editAnswer"), qs("kalat piram"));
        // Return acts as Next: the verdict is shown, a new question drawn and the answer field
        // emptied.
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(edit("editResult")->text(), qs("Last answer was correct."));
        QCOMPARE(edit("editQuestion")->text(), qs("in front of the tower"));
        QCOMPARE(edit("editAnswer")->text(), QString());
    }

    // A wrong answer by mouse click: the question and the typed answer both stay for another try.
    void wrongAnswerIsSaidAndKept() {
        open("vocab-basic");
        QTest::keyClicks(edit("editAnswer"), qs("kalat"));
        QTest::mouseClick(button("pushNext"), Qt::LeftButton);
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
        QCOMPARE(edit("editAnswer")->text(), qs("kalat"));
    }

    // Both keys work whatever control has focus: Escape from Reload, and keypad Enter from a check
    // box.
    void escapeRevealsAndReturnAcceptsFromAnyControl() {
        open("vocab-basic", {3, 0, 0, 2, 0, 0});
        button("pushReload")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(edit("editAnswer")->text(), qs("kalat piram"));
        QCOMPARE(edit("editResult")->text(), QString()); // Show writes no verdict
        box("chkNouns")->setFocus();
        // Key_Enter is the keypad key; the main Return key is tested elsewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(edit("editResult")->text(), qs("Last answer was correct."));
        QCOMPARE(edit("editQuestion")->text(), qs("you (Sing.) see the tower"));
    }

    // Unticking Verbs disables the exercise buttons, after which neither Return nor Escape changes
    // any field.
    void returnAndEscapeDoNothingWhileTheirButtonsAreDisabled() {
        open("vocab-basic");
        QTest::mouseClick(box("chkVerbs"), Qt::LeftButton);
        QVERIFY(!exerciseButtonsEnabled());
        QTest::keyClicks(edit("editAnswer"), qs("kalat piram"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QTest::keyClick(edit("editAnswer"), Qt::Key_Escape);
        QCOMPARE(edit("editResult")->text(), QString());
        QCOMPARE(edit("editAnswer")->text(), qs("kalat piram"));
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
    }

    // Unticking and ticking Verbs again still counts as a change: the buttons stay off until
    // Reload, which itself stays usable.
    void checkBoxesDisableTheExerciseButtonsUntilReload() {
        open("vocab-basic", {3, 0, 0, 4, 1, 1});
        QTest::mouseClick(box("chkVerbs"), Qt::LeftButton);
        QTest::mouseClick(box("chkVerbs"), Qt::LeftButton);
        QVERIFY(box("chkVerbs")->isChecked());
        QVERIFY(!exerciseButtonsEnabled());
        QVERIFY(button("pushReload")->isEnabled());
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));

        // With nouns unticked, Reload is pressed to use the new choice.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton); // nouns off
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(exerciseButtonsEnabled());
        // After Reload the question stays empty until Next is pressed.
        QCOMPARE(edit("editQuestion")->text(), QString());
        // With nouns off, the drill's noun list holds one empty word.
        QCOMPARE(m_window->drill().listNouns, quendril::WordList{""});
        QTest::mouseClick(button("pushNext"), Qt::LeftButton); // the empty answer is right
        QCOMPARE(edit("editQuestion")->text(), qs("in front of"));
        // Next on that first empty question writes no verdict.
        QCOMPARE(edit("editResult")->text(), QString());
    }

    // The long list given to open makes the sample drawn by Subset predictable.
    void subsetSamplesAndDisablesItselfUntilReload() {
        open("vocab-basic", {3, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3});
        const QString question = edit("editQuestion")->text();
        // Subset keeps the current question, disables itself and leaves Next usable.
        QTest::mouseClick(button("pushRandom"), Qt::LeftButton);
        QVERIFY(!button("pushRandom")->isEnabled());
        QVERIFY(button("pushNext")->isEnabled());
        QCOMPARE(edit("editQuestion")->text(), question);
        // After Subset there are five verbs and five nouns, all equal to the first noun.
        QCOMPARE(m_window->drill().listVerbs.size(), 5u);
        QCOMPARE(m_window->drill().listNouns,
                 quendril::WordList(5, m_window->drill().listNouns[0]));

        // Toggling Nouns off and on keeps Subset disabled; only Reload brings it back, with all
        // eight verbs.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        QVERIFY(!button("pushRandom")->isEnabled());
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(exerciseButtonsEnabled());
        QCOMPARE(m_window->drill().listVerbs.size(), 8u);
    }

    // A wrong answer first, so there is a verdict for Reload to keep.
    void reloadEmptiesQuestionAndAnswerButKeepsTheVerdict() {
        open("vocab-basic");
        QTest::keyClicks(edit("editAnswer"), qs("wrong"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(edit("editQuestion")->text(), QString());
        QCOMPARE(edit("editAnswer")->text(), QString());
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        QVERIFY(exerciseButtonsEnabled());
    }

    // This fixture lacks verbs.txt, so the load fails at once.
    void loadFailureIsShownAndReloadRecovers() {
        open("vocab-no-verbs-file");
        QMessageBox* message = loadMessage(m_window);
        QVERIFY(message);
        // The box names the missing file and, in its informative text, the system's reason and the
        // folder's path.
        QCOMPARE(message->text(), qs("Could not load the vocabulary file \"verbs.txt\"."));
        QVERIFY(message->informativeText().contains(qs("No such file or directory.")));
        QVERIFY(
            message->informativeText().contains(QString::fromStdString(m_folder->path().string())));
        QVERIFY(!exerciseButtonsEnabled());
        QCOMPARE(edit("editQuestion")->text(), QString());
        // Accepting the box closes it, and the window must still be usable afterwards.
        message->accept();

        // The window stays usable: the boxes, Reload and the menus still work.
        QVERIFY(button("pushReload")->isEnabled());
        // The boxes still respond after a failed load.
        QTest::mouseClick(box("chkPrepositions"), Qt::LeftButton);
        QVERIFY(!box("chkPrepositions")->isChecked());
        // The missing file is copied in, so Reload recovers without reopening the window.
        std::filesystem::copy(kFixtures / "vocab-basic" / "verbs.txt",
                              m_folder->path() / "verbs.txt");
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(exerciseButtonsEnabled());
        // A short wait lets deferred events run, so a failure box opened late would still be
        // found.
        QTest::qWait(10);
        QVERIFY(!m_window->findChild<QMessageBox*>(qs("loadErrorMessage")));
        QCOMPARE(m_window->drill().listVerbs.size(), 5u);
    }

    // Here the file exists but holds only comments, so the failure names nouns.txt and says it
    // holds no nouns.
    void aFileWithoutTheWordsNeededIsShownToo() {
        open("vocab-comments-only");
        QMessageBox* message = loadMessage(m_window);
        QVERIFY(message);
        QCOMPARE(message->text(), qs("Could not load the vocabulary file \"nouns.txt\"."));
        QVERIFY(message->informativeText().startsWith(qs("It holds no nouns.")));
        QVERIFY(!exerciseButtonsEnabled());
    }

    // On load, the status bar gives the count of suspect lines per file and points to Check
    // Vocabulary.
    void statusBarShowsWhatLooksWrongAndTheFolderBelowTheContent() {
        open("check-mistakes");
        QCOMPARE(child<QLabel>(m_window, "statusMessage")->text(),
                 qs("nouns.txt: 3 lines look wrong, verbs.txt: 8 lines look wrong. "
                    "Tools > Check Vocabulary..."));
        auto* folder = child<QLabel>(m_window, "statusFolder");
        // The tooltip ends with the folder's full path, and the accessible name starts with
        // "Vocabulary folder: /".
        QVERIFY(folder->toolTip().endsWith(QString::fromStdString(m_folder->path().string())));
        QVERIFY(!folder->text().isEmpty());
        QVERIFY(folder->accessibleName().startsWith(qs("Vocabulary folder: /")));
        // The status bar sits below the content without shrinking the fixed 536 by 300 area.
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
        QVERIFY(m_window->statusBar()->geometry().top() >=
                m_window->centralWidget()->geometry().bottom());

        // A clean folder clears what the last load found wrong at the next load.
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-verbs-only" / name,
                                       m_folder->path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        // After the folder's files are overwritten with clean ones, Reload leaves only the usual
        // prompt.
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(m_window, "statusMessage")->text(),
                 qs("Press Return for a new question."));
    }

    // main points XDG_DATA_HOME into a temporary home, so the learner's folder is created under
    // it.
    void startUpPrefersTheLearnersOwnVocabulary() {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const std::filesystem::path learner =
            std::filesystem::path(data.toStdString()) / "quendril";
        std::filesystem::create_directories(learner);
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-verbs-only" / name, learner / name);
        winQuendril* started = winQuendril::instance();
        // A learner's own folder with vocabulary files is chosen over the sample.
        QCOMPARE(started->drill().folder(), learner);
        delete started;
        std::filesystem::remove_all(learner);
        // Once that folder is removed, a new window falls back to the program's own directory,
        // where the sample lies.
        winQuendril* again = winQuendril::instance(); // nothing of the learner's: the sample
        QCOMPARE(again->drill().folder(),
                 std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
        delete again;
    }

    // The hint must match the question, change with the next step and be what a screen reader
    // reads.
    void aWrongAnswerGetsAHintThatGoesWithTheQuestion() {
        open("vocab-basic", {3, 0, 0, 4, 0, 0});
        auto* message = child<QLabel>(m_window, "statusMessage");
        const QString loadSummary = message->text(); // this fixture has lines that look wrong
        QVERIFY(loadSummary.endsWith(qs("Tools > Check Vocabulary...")));
        QTest::keyClicks(edit("editAnswer"), qs("kalont piram"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(edit("editResult")->text(), qs("Wrong!"));
        // "kalont" is the form for 'they' while the question asks for 'he'; the noun part is
        // right.
        const QString hint = qs("The noun is right. That form is for 'they'; the question asks "
                                "for 'he'.");
        QCOMPARE(message->text(), hint);
        // The label's accessible name follows its text, so a screen reader reads the hint too.
        QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(message);
        QVERIFY(readable);
        QCOMPARE(readable->text(QAccessible::Name), hint);

        QTest::keyClick(edit("editAnswer"), Qt::Key_Escape); // Show
        // Show removes the hint and brings back the load summary.
        QCOMPARE(message->text(), loadSummary);
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(edit("editQuestion")->text(), qs("we see the tower"));
        // Return after Show moves on, but a shown answer adds to Shown, not to Correct.
        QCOMPARE(child<QLabel>(m_window, "statusScore")->text(),
                 qs("Correct 0 \u00B7 Wrong tries 1 \u00B7 Shown 1"));

        // Two blanks between the words give their own hint.
        QTest::keyClicks(edit("editAnswer"), qs("kalome  piram"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QCOMPARE(message->text(), qs("Remove the extra blank."));
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        // The question is gone, and with it the hint.
        QCOMPARE(message->text(), qs("Press Return for a new question. ") + loadSummary);
        // Reload leaves the score alone; the second wrong try made it 2.
        QCOMPARE(child<QLabel>(m_window, "statusScore")->text(),
                 qs("Correct 0 \u00B7 Wrong tries 2 \u00B7 Shown 1"));
    }

    // One row for each button and check box that a click may take focus from.
    void clicksLeaveTheKeyboardInTheAnswerField_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"pushNext", "pushShow", "pushReload", "pushRandom", "chkNouns",
                                 "chkVerbs", "chkPrepositions"})
            QTest::newRow(name) << qs(name);
    }

    // A click on any of these controls hands focus back to the answer field, yet each control
    // keeps its Tab focus.
    void clicksLeaveTheKeyboardInTheAnswerField() {
        QFETCH(QString, control);
        open("vocab-basic");
        // The window is made active first, so focus changes are real even offscreen.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keyClicks(edit("editAnswer"), qs("ka"));
        auto* clicked = m_window->findChild<QAbstractButton*>(control);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edit("editAnswer"));
        QTest::keyClicks(QApplication::focusWidget(), qs("l"));
        QVERIFY(edit("editAnswer")->text().endsWith(u'l'));            // no letter lost
        QCOMPARE(clicked->focusPolicy() & Qt::TabFocus, Qt::TabFocus); // Tab still gets there
    }

    // Ten Tabs from the answer field visit every control once and come back to the answer field.
    void tabStillReachesEveryControl() {
        open("vocab-basic");
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QStringList visited;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
                 QStringList({qs("pushNext"), qs("pushShow"), qs("pushReload"), qs("pushRandom"),
                              qs("chkNouns"), qs("chkVerbs"), qs("chkPrepositions"),
                              qs("editQuestion"), qs("editResult"), qs("editAnswer")}));
    }

    // Each control's accessible name must equal the caption or label it shows.
    void everyControlHasTheNameItShows_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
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
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(m_window->findChild<QWidget*>(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // vocab-letters needs two letters beyond the keyboard, so a row of letter buttons appears.
    void aRowOfLettersTypesWhatTheKeyboardLacks() {
        open("vocab-letters");
        auto* row = child<QToolBar>(m_window, "lettersToolBar");
        QVERIFY(row->isVisible());
        // The row does not widen the window or change the content's size.
        QCOMPARE(m_window->width(), m_window->centralWidget()->width()); // no wider for it
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
        auto* first = child<QToolButton>(m_window, "letter0");
        auto* second = child<QToolButton>(m_window, "letter1");
        QCOMPARE(first->text(), qs("\u00EB")); // ë, then š
        QCOMPARE(second->text(), qs("\u0161"));
        QCOMPARE(second->accessibleName(), qs("Insert \u0161"));
        // The tooltip starts with the character's Unicode name.
        QVERIFY(second->toolTip().startsWith(qs("LATIN SMALL LETTER S WITH CARON (")));
        // There are only two letters, so no third button exists.
        QVERIFY(!m_window->findChild<QToolButton*>(qs("letter2")));

        QLineEdit* answer = edit("editAnswer");
        QTest::keyClicks(answer, qs("kala"));
        // With "kala" typed and the cursor after "k", the š goes in at the cursor, making "kšala",
        // and the cursor moves past it to 2.
        answer->setCursorPosition(1);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(answer->text(), qs("k\u0161ala"));
        QCOMPARE(answer->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), answer);
        // setSelection(2, 3) selects "ala" in "kšala", and clicking ë replaces it, giving "kšë".
        answer->setSelection(2, 3);
        QTest::mouseClick(first, Qt::LeftButton); // over the selection
        QCOMPARE(answer->text(), qs("k\u0161\u00EB"));
        // Alt+2 types the second letter, š, at the cursor, which is now at the end.
        QTest::keyClick(answer, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(answer->text(), qs("k\u0161\u00EB\u0161"));
    }

    // The row is as tall as its buttons, whatever load made it: its first, a reload, the learner's
    // own copy, another folder, and a load that hides it and one that shows it again.
    void theRowOfLettersKeepsItsHeightWhateverLoadsIt() {
        // The fake desktop stands in for the folder chooser; its folder field is set before each
        // Open Vocabulary Folder to pick the folder opened.
        open("vocab-letters");
        auto desktop = std::make_unique<FakeDesktop>();
        FakeDesktop* chooser = desktop.get();
        m_window->setDesktopServices(std::move(desktop));
        const TempFolder learner;
        // Points the own-vocabulary folders at the test folder and a temporary one, so Make My Own
        // Vocabulary stays inside temporary folders.
        m_window->setOwnVocabularyFolders(m_folder->path(), learner.path() / "quendril");
        auto* row = child<QToolBar>(m_window, "lettersToolBar");
        const int withRow = m_window->height();
        const int rowHeight = row->height();
        QVERIFY(rowHeight > 0);
        // As tall as the menu, the row, the content and the status bar need, and no taller.
        QCOMPARE(withRow,
                 m_window->menuBar()->height() + rowHeight + 300 + m_window->statusBar()->height());
        // Returns an empty array when every letter button is at least its size hint tall and
        // wholly inside the scroller's viewport. Otherwise it returns a message naming the step,
        // which QCOMPARE prints.
        const auto rowIsWhole = [&](const char* after) {
            QCoreApplication::processEvents(); // every layout pass the load asked for
            auto* scroller = child<QScrollArea>(m_window, "lettersScroller");
            for (auto* letter : scroller->widget()->findChildren<QToolButton*>()) {
                const QRect shown(letter->mapTo(scroller->viewport(), QPoint(0, 0)),
                                  letter->size());
                if (letter->height() < letter->sizeHint().height() ||
                    !scroller->viewport()->rect().contains(shown))
                    return QByteArray("a letter is cut short after ") + after;
            }
            return QByteArray();
        };
        QCOMPARE(rowIsWhole("the first load"), QByteArray());

        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        // QTRY_COMPARE waits, since the resize after a load may come later.
        QTRY_COMPARE(m_window->height(), withRow);
        QCOMPARE(rowIsWhole("Reload"), QByteArray());

        menuItem("menuMakeOwnVocabulary")->trigger();
        QTRY_COMPARE(m_window->height(), withRow);
        QCOMPARE(rowIsWhole("Make My Own Vocabulary"), QByteArray());
        // Any message that Make My Own Vocabulary shows is dismissed so it does not block.
        if (auto* message = m_window->findChild<QMessageBox*>(qs("ownVocabularyMessage")))
            message->accept();

        chooser->folder = QString::fromStdString((kFixtures / "vocab-basic").string());
        menuItem("menuOpenVocabularyFolder")->trigger(); // no letters: the row goes
        // vocab-basic has no such letters, so the row hides and the window shrinks by exactly its
        // height.
        QTRY_COMPARE(m_window->height(), withRow - rowHeight);
        QVERIFY(!row->isVisible());

        chooser->folder = QString::fromStdString(m_folder->path().string());
        menuItem("menuOpenVocabularyFolder")->trigger(); // and comes back whole
        QTRY_COMPARE(m_window->height(), withRow);
        QCOMPARE(row->height(), rowHeight);
        QCOMPARE(rowIsWhole("Open Vocabulary Folder"), QByteArray());
        QCOMPARE(m_window->centralWidget()->size(), QSize(536, 300));
    }

    // Where the window does not say what comes next, the status bar does, until it comes.
    void theStatusBarSaysWhatToDoNext() {
        // With vocab-verbs-only the status message starts empty.
        open("vocab-verbs-only", {3, 0, 0, 4, 0, 0});
        auto* message = child<QLabel>(m_window, "statusMessage");
        QCOMPARE(message->text(), QString());
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(message->text(), qs("Press Return for a new question."));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QVERIFY(!edit("editQuestion")->text().isEmpty());
        // Once a question is shown, the prompt goes.
        QCOMPARE(message->text(), QString());

        QTest::keyClicks(edit("editAnswer"), qs("wrong"));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        QVERIFY(!message->text().isEmpty()); // the hint
        // Changing a box replaces the hint with the prompt to Reload.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        QCOMPARE(message->text(), qs("Press Reload to use the new choice."));
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(message->text(), qs("Press Return for a new question."));
        QVERIFY(edit("editResult")->text() == qs("Wrong!")); // the verdict stays where it was
    }

    void theRowShowsOnlyWhenTheVocabularyNeedsIt() {
        open("vocab-basic");
        QVERIFY(!child<QToolBar>(m_window, "lettersToolBar")->isVisible());
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-letters" / name, m_folder->path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(child<QToolBar>(m_window, "lettersToolBar")->isVisible());
    }

    // Tab goes down the cases, then down the persons, as they are shown.
    void chooseCasesAndPersonsTabsDownEachColumn() {
        // The dialog is made directly, outside the menu, so only its Tab order is tested.
        ChoiceDialog dialog(quendril::Choice(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Starting from the first case, twelve Tabs go down the cases, to the infinitives tick,
        // then down the persons.
        dialog.findChild<QCheckBox*>(qs("chooseCase1"))->setFocus();
        QStringList order;
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
                 (QStringList{qs("chooseCase2"), qs("chooseCase3"), qs("chooseCase4"),
                              qs("chooseCase5"), qs("chooseCase6"), qs("chooseInfinitives"),
                              qs("choosePerson1"), qs("choosePerson2"), qs("choosePerson3"),
                              qs("choosePerson4"), qs("choosePerson5"), qs("choosePerson6")}));
    }

private:
    // Opens Tools > Choose Cases and Persons..., ticks the cases and persons given alone (and
    // verbs followed by an infinitive when asked to; as they were, when not), and presses OK.
    // The forms window's cell in `table` on the row of `label`, as a screen reader reads it.
    static QString formCell(QWidget* forms, int table, const char* label) {
        // Finds the table by name, then the row whose first column holds the label, and returns
        // the second column's accessible text. The "no table" and "no row" strings make a failed
        // QCOMPARE show what was missing instead of crashing on a null pointer.
        auto* shown = forms->findChild<QTableWidget*>(qs("formsTable%1").arg(table));
        if (!shown)
            return qs("no table %1").arg(table);
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (shown->item(row, 0)->text() == QString::fromUtf8(label))
                return shown->item(row, 1)->data(Qt::AccessibleTextRole).toString();
        }
        return qs("no row %1").arg(QString::fromUtf8(label));
    }

    // Schedules the dialog's answer, then opens the dialog. A nullopt leaves the infinitives box
    // as the dialog showed it.
    void choose(std::initializer_list<int> cases, std::initializer_list<int> persons,
                std::optional<bool> infinitives = std::nullopt) {
        QTimer::singleShot(0, [cases, persons, infinitives] {
            auto* dialog = qobject_cast<ChoiceDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                qFatal("Choose Cases and Persons... opened no dialog");
            if (infinitives)
                dialog->findChild<QCheckBox*>(qs("chooseInfinitives"))->setChecked(*infinitives);
            // Each case and person from 1 to 6 is ticked exactly when its number is listed, so an
            // empty list unticks them all.
            for (int number = 1; number <= 6; ++number) {
                dialog->findChild<QCheckBox*>(qs("chooseCase%1").arg(number))
                    ->setChecked(std::find(cases.begin(), cases.end(), number) != cases.end());
                dialog->findChild<QCheckBox*>(qs("choosePerson%1").arg(number))
                    ->setChecked(std::find(persons.begin(), persons.end(), number) !=
                                 persons.end());
            }
            dialog->accept();
        });
        // The timer above runs inside the modal dialog that this trigger opens.
        menuItem("menuChooseCasesAndPersons")->trigger();
    }
};

// main calls this with the other window tests; qExec's result is nonzero when any test failed.
int runMainWindowTests(int argc, char* argv[]) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "mainwindow_test.moc"
