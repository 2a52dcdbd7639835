// The menu bar: its items and shortcuts, Quit, the About box, the Edit items, the Tools items on
// the vocabulary folder and its problems, and the shortcuts with another window in front.
#include "secondarywindow.h"
#include "windowtest.h"

namespace quendril::test {

// Runs the program's event loop, as main() does, until the program ends it; after 5 s it gives up
// with 1. The way out ends with the loop: left to fire later, its exit() would make every dialog
// of the tests after it return at once.
static int runEventLoop() {
    // The timer lives on this function's stack, so returning from exec() destroys it and stops it.
    // Without that, the exit(1) it holds would fire during a later test.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Exit code 1 tells a timeout apart from an ordinary end of the program, which returns 0 from
    // exec() below.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    return QCoreApplication::exec();
}

// QtTest runs each private slot as a test. A slot named with _data fills the rows for the test of
// the same name, and that test then runs once per row. The menuItem, edit, button, child and
// openWindow helpers and m_window come from WindowTest.
class MenuBarTest final : public WindowTest {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and after every data row, so each test opens its
    // own main window and does not inherit one.
    void cleanup() { closeWindow(); }

    void menuBarHoldsTheTabledItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("shortcuts");
        // Turns a brace list of C strings into a QStringList through qs, so the rows below stay
        // short.
        const auto list = [](std::initializer_list<const char*> texts) {
            QStringList result;
            for (const char* text : texts)
                result << qs(text);
            return result;
        };
        // Each row gives a menu's object name, then parallel lists of item names, captions and
        // shortcut texts. The lists are compared by index, so they must have the same length and
        // order as the menu's actions.
        QTest::newRow("File") << qs("FileMenu") << list({"FileQuit"}) << list({"Quit"})
                              << list({"Cmd+Cmd+Q"});
        QTest::newRow("Tools")
            << qs("menuTools")
            << list({"menuShowVocabulary", "menuEditVocabulary", "menuMakeOwnVocabulary",
                     "menuOpenVocabularyFolder", "menuCheckVocabulary", "menuSessionStatistics",
                     "menuChooseCasesAndPersons", "menuPractiseWeakSpots", "menuKeepHistory",
                     "menuForgetHistory", "menuShowForms", "menuAccentMarks"})
            << list({"Show Vocabulary...", "E&dit Vocabulary...", "&Make My Own Vocabulary",
                     "&Open Vocabulary Folder...", "&Check Vocabulary...", "Session &Statistics...",
                     "Choose Cases and &Persons...", "Practise &Weak Spots", "&Keep History",
                     "&Forget My History...", "Show Fo&rms", "&Accent Marks..."})
            << list({"Option+V", "Cmd+Shift+E", "", "", "", "Cmd+Shift+T", "", "Cmd+Shift+W", "",
                     "", "Cmd+Shift+F", ""});
        // The UntitledMenu entries have empty captions; the test reads an empty caption as the
        // mark of a separator.
        QTest::newRow("Edit") << qs("EditMenu")
                              << list({"EditUndo", "UntitledMenu1", "EditCut", "EditCopy",
                                       "EditPaste", "EditClear", "UntitledMenu0", "EditSelectAll"})
                              << list({"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "",
                                       "Select &All"})
                              << list({"Cmd+Z", "", "Cmd+X", "Cmd+C", "Cmd+V", "", "", "Cmd+A"});
        QTest::newRow("Help") << qs("menuHelp") << list({"menuAbout"}) << list({"About..."})
                              << list({""});
    }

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
        // The menus must appear in exactly this order; indexOf below relies on it to find the
        // matching caption.
        QCOMPARE(menus,
                 QStringList({qs("FileMenu"), qs("menuTools"), qs("EditMenu"), qs("menuHelp")}));
        const QStringList menuCaptions{qs("&File"), qs("Tools"), qs("&Edit"), qs("Help")};
        // The caption is picked from the same position as the menu's name. Only File and Edit
        // carry an ampersand access key in their caption.
        QCOMPARE(bar->actions().at(menus.indexOf(menu))->text(),
                 menuCaptions.at(menus.indexOf(menu)));

        // findChild searches recursively by object name, so it finds the QMenu even though the bar
        // itself only holds the menu's action.
        const QList<QAction*> actions = bar->findChild<QMenu*>(menu)->actions();
        // Sizes are checked first, so the loop below indexes within the table's lists.
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i]);
            QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
            if (!actions[i]->isSeparator())
                QCOMPARE(actions[i]->text(), captions[i]);
            // The shortcut text stored on the item as a property is compared as a string, for
            // example "Cmd+Shift+E"; it is separate from the QKeySequence that QAction holds.
            QCOMPARE(actions[i]->property(menuQuendril::kShortcutProperty).toString(),
                     shortcuts[i]);
            // Every listed item, separators included, must carry AutoEnable and be enabled while a
            // vocabulary is loaded.
            QVERIFY(actions[i]->property("AutoEnable").toBool());
            QVERIFY(actions[i]->isEnabled());
        }
    }

    void shortcutsAreQtKeySequences() {
        open("vocab-basic");
        // Qt maps Qt::CTRL to Command and Qt::ALT to Option on macOS. Ctrl+Z here is therefore the
        // key the table above writes as Cmd+Z.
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
            {"menuEditVocabulary", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
            {"menuSessionStatistics", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
            {"menuPractiseWeakSpots", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
        };
        // Structured bindings unpack each pair, so name is the item and keys is the sequence its
        // QAction must hold.
        for (const auto& [name, keys] : table)
            QCOMPARE(menuItem(name)->shortcut(), keys);

        // No two items share a key, and none takes a key of the row of letters (Alt+1..9).
        QList<QKeySequence> taken;
        // findChildren is recursive, so this visits the actions of every menu, not only the bar's
        // own menu actions.
        for (QAction* action : m_window->menuBar()->findChildren<QAction*>()) {
            // Items without a key are skipped, so the many empty shortcuts do not count as
            // duplicates of each other.
            if (action->shortcut().isEmpty())
                continue;
            // The failure message names the item, which shows which of the two items that clash
            // came second.
            QVERIFY2(!taken.contains(action->shortcut()), qPrintable(action->objectName()));
            taken << action->shortcut();
            // Qt::Key_0 + digit gives Key_1 through Key_9; no item may bind Alt with any of these.
            for (int digit = 1; digit <= 9; ++digit)
                QVERIFY(action->shortcut() != QKeySequence(Qt::ALT | (Qt::Key_0 + digit)));
        }
        // Every item of the program's own menus has an access key, none twice in a menu.
        for (const char* menu : {"menuTools", "EditMenu"}) {
            QList<QChar> keys;
            for (QAction* action : m_window->menuBar()->findChild<QMenu*>(qs(menu))->actions()) {
                // The ampersand is located before the separator test; a separator's empty text
                // gives -1, which is never used.
                const qsizetype amp = action->text().indexOf(u'&');
                // "Show Vocabulary..." is the only item in these menus without an ampersand, so it
                // is exempt.
                if (action->isSeparator() || action->objectName() == u"menuShowVocabulary")
                    continue; // its caption is written as it is
                QVERIFY2(amp >= 0, qPrintable(action->text()));
                // The character after the ampersand is lowercased, so "&Copy" and a later "&copy"
                // would clash. For example, "E&dit Vocabulary..." yields 'd'.
                const QChar key = action->text().at(amp + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(action->text()));
                keys << key;
            }
        }
    }

    // Escape and Ctrl+W close the secondary windows, as they close a dialog and a document.
    void escapeAndCloseKeyCloseTheOtherWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        for (const char* item :
             {"menuShowVocabulary", "menuSessionStatistics", "menuCheckVocabulary"}) {
            // addRow formats the row name, giving six rows such as "menuShowVocabulary, Escape"
            // and "menuShowVocabulary, Ctrl+W".
            QTest::addRow("%s, Escape", item) << qs(item) << QKeySequence(Qt::Key_Escape);
            QTest::addRow("%s, Ctrl+W", item) << qs(item) << QKeySequence(Qt::CTRL | Qt::Key_W);
        }
    }
    void escapeAndCloseKeyCloseTheOtherWindows() {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        open("vocab-basic");
        // menuItem takes a C string, so the fetched QString is converted to Latin-1 for the call.
        menuItem(item.toLatin1().constData())->trigger();
        // QPointer turns null once the widget is destroyed, which is what the wait below detects.
        QPointer<QWidget> window = QApplication::activeWindow();
        // The window may become active only after some event processing. This polls until the
        // active window is one other than the main window, and keeps it.
        QTRY_VERIFY((window = QApplication::activeWindow()) && window != m_window);
        // Keys go to the focused child when there is one, as a real key press would, and otherwise
        // to the window itself.
        QTest::keySequence(window->focusWidget() ? window->focusWidget() : window.data(), keys);
        // The pointer only becomes null when the window is deleted, so hiding it without deleting
        // it would fail this check.
        QTRY_VERIFY(window.isNull());
        // The key must close only the secondary window, never the main window behind it.
        QVERIFY(m_window->isVisible());
    }

    // Alt+T and Alt+H open Tools and Help, which have no access key in their captions, and type
    // nothing into the answer.
    void altLettersOpenToolsAndHelp_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Tools") << int(Qt::Key_T) << qs("menuTools");
        QTest::newRow("Help") << int(Qt::Key_H) << qs("menuHelp");
    }
    void altLettersOpenToolsAndHelp() {
        QFETCH(int, key);
        QFETCH(QString, menu);
        open("vocab-basic");
        auto* shown = m_window->menuBar()->findChild<QMenu*>(menu);
        // The Alt key press goes to the answer field, where focus usually is during a drill.
        QTest::keyClick(edit("editAnswer"), static_cast<Qt::Key>(key), Qt::AltModifier);
        QTRY_VERIFY(shown->isVisible());
        // The letter must open the menu and never be typed, so the answer stays empty.
        QCOMPARE(edit("editAnswer")->text(), QString());
        // Escape closes the popup so no open menu is left behind when cleanup closes the window.
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
    }

    void optionVOpensTheViewer() {
        open("vocab-basic");
        QTest::keyClick(edit("editAnswer"), Qt::Key_V, Qt::AltModifier);
        // Alt is Option on macOS, so this is the Option+V shortcut the table lists for Show
        // Vocabulary.
        QVERIFY(QTest::qWaitForWindowExposed(winShowVocab::instance()));
    }

    void quitEndsTheProgramWithoutAQuestion() {
        open("vocab-basic");
        // The trigger is queued so it runs inside exec(). Calling it before exec() starts would
        // end no loop, because QCoreApplication::exit does nothing when no loop runs.
        QTimer::singleShot(0, menuItem("FileQuit"), &QAction::trigger);
        // A return of 0 means Quit ended the loop by itself. A confirmation dialog would wait
        // until the 5 s timer ended everything with 1.
        QCOMPARE(runEventLoop(), 0);
    }

    void closingTheMainWindowEndsTheProgramEvenWithTheViewerOpen() {
        open("vocab-basic");
        openViewer();
        // Closing the main window while the viewer is still shown must still end the loop with 0.
        QTimer::singleShot(0, m_window.data(), &QWidget::close);
        QCOMPARE(runEventLoop(), 0);
    }

    void aboutBoxShowsNameAndVersion() {
        open("vocab-basic");
        QString message;
        QString explanation;
        bool modal = false;
        // The call is queued before the trigger. The About box runs its own modal loop, in which
        // this call fires, reads the box and accepts it. If no modal QMessageBox is active, it
        // returns and message stays empty, which fails the comparison below.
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
        // isModal was read while the box was shown; activeModalWidget found it, which requires it
        // to be modal.
        QVERIFY(modal);
        // The drill question is unchanged, so showing About did not disturb the exercise.
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));
    }

    // The package and the build carry the project's version; About writes the same numbers.
    void aboutVersionIsTheProjectVersion() {
        QStringList numbers;
        // Each dotted part goes through toInt, which drops leading zeros. For example, the parts
        // "00" and "04" become "0" and "4" before they are joined.
        for (const QString& part : QString::fromLatin1(Quendril::kVersion).split(u'.'))
            numbers << QString::number(part.toInt());
        QCOMPARE(numbers.join(u'.'), qs(QUENDRIL_PROJECT_VERSION));
    }

    void editMenuActsOnTheFocusedField() {
        open("vocab-basic");
        QLineEdit* answer = edit("editAnswer");
        answer->setFocus();
        // keyClicks types the word one key at a time, so the field's undo history records the
        // typing.
        QTest::keyClicks(answer, qs("kalat"));
        menuItem("EditSelectAll")->trigger();
        QCOMPARE(answer->selectedText(), qs("kalat"));
        // Cut empties the field and leaves "kalat" on the clipboard for the two pastes below.
        menuItem("EditCut")->trigger();
        QCOMPARE(answer->text(), QString());
        menuItem("EditPaste")->trigger();
        menuItem("EditPaste")->trigger();
        QCOMPARE(answer->text(), qs("kalatkalat"));
        // QLineEdit undoes the last edit, which is the second paste, so "kalatkalat" goes back to
        // "kalat".
        menuItem("EditUndo")->trigger();
        QCOMPARE(answer->text(), qs("kalat"));
        menuItem("EditSelectAll")->trigger();
        // Delete removes the selection without touching the clipboard; the clipboard still holds
        // "kalat" from the cut.
        menuItem("EditClear")->trigger();
        QCOMPARE(answer->text(), QString());

        QLineEdit* question = edit("editQuestion");
        question->setFocus();
        menuItem("EditSelectAll")->trigger();
        // Copy works on the read-only question. The cut that follows leaves the text in place, but
        // the clipboard already holds it from Copy.
        menuItem("EditCopy")->trigger();
        menuItem("EditCut")->trigger();
        QCOMPARE(question->text(), qs("he sees the tower")); // a read-only field is not cut
        answer->setFocus();
        // Pasting into the answer proves the copy from the read-only field reached the clipboard.
        menuItem("EditPaste")->trigger();
        QCOMPARE(answer->text(), qs("he sees the tower"));
    }

    void checkVocabularyListsEveryProblemInAWindowOfItsOwn() {
        open("check-mistakes");
        menuItem("menuCheckVocabulary")->trigger();
        // openWindow looks the window up by object name; a null result fails the next check.
        auto* problems = openWindow<QWidget>("problemsWindow");
        QVERIFY(problems);
        QVERIFY(QTest::qWaitForWindowExposed(problems));
        QVERIFY(problems->isWindow());
        auto* list = child<QTreeWidget>(problems, "problemsList");
        // The check-mistakes fixture yields 13 problems, one top-level row each.
        QCOMPARE(list->topLevelItemCount(), 13);
        const QTreeWidgetItem* first = list->topLevelItem(0);
        QCOMPARE(first->text(0), qs("nouns.txt"));
        QCOMPARE(first->text(1), qs("4"));
        QCOMPARE(first->text(2), qs("error"));
        QVERIFY(first->text(3).startsWith(qs("a noun line needs 7 fields")));
        QVERIFY(first->text(4).startsWith(qs("doma \u2192 domas")));
        // Every message whole, the longest among them; the line's text takes what is left.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QString message = list->topLevelItem(row)->text(3);
            // Column 3 must be at least as wide as every message's pixel advance, so no message is
            // cut off. The failure message shows which message did not fit.
            QVERIFY2(list->header()->sectionSize(3) >=
                         list->fontMetrics().horizontalAdvance(message),
                     qPrintable(message));
        }

        // Open, it follows the next load; asked again, it is the same window.
        for (const char* name : {"nouns.txt", "verbs.txt"})
            std::filesystem::copy_file(kFixtures / "vocab-verbs-only" / name,
                                       m_folder->path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        // Reload rereads the folder now holding the verbs-only files. The problems window, still
        // open, must refresh to zero rows.
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 0);
        menuItem("menuCheckVocabulary")->trigger();
        // Triggering the item again must reuse the open window rather than add a second one.
        QCOMPARE(openWindows<QWidget>("problemsWindow").size(), 1);
    }

    void makeOwnVocabularyFillsInTheLearnersFolderAndDrillsIt() {
        open("vocab-basic");
        quendril::test::TempFolder home;
        // Deep enough that the message must be made wider to show it on one line.
        const std::filesystem::path learner = home.path() /
                                              "a-home-folder-far-down-a-tree-of-folders" /
                                              ".local" / "share" / "quendril";
        std::filesystem::create_directories(learner);
        // A tab-separated noun line with 7 fields, the count the checker above demands of noun
        // lines.
        const std::string mine = "mina	minas	minan	minam	minad	minae	my word\n";
        // Binary mode writes the "\n" as it is, so the byte comparison below matches on every
        // platform.
        std::ofstream(learner / "nouns.txt", std::ios::binary) << mine;
        // Makes the application folder the sample's source and the deep learner folder the target.
        m_window->setOwnVocabularyFolders(quendril::applicationFolder(), learner);
        auto desktop = std::make_unique<FakeDesktop>();
        // The raw pointer is kept before ownership moves to the window, so the test can read what
        // it was asked to open.
        FakeDesktop* seen = desktop.get();
        m_window->setDesktopServices(std::move(desktop));

        menuItem("menuMakeOwnVocabulary")->trigger();
        // The learner's existing nouns.txt must survive byte for byte; only the missing verbs.txt
        // is copied in.
        QCOMPARE(fileContents(learner / "nouns.txt"), mine); // never written over
        QVERIFY(std::filesystem::is_regular_file(learner / "verbs.txt"));
        QCOMPARE(m_window->drill().folder(), learner);
        // The drill now reads the learner folder, whose nouns.txt holds exactly the one line
        // written above.
        QCOMPARE(m_window->drill().listNouns.size(), std::size_t{1});
        // The folder is handed to the desktop services once, as a local-file URL.
        QCOMPARE(seen->opened,
                 QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(learner.string()))});
        auto* message = m_window->findChild<QMessageBox*>(qs("ownVocabularyMessage"));
        QVERIFY(message);
        QVERIFY(message->informativeText().contains(qs("Copied the sample's verbs.txt")));
        QVERIFY(message->informativeText().contains(qs("Left your nouns.txt as it was.")));
        // The folder is named, in text that can be selected to copy it.
        const QString folder = QString::fromStdString(learner.string());
        QVERIFY(message->informativeText().endsWith(qs("Folder: ") + folder));
        QVERIFY(!message->informativeText().contains(qs("No file manager")));
        QVERIFY(message->informativeText().contains(
            qs("Tools > Edit Vocabulary... or in any text editor")));
        // The folder's line fits on one line of the message.
        for (const QLabel* label : message->findChildren<QLabel*>()) {
            // QTRY waits for layout to finish; the label showing the informative text must grow to
            // fit the folder line in full. The failure message reports both widths and the
            // screen's width.
            if (label->text() == message->informativeText())
                QTRY_VERIFY2(label->width() >=
                                 label->fontMetrics().horizontalAdvance(qs("Folder: ") + folder),
                             qPrintable(qs("%1 < %2 on a screen %3 wide")
                                            .arg(label->width())
                                            .arg(label->fontMetrics().horizontalAdvance(
                                                qs("Folder: ") + folder))
                                            .arg(label->screen()->availableGeometry().width())));
        }
        // At least one label that contains the folder path must be selectable by mouse.
        bool selectable = false;
        for (const QLabel* label : message->findChildren<QLabel*>())
            selectable = selectable || (label->text().contains(folder) &&
                                        label->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(selectable);
        QVERIFY(exerciseButtonsEnabled());
        // The status bar's tooltip names the new folder, whose last part is quendril.
        QVERIFY(child<QLabel>(m_window, "statusFolder")->toolTip().endsWith(qs("/quendril")));
    }

    void makeOwnVocabularySaysSoWhenNoFileManagerOpensTheFolder() {
        open("vocab-basic");
        quendril::test::TempFolder home;
        const std::filesystem::path learner = home.path() / "quendril";
        // The learner folder is not created beforehand here; the item must produce the message
        // even so.
        m_window->setOwnVocabularyFolders(quendril::applicationFolder(), learner);
        auto desktop = std::make_unique<FakeDesktop>();
        // With opens false, opening the folder reports failure, so the message must tell the
        // learner to open it themselves.
        desktop->opens = false;
        m_window->setDesktopServices(std::move(desktop));
        menuItem("menuMakeOwnVocabulary")->trigger();
        auto* message = m_window->findChild<QMessageBox*>(qs("ownVocabularyMessage"));
        QVERIFY(message);
        QVERIFY(message->informativeText().endsWith(
            qs("No file manager could open the folder; open it yourself:\n\nFolder: ") +
            QString::fromStdString(learner.string())));
    }

    // The main window's other windows go with it, as the program's end would take them.
    void otherWindowsGoWithTheMainWindow() {
        open("vocab-basic");
        QList<QPointer<QWidget>> opened;
        const std::pair<const char*, const char*> windows[] = {
            {"menuShowVocabulary", "winShowVocab"},
            {"menuCheckVocabulary", "problemsWindow"},
            {"menuSessionStatistics", "statisticsWindow"},
            {"menuEditVocabulary", "vocabularyEditor"}};
        for (const auto& [item, name] : windows) {
            menuItem(item)->trigger();
            // The QPointer list records each window; the failure message names the window that did
            // not open.
            opened << openWindow<QWidget>(name);
            QVERIFY2(opened.back(), name);
        }
        // Deleting the main window must destroy every secondary window, which the null pointers
        // then show.
        delete m_window;
        for (const QPointer<QWidget>& window : opened)
            QVERIFY(window.isNull());
    }

    // A window's frame is kept on the screen once it is known: one placed with a frame smaller
    // than the window manager's (19 px of title bar it did not know of) is moved up.
    void aFrameIsKeptWithinTheScreen_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("kept");
        const QRect screen(0, 0, 1280, 800);
        // Worked rows: the frame 239,80 with height 739 ends at 819, 19 px below 800, so it moves
        // up to 61. A frame at x 1000 with width 400 ends at 1400, so it moves left to 880.
        QTest::newRow("fits") << QRect(100, 100, 400, 300) << screen << QSize(200, 200)
                              << QRect(100, 100, 400, 300);
        QTest::newRow("19 px past the bottom")
            << QRect(239, 80, 1041, 739) << screen << QSize(873, 590) << QRect(239, 61, 1041, 739);
        QTest::newRow("past the right")
            << QRect(1000, 0, 400, 300) << screen << QSize(200, 200) << QRect(880, 0, 400, 300);
        // A frame 900 tall that may shrink to 500 becomes the screen's 800 at top 0. With a least
        // height of 1000 it stays 1000 tall, from the top edge.
        QTest::newRow("taller than the screen")
            << QRect(0, 50, 600, 900) << screen << QSize(200, 500) << QRect(0, 0, 600, 800);
        QTest::newRow("cannot be made small enough")
            << QRect(10, 50, 600, 900) << screen << QSize(200, 1000) << QRect(10, 0, 600, 1000);
        // The room starts at y 30, below a panel, so a frame at y 0 moves down to 30.
        QTest::newRow("below a panel") << QRect(0, 0, 400, 300) << QRect(0, 30, 1280, 770)
                                       << QSize(200, 200) << QRect(0, 30, 400, 300);
    }
    void aFrameIsKeptWithinTheScreen() {
        QFETCH(QRect, frame);
        QFETCH(QRect, room);
        QFETCH(QSize, least);
        QFETCH(QRect, kept);
        QCOMPARE(keptWithin(frame, room, least), kept);
    }

    // Each of the main window's other windows opens on the screen, beside the main window where
    // there is room and over it where there is none, wherever the main window stands.
    void otherWindowsOpenWithinTheScreen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("vocabulary") << qs("menuShowVocabulary") << qs("winShowVocab");
        QTest::newRow("check") << qs("menuCheckVocabulary") << qs("problemsWindow");
        QTest::newRow("statistics") << qs("menuSessionStatistics") << qs("statisticsWindow");
        QTest::newRow("editor") << qs("menuEditVocabulary") << qs("vocabularyEditor");
    }

    void otherWindowsOpenWithinTheScreen() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        open("vocab-basic");
        const QRect screen = m_window->screen()->availableGeometry();
        // The three places are the top-left corner, the place where the main frame ends at the
        // bottom-right corner, and the centre. Together they leave room on every side in turn.
        const QPoint places[] = {screen.topLeft(),
                                 screen.bottomRight() - QPoint(m_window->frameGeometry().width(),
                                                               m_window->frameGeometry().height()),
                                 screen.center()};
        for (const QPoint place : places) {
            m_window->move(place);
            // move() is asynchronous under some window managers, so the test waits until the frame
            // really stands at the place.
            QTRY_COMPARE(m_window->frameGeometry().topLeft(), place);
            // The singleton's item lookup takes the fetched QString directly, unlike menuItem.
            menuQuendril::instance()->item(item)->trigger();
            QWidget* opened = openWindow<QWidget>(qPrintable(window));
            QVERIFY(opened);
            QVERIFY(QTest::qWaitForWindowExposed(opened));
            // On the screen; only a window that cannot be made as small as the screen reaches
            // past its right or bottom edge, from the opposite edge.
            const QRect frame = opened->frameGeometry();
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5")
                                      .arg(window)
                                      .arg(frame.x())
                                      .arg(frame.y())
                                      .arg(frame.width())
                                      .arg(frame.height());
            // The frame may never start left of or above the available area.
            QVERIFY2(frame.left() >= screen.left() && frame.top() >= screen.top(),
                     qPrintable(where));
            // Passing the right edge is allowed only for a window whose minimum width exceeds the
            // screen, and only when it starts at the left edge; the bottom edge follows the same
            // rule.
            QVERIFY2(frame.right() <= screen.right() ||
                         (frame.left() == screen.left() &&
                          opened->minimumSizeHint().width() > screen.width()),
                     qPrintable(where));
            QVERIFY2(frame.bottom() <= screen.bottom() ||
                         (frame.top() == screen.top() &&
                          opened->minimumSizeHint().height() > screen.height()),
                     qPrintable(where));
            opened->close();
            // Runs pending deferred deletions, so a window closed here is gone before the next
            // place triggers the item again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void openVocabularyFolderLoadsTheChosenFolderAsReloadDoes() {
        open("vocab-basic");
        auto desktop = std::make_unique<FakeDesktop>();
        FakeDesktop* chooser = desktop.get();
        m_window->setDesktopServices(std::move(desktop));

        // The chooser has no folder set yet, so the dialog counts as cancelled. It records the
        // folder it started in, the current fixture folder.
        menuItem("menuOpenVocabularyFolder")->trigger(); // cancelled: nothing changes
        QCOMPARE(chooser->starts, QStringList{QString::fromStdString(m_folder->path().string())});
        QCOMPARE(edit("editQuestion")->text(), qs("he sees the tower"));

        const std::filesystem::path other = kFixtures / "vocab-prepositions-only";
        // Setting a folder makes the next trigger return it as the chosen folder.
        chooser->folder = QString::fromStdString(other.string());
        menuItem("menuOpenVocabularyFolder")->trigger();
        QCOMPARE(m_window->drill().folder(), other);
        // Loading the chosen folder clears the question, the same state Reload leaves.
        QCOMPARE(edit("editQuestion")->text(), QString()); // as after Reload
        QVERIFY(exerciseButtonsEnabled());
        // The prepositions-only fixture puts its lines in listVerbs, and each must be recognised
        // as a preposition.
        for (std::string_view line : m_window->drill().listVerbs)
            QVERIFY(m_window->drill().IsPreposition(line));
        QVERIFY(child<QLabel>(m_window, "statusFolder")
                    ->toolTip()
                    .endsWith(qs("vocab-prepositions-only")));
    }

    void menuShortcutsWorkWithTheViewerInFront() {
        open("vocab-basic");
        winShowVocab* viewer = openViewer();
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        // The spy counts triggers of the main window's item while the viewer has focus.
        QSignalSpy shown(menuItem("menuShowVocabulary"), &QAction::triggered);
        // Alt+V pressed in the viewer must reach the main menu's item exactly once.
        QTest::keyClick(viewer, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(shown.size(), 1);
        // Ctrl+Q is queued into the event loop and sent to the viewer; the loop must end with 0,
        // as a quit from the main window would.
        QTimer::singleShot(0, viewer,
                           [viewer] { QTest::keyClick(viewer, Qt::Key_Q, Qt::ControlModifier); });
        QCOMPARE(runEventLoop(), 0);
    }
};

int runMenuBarTests(int argc, char* argv[]) {
    MenuBarTest test;
    // qExec runs every test slot of the class with the given arguments and returns non-zero when
    // any test fails.
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "menubar_test.moc"
