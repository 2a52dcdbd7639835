// The vocabulary editor, driven by the keyboard as a learner drives it: the tables and their marks,
// editing, undo, rows copied and pasted, saving (one line's bytes changed, nothing written without
// an edit), the sample left alone, a file changed on disk, closing with unsaved edits, and the
// bytes no editor should lose.
#include "editorquestions.h"
#include "platform/filewriter.h"
#include "problemlistmodel.h"
#include "statusline.h"
#include "support/smallfilesystem.h"
#include "support/utf16.h"
#include "vocabularyeditor.h"
#include "vocabularytablemodel.h"
#include "vocabularytableview.h"
#include "windowtest.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QListView>
#include <QStatusBar>
#include <QTabWidget>

#include <cerrno>
#include <deque>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quendril::test {

namespace {

using namespace std::string_literals;

// Answers the next message box with the button of that text, once it is shown: a timer looks for
// a visible one every few milliseconds from the event loop that shows it, without a loop of its
// own, for at most 30 s (a slow machine under sanitizers is slow).
void answerNextMessage(const QString& button, QString* text = nullptr) {
    auto* watch = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, [watch, clock, button, text] {
        QMessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QMessageBox*>(window); shown && shown->isVisible())
                box = shown;
        }
        if (!box) {
            if (clock->elapsed() > 30'000)
                qFatal("no message box showed");
            return;
        }
        watch->stop();
        watch->deleteLater();
        delete clock;
        if (text)
            *text = box->text();
        for (QAbstractButton* each : box->buttons()) {
            if (each->text().remove(u'&') == button) {
                each->click();
                return;
            }
        }
        qFatal("the message box has no button %s", qPrintable(button));
    });
    watch->start();
}

// Answers the editor's questions as the test says beforehand, and keeps what it was told.
class ScriptedQuestions final : public EditorQuestions {
public:
    std::deque<ChangedOnDisk> changed;
    std::deque<UnsavedEdits> unsaved;
    QStringList failures; // "name: reason (path)"
    int asked = 0;

    ChangedOnDisk changedOnDisk(QWidget&, const QString&) override {
        ++asked;
        return next(changed, ChangedOnDisk::Cancel);
    }
    UnsavedEdits unsavedEdits(QWidget&) override {
        ++asked;
        return next(unsaved, UnsavedEdits::Cancel);
    }
    void saveFailed(QWidget&, const QString& name, const QString& reason,
                    const QString& path) override {
        failures << qs("%1: %2 (%3)").arg(name, reason, path);
    }

private:
    template <typename Answer>
    static Answer next(std::deque<Answer>& answers, Answer otherwise) {
        if (answers.empty())
            return otherwise;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct FileState {
    ino_t inode = 0;
    std::int64_t modified = 0;
    std::string bytes;
    friend bool operator==(const FileState&, const FileState&) = default;
};

FileState stateOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return {};
    return {status.st_ino,
            std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
            fileContents(file)};
}

// The names of the files in a folder, sorted.
QStringList filesIn(const std::filesystem::path& folder) {
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

std::string utf16(const char16_t* units) {
    return utf16Bytes(units, ByteOrder::LittleEndian);
}

} // namespace

class EditorTest final : public WindowTest {
    Q_OBJECT

    VocabularyEditor* openEditor() {
        menuItem("menuEditVocabulary")->trigger();
        auto* editor = openWindow<VocabularyEditor>("vocabularyEditor");
        if (!editor || !QTest::qWaitForWindowExposed(editor))
            qFatal("the editor did not show");
        editor->activateWindow();
        if (!QTest::qWaitForWindowActive(editor))
            qFatal("the editor did not come to the front");
        return editor;
    }
    static QWidget* page(VocabularyEditor* editor, const char* name) {
        return child<QWidget>(editor, name);
    }
    static VocabularyTableView* table(VocabularyEditor* editor, const char* page = "pageNouns") {
        return child<VocabularyTableView>(EditorTest::page(editor, page), "table");
    }
    static VocabularyTableModel* model(VocabularyEditor* editor, const char* page = "pageNouns") {
        return qobject_cast<VocabularyTableModel*>(table(editor, page)->model());
    }
    // The cell editor open in the table (one closed before may linger hidden until deleted).
    static QLineEdit* openField(VocabularyTableView* table) {
        for (auto* field : table->viewport()->findChildren<QLineEdit*>()) {
            if (field->isVisible())
                return field;
        }
        return nullptr;
    }
    // Types `text` into a cell as the learner does: F2, everything selected, the text, Return.
    static void typeInto(VocabularyTableView* table, int row, int column, const QString& text) {
        // A message box answered before leaves no window in front.
        table->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table->window()));
        table->setFocus();
        table->goToRow(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        auto* field = openField(table);
        QVERIFY(field);
        QVERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        field->insert(text); // key clicks carry ASCII alone
        QTest::keyClick(field, Qt::Key_Return);
        // The table takes what was typed once the events queued by Return are handled, and then
        // lets the editor go.
        QTRY_VERIFY(!table->editing());
    }
    // The check runs once the edits queued so far are handled.
    static void waitForCheck(VocabularyTableModel* model) { QTRY_VERIFY(!model->checkPending()); }
    std::filesystem::path nouns() const { return m_folder->path() / "nouns.txt"; }

    std::unique_ptr<TempFolder> m_learner;

private slots:
    void cleanup() {
        // What a test left unsaved is thrown away here, without the question that closing with
        // edits asks (closingWithUnsavedEditsAsks answers it): no answer waits to outlive the test.
        for (auto* editor : openWindows<VocabularyEditor>()) {
            for (const char* name : {"pageNouns", "pageVerbs"}) {
                table(editor, name)->finishEditing();
                model(editor, name)->undoStack().setClean();
            }
            QVERIFY(!editor->modified());
            QVERIFY(editor->close());
        }
        closeWindow();
        m_learner.reset();
    }

    void showsBothFilesAsTablesWithTheViewersNames_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("nouns") << qs("pageNouns") << qs("Nouns")
                               << QStringList{qs("Nominative"), qs("Genitive"), qs("Dative"),
                                              qs("Accusative"), qs("Ablative"), qs("Locative"),
                                              qs("English")};
        QTest::newRow("verbs") << qs("pageVerbs") << qs("Verbs and Prepositions")
                               << QStringList{qs("Kind"),        qs("Infinitive"), qs("I"),
                                              qs("you (Sing.)"), qs("he"),         qs("we"),
                                              qs("you (Pl.)"),   qs("they"),       qs("Case"),
                                              qs("English")};
    }

    void showsBothFilesAsTablesWithTheViewersNames() {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        QFETCH(QStringList, columns);
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        QCOMPARE(editor->windowTitle().remove(qs("[*]")), qs("Edit Vocabulary"));
        auto* tabs = child<QTabWidget>(editor, "tabs");
        QWidget* shown = child<QWidget>(editor, qPrintable(page));
        QCOMPARE(tabs->tabText(tabs->indexOf(shown)), tab);
        const QAbstractItemModel* rows = child<VocabularyTableView>(shown, "table")->model();
        QStringList headers;
        for (int column = 0; column < rows->columnCount(); ++column)
            headers << rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, columns);
        // Every line has its row, numbered as the check numbers lines; a comment is one greyed
        // cell across the row.
        QCOMPARE(rows->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), qs("1"));
        QVERIFY(rows->index(0, 0).data().toString().startsWith(u'\''));
        QVERIFY(rows->index(0, 0).data(VocabularyTableModel::kWholeRowRole).toBool());
        QCOMPARE(rows->index(0, 0).data(Qt::ForegroundRole).value<QBrush>(),
                 QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
        QTRY_VERIFY(child<VocabularyTableView>(shown, "table")->columnSpan(0, 0) ==
                    rows->columnCount());
    }

    void verbRowsShowTheirKindAndCaseAndPrepositionsHaveNoPersons() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        const VocabularyTableModel* verbs = model(editor, "pageVerbs");
        // Line 2: kalon ... 4 see(s); line 3: pelu 5 in front of.
        QCOMPARE(verbs->index(1, 0).data().toString(), qs("Verb"));
        QCOMPARE(verbs->index(1, 1).data().toString(), qs("kalon"));
        QCOMPARE(verbs->index(1, 8).data().toString(), qs("Accusative"));
        QCOMPARE(verbs->index(2, 0).data().toString(), qs("Preposition"));
        QCOMPARE(verbs->index(2, 1).data().toString(), qs("pelu"));
        QCOMPARE(verbs->index(2, 8).data().toString(), qs("Ablative"));
        QCOMPARE(verbs->index(2, 9).data().toString(), qs("in front of"));
        QVERIFY(!(verbs->index(2, 3).flags() & Qt::ItemIsEnabled));
        QVERIFY(verbs->index(1, 3).flags() & Qt::ItemIsEditable);
    }

    // A row with a problem is marked in its header by a word and an icon, says why in its tooltip
    // and in the list under the table, which goes to it; a line typed with blanks says so.
    void marksEachRowWithAProblemAsItIsTyped() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        VocabularyTableModel* rows = model(editor);
        auto* problems = child<QAbstractItemView>(page(editor, "pageNouns"), "problems");
        const int before = problems->model()->rowCount();
        typeInto(table(editor), 3, 6, QString()); // doma's English, emptied
        waitForCheck(rows);
        QCOMPARE(rows->headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), qs("4 error"));
        QVERIFY(!rows->headerData(3, Qt::Vertical, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(rows->index(3, 3).data(Qt::ToolTipRole).toString(),
                 qs("error: the English field (field 7) is empty"));
        QCOMPARE(problems->model()->rowCount(), before + 1);

        QApplication::clipboard()->setText(qs("kela kelas kelan kelam kelad kelae the star\n"));
        table(editor)->goToRow(0);
        editor->editItem(qs("EditPaste"));
        waitForCheck(rows);
        QCOMPARE(rows->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), qs("2 error"));
        QVERIFY(rows->messages(1).contains(qs("blanks where tabs may belong")));
        // In the line edited whole, Tab types the tab that separates fields.
        table(editor)->goToRow(1, 0);
        QTest::keyClick(table(editor), Qt::Key_F2);
        auto* whole = openField(table(editor));
        QVERIFY(whole && whole->hasFocus());
        whole->clear();
        const QStringList forms{qs("kela"),  qs("kelas"), qs("kelan"),   qs("kelam"),
                                qs("kelad"), qs("kelae"), qs("the star")};
        for (const QString& form : forms) {
            if (form != forms.front())
                QTest::keyClick(whole, Qt::Key_Tab);
            whole->insert(form);
        }
        QVERIFY(whole->hasFocus());
        QTest::keyClick(whole, Qt::Key_Return);
        QTRY_VERIFY(!table(editor)->editing());
        waitForCheck(rows);
        QCOMPARE(rows->lineText(1), forms.join(u'\t'));
        QVERIFY(!rows->wholeRow(1));
        QVERIFY(rows->messages(1).isEmpty());
        QApplication::clipboard()->setText(qs("kela kelas\n"));
        editor->editItem(qs("EditPaste"));
        waitForCheck(rows);

        const int second = problems->model()->rowCount() > 1 ? 1 : 0;
        problems->setFocus();
        problems->setCurrentIndex(problems->model()->index(second, 0));
        QTest::keyClick(problems, Qt::Key_Return);
        QCOMPARE(table(editor)->currentIndex().row(),
                 qobject_cast<ProblemListModel*>(problems->model())->tableRow(second));
        QVERIFY(table(editor)->hasFocus());

        // A file with errors is saved as it is, and the status bar says so.
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor->statusBar()->currentMessage(),
                 qs("Saved. Press Reload to drill the new words. nouns.txt has %1 lines with "
                    "errors, saved as they are.")
                     .arg(rows->document().linesWithErrors()));
        QVERIFY(rows->document().linesWithErrors() > 1);
    }

    // Saving writes exactly the edited line's bytes, in the file's own UTF-16 and CR LF; no edit
    // writes nothing; undone edits give back the bytes read.
    // A letter beyond the Basic Multilingual Plane is written as its surrogate pair, and read
    // back as the one letter.
    void savesTheEditedLineAndNoOtherByte_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes"); // in UTF-16, little-endian
        QTest::newRow("accented") << qs("p\u00fdra") << QByteArray("p\0\xFD\0r\0a\0", 8);
        QTest::newRow("beyond the plane") << qs("a\U0001F600b")
                                          << QByteArray("a\0\x3D\xD8\x00\xDE"
                                                        "b\0",
                                                        8);
    }
    void savesTheEditedLineAndNoOtherByte() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        open("vocab-basic");
        const FileState read = stateOf(nouns());
        VocabularyEditor* editor = openEditor();

        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(stateOf(nouns()), read);

        typeInto(table(editor), 2, 0, typed);
        QVERIFY(editor->modified());
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor->modified());
        std::string expected = read.bytes;
        const std::string pira = utf16(u"pira\tpiras");
        const std::size_t at = expected.find(pira);
        QVERIFY(at != std::string::npos);
        expected.replace(at, 8, bytes.toStdString());
        QCOMPARE(fileContents(nouns()), expected);
        QCOMPARE(editor->statusBar()->currentMessage(),
                 qs("Saved. Press Reload to drill the new words."));
        // A save does not reload: the drill still has the words it had, until Reload.
        QVERIFY(m_window->drill().listNouns[0].starts_with("pira"));
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QVERIFY(m_window->drill().listNouns[0].starts_with(typed.toStdString() + "\tpiras"));

        const FileState saved = stateOf(nouns());
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(stateOf(nouns()), saved);

        QTest::keyClick(table(editor), Qt::Key_Z, Qt::ControlModifier); // Undo
        QVERIFY(editor->modified());
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fileContents(nouns()), read.bytes);
    }

    // Bytes that are no text, a NUL and a very long line open, show as symbols and, left as they
    // are, are written back as they were.
    void keepsInvalidBytesNulAndLongLinesUnedited() {
        open("vocab-basic");
        const std::string longEnglish(100'000, 'e');
        const std::string bytes = std::string("pira\tpi\xFF") +
                                  "ras\tpiran\tpiram\tpirad\tpirae\tthe tower\n" +
                                  "do\0ma\tdomas\tdoman\tdomam\tdomad\tdomae\thouse\n"s +
                                  "lo\tlos\tlon\tlom\tlod\tloe\t" + longEnglish + "\n" +
                                  "urba\turbas\turban\turbam\turbad\turbae\tthe city\n";
        {
            std::ofstream out(nouns(), std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        VocabularyEditor* editor = openEditor();
        const VocabularyTableModel* rows = model(editor);
        QCOMPARE(rows->index(0, 1).data().toString(), qs("pi\uFFFDras"));
        QCOMPARE(rows->index(1, 0).data().toString(), qs("do\u2400ma"));
        QCOMPARE(rows->index(2, 6).data().toString().size(), 100'000);
        // Opened and left as they were, the NUL and the long field are no edit.
        for (const auto& [row, column] : {std::pair{1, 0}, std::pair{2, 6}}) {
            table(editor)->setFocus();
            table(editor)->goToRow(row, column);
            QTest::keyClick(table(editor), Qt::Key_F2);
            auto* field = openField(table(editor));
            QVERIFY(field && field->hasFocus());
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_VERIFY(!table(editor)->editing());
        }
        QVERIFY(!editor->modified());
        typeInto(table(editor), 3, 6, qs("the town"));
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        std::string expected = bytes;
        expected.replace(expected.find("the city"), 8, "the town");
        QCOMPARE(fileContents(nouns()), expected);
    }

    void keyboardAddsMovesDeletesAndRedoesRows() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        VocabularyTableModel* rows = model(editor);
        VocabularyTableView* view = table(editor);
        const int count = rows->rowCount();
        view->setFocus();
        view->goToRow(2);
        QTest::keyClick(view, Qt::Key_Insert);
        QCOMPARE(rows->rowCount(), count + 1);
        QCOMPARE(view->currentIndex().row(), 3);
        QCOMPARE(rows->lineText(3), qs("\t\t\t\t\t\t"));
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(rows->lineText(2), qs("\t\t\t\t\t\t"));
        QVERIFY(rows->lineText(3).startsWith(qs("pira\t")));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(rows->rowCount(), count);
        QVERIFY(rows->lineText(2).startsWith(qs("pira\t")));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows->rowCount(), count + 1);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rows->rowCount(), count);
        // Rows copied go as the file's lines; pasted, they come back as new rows.
        view->selectionModel()->select(rows->index(2, 0), QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        editor->editItem(qs("EditCopy"));
        QCOMPARE(QApplication::clipboard()->text(), rows->lineText(2) + u'\n');
        editor->editItem(qs("EditPaste"));
        QCOMPARE(rows->rowCount(), count + 1);
        QCOMPARE(rows->lineText(3), rows->lineText(2));
    }

    // A new verb typed from the keyboard alone, Tab between its fields as in a spreadsheet: every
    // field lands in its own cell, and nothing typed is lost.
    void tabMovesFromCellToCellAndKeepsWhatWasTyped() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        child<QTabWidget>(editor, "tabs")->setCurrentIndex(1);
        VocabularyTableModel* rows = model(editor, "pageVerbs");
        VocabularyTableView* view = table(editor, "pageVerbs");
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Insert);
        const int row = view->currentIndex().row();
        const auto type = [](const QString& keys) {
            for (const QChar key : keys)
                QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        };
        const QStringList forms{qs("bakon"),  qs("bako"),   qs("bakas"), qs("bakat"),
                                qs("bakome"), qs("bakete"), qs("bakont")};
        // The Kind column first: Tab from it to the Infinitive.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const QString& form : forms) {
            type(form);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!view->editing());
        QVERIFY2(rows->lineText(row).startsWith(forms.join(u'\t') + u'\t'),
                 qPrintable(rows->lineText(row)));
        QCOMPARE(view->currentIndex().row(), row);

        // Shift+Tab goes back a cell; F6 goes to the problems and back to the table.
        const int column = view->currentIndex().column();
        QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(view->currentIndex().column(), column - 1);
        QTest::keyClick(view, Qt::Key_F6);
        QVERIFY(child<QListView>(page(editor, "pageVerbs"), "problems")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(view->hasFocus());
    }

    // Undo and Redo can be pressed only when there is something to undo or redo, and an undo
    // takes back what the status line said of the saved files.
    void undoAndRedoOnlyWhenThereIsSomethingToUndo() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        QAction* undo = child<QAction>(editor, "editorUndo");
        QAction* redo = child<QAction>(editor, "editorRedo");
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        typeInto(table(editor), 2, 0, qs("pyra"));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(editor->statusBar()->currentMessage().startsWith(qs("Saved.")));
        QTest::keyClick(table(editor), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(editor->statusBar()->currentMessage().isEmpty(),
                 qPrintable(editor->statusBar()->currentMessage()));
        QVERIFY(editor->modified());
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QVERIFY(model(editor)->lineText(2).startsWith(qs("pira\t")));
        // The other file has its own undo.
        QTest::keyClick(table(editor), Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    // Ctrl+Tab and its kin change the file shown from anywhere in the window, the cell being
    // edited too, round from the last to the first.
    void theKeyboardChangesTheFileShown_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("editing");
        QTest::newRow("Ctrl+Tab") << (Qt::CTRL | Qt::Key_Tab) << false;
        QTest::newRow("Ctrl+Tab in a cell") << (Qt::CTRL | Qt::Key_Tab) << true;
        QTest::newRow("Ctrl+Shift+Tab") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) << false;
        QTest::newRow("Ctrl+Page Down") << (Qt::CTRL | Qt::Key_PageDown) << false;
        QTest::newRow("Ctrl+Page Up in a cell") << (Qt::CTRL | Qt::Key_PageUp) << true;
    }
    void theKeyboardChangesTheFileShown() {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, editing);
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        auto* tabs = child<QTabWidget>(editor, "tabs");
        VocabularyTableView* view = table(editor);
        view->setFocus();
        view->goToRow(2, 0);
        if (editing) {
            QTest::keyClick(view, Qt::Key_F2);
            QVERIFY(openField(view));
        }
        for (const int shown : {1, 0}) {
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            QCOMPARE(tabs->currentIndex(), shown);
            QVERIFY(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        }
        QVERIFY(!editor->modified());
    }

    // What is typed in a cell lands in its own line whatever comes next: rows moved, a save, a
    // cut; a line break in it would cut the line in two on disk, and becomes a blank.
    void anOpenCellIsTakenIntoItsOwnLine() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        VocabularyTableModel* rows = model(editor);
        VocabularyTableView* view = table(editor);
        const QString doma = rows->lineText(3);
        view->setFocus();
        view->goToRow(2, 0);
        QTest::keyClick(view, Qt::Key_F2);
        auto* field = openField(view);
        QVERIFY(field && field->hasFocus());
        field->selectAll();
        field->insert(qs("pyra"));
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(rows->lineText(3).startsWith(qs("pyra\t")));
        QCOMPARE(rows->lineText(2), doma);

        view->goToRow(2, 6);
        QTest::keyClick(view, Qt::Key_F2);
        field = openField(view);
        QVERIFY(field && field->isVisible());
        field->selectAll();
        field->insert(qs("the home"));
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor->modified());
        QVERIFY(fileContents(nouns()).find(utf16(u"domae\tthe home")) != std::string::npos);

        QVERIFY(rows->setData(rows->index(2, 6), qs("the\nhouse\r"), Qt::EditRole));
        QCOMPARE(rows->lineText(2), doma.section(u'\t', 0, 5) + qs("\tthe house "));
        // Nor does a tab make two fields of one, typed into the cell's field or pasted there.
        view->goToRow(2, 6);
        QTest::keyClick(view, Qt::Key_F2);
        field = openField(view);
        QVERIFY(field);
        field->selectAll();
        QApplication::clipboard()->setText(qs("the\thome"));
        field->paste();
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(!view->editing());
        QCOMPARE(rows->lineText(2), doma.section(u'\t', 0, 5) + qs("\tthe home"));
        QVERIFY(rows->setData(rows->index(2, 0), qs("do\tma"), Qt::EditRole));
        QCOMPARE(rows->lineText(2).count(u'\t'), 6);
        QVERIFY(rows->lineText(2).startsWith(qs("do ma\t")));

        // Cut takes whole rows, even from one cell, so that Paste gives them back.
        const QString line = rows->lineText(2);
        view->goToRow(2, 1);
        editor->editItem(qs("EditCut"));
        QCOMPARE(QApplication::clipboard()->text(), line + u'\n');
        view->goToRow(1, 0);
        editor->editItem(qs("EditPaste"));
        QCOMPARE(rows->lineText(2), line);
    }

    // A file that can no longer be read when it is reloaded is not shown as an empty file to
    // write over.
    void aFileThatCannotBeReadAnyMoreIsReloadedReadOnly() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        typeInto(table(editor), 2, 0, qs("pyra"));
        std::filesystem::remove(nouns());
        std::filesystem::create_directory(nouns());
        answerNextMessage(qs("Reload"));
        QVERIFY(editor->save());
        auto* notice = child<QLabel>(page(editor, "pageNouns"), "notice");
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().contains(qs("cannot be edited")), qPrintable(notice->text()));
        QVERIFY(model(editor)->readOnly());
        QVERIFY(!(model(editor)->index(0, 0).flags() & Qt::ItemIsEditable));
    }

    void theSampleIsNeverWrittenButOffersTheLearnersOwnCopy() {
        open("vocab-basic");
        m_learner = std::make_unique<TempFolder>();
        const std::filesystem::path learner = m_learner->path() / "own";
        m_window->setOwnVocabularyFolders(m_folder->path(), learner);
        const FileState read = stateOf(nouns());
        VocabularyEditor* editor = openEditor();
        QVERIFY(child<QWidget>(editor, "sampleBar")->isVisible());
        QVERIFY(!(model(editor)->index(2, 0).flags() & Qt::ItemIsEditable));
        const int count = model(editor)->rowCount();
        table(editor)->setFocus();
        QTest::keyClick(table(editor), Qt::Key_Insert);
        QTest::keyClick(table(editor), Qt::Key_Delete);
        QCOMPARE(model(editor)->rowCount(), count);
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(stateOf(nouns()), read);
        QVERIFY(!child<QAction>(editor, "editorUndo")->isEnabled());
        QVERIFY(!child<QAction>(editor, "editorRedo")->isEnabled());

        QTest::mouseClick(child<QPushButton>(editor, "pushMakeOwnVocabulary"), Qt::LeftButton);
        if (auto* message = m_window->findChild<QMessageBox*>(qs("ownVocabularyMessage")))
            message->close();
        QCOMPARE(editor->folder(), learner);
        QVERIFY(!child<QWidget>(editor, "sampleBar")->isVisible());
        typeInto(table(editor), 2, 0, qs("pyra"));
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(stateOf(nouns()), read);
        QVERIFY(fileContents(learner / "nouns.txt").find("pyra") != std::string::npos);
    }

    // A file changed on disk since it was read is not written over without asking.
    void asksBeforeWritingOverAFileChangedOnDisk() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        typeInto(table(editor), 2, 0, qs("pyra"));
        const std::string theirs =
            fileContents(nouns()) + utf16(u"lo\tlos\tlon\tlom\tlod\tloe\tx\r\n");
        {
            std::ofstream out(nouns(), std::ios::binary | std::ios::trunc);
            out << theirs;
        }
        QString asked;
        answerNextMessage(qs("Cancel"), &asked);
        QVERIFY(!editor->save());
        QCOMPARE(asked, qs("nouns.txt has changed on disk since it was opened here."));
        QCOMPARE(fileContents(nouns()), theirs);

        answerNextMessage(qs("Overwrite"));
        QVERIFY(editor->save());
        const std::string ours = fileContents(nouns());
        QVERIFY(ours.find(utf16(u"pyra")) != std::string::npos);
        QVERIFY(ours.find(utf16(u"lo\tlos")) == std::string::npos);

        typeInto(table(editor), 2, 0, qs("pura"));
        {
            std::ofstream out(nouns(), std::ios::binary | std::ios::trunc);
            out << theirs;
        }
        answerNextMessage(qs("Reload"));
        editor->save();
        QCOMPARE(fileContents(nouns()), theirs);
        QVERIFY(!editor->modified());
        QVERIFY(model(editor)->lineText(model(editor)->rowCount() - 1).startsWith(qs("lo\t")));
    }

    // A save that the system refuses at any step leaves the file as it was, and the edits, the
    // title's mark and a message naming the file and the reason.
    void aRefusedSaveKeepsTheFileAndTheEdits_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("a full disk at the only write") << int(WriteStep::Write) << ENOSPC;
        QTest::newRow("the sync") << int(WriteStep::Sync) << EIO;
        QTest::newRow("the folder's sync") << int(WriteStep::SyncFolder) << EIO;
    }
    void aRefusedSaveKeepsTheFileAndTheEdits() {
        QFETCH(int, step);
        QFETCH(int, error);
        open("vocab-basic");
        const FileState read = stateOf(nouns());
        VocabularyEditor* editor = openEditor();
        auto* questions = new ScriptedQuestions;
        editor->setQuestions(std::unique_ptr<EditorQuestions>(questions));
        typeInto(table(editor), 2, 0, qs("pyra"));
        {
            const WriteFault fault(static_cast<WriteStep>(step), error);
            QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(
            questions->failures,
            QStringList{qs("nouns.txt: %1 (%2)")
                            .arg(QString::fromStdString(std::generic_category().message(error)),
                                 QString::fromStdString(nouns().string()))});
        QCOMPARE(stateOf(nouns()), read);
        QVERIFY(editor->modified());
        QVERIFY(editor->isWindowModified());
        QCOMPARE(model(editor)->lineText(2).section(u'\t', 0, 0), qs("pyra"));
        QCOMPARE(filesIn(m_folder->path()), (QStringList{qs("nouns.txt"), qs("verbs.txt")}));

        QVERIFY(editor->save());
        QVERIFY(!editor->modified());
        QVERIFY(fileContents(nouns()).find(utf16(u"pyra\t")) != std::string::npos);
    }

    // The same on a file system that really fills up, where the machine lets the test make one.
    void aFullDiskKeepsTheFile() {
        const SmallFileSystem disk(64 * 1024);
        if (!disk.whyNot().empty())
            QSKIP(disk.whyNot().c_str());
        openIn(disk.path(), "vocab-basic");
        const std::filesystem::path file = disk.path() / "nouns.txt";
        const FileState read = stateOf(file);
        VocabularyEditor* editor = openEditor();
        typeInto(table(editor), 2, 0, qs("pyra"));
        disk.fill(0);
        QString said;
        answerNextMessage(qs("OK"), &said);
        QTest::keyClick(table(editor), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(said, qs("nouns.txt could not be saved: No space left on device. The file is as "
                          "it was; your edits are still here."));
        QCOMPARE(stateOf(file), read);
        QVERIFY(editor->isWindowModified());
        QCOMPARE(filesIn(disk.path()),
                 (QStringList{qs("filler"), qs("nouns.txt"), qs("verbs.txt")}));
        std::filesystem::remove(disk.path() / "filler");
        QVERIFY(editor->save());
        QVERIFY(!editor->modified());
        QVERIFY(fileContents(file).find(utf16(u"pyra\t")) != std::string::npos);
        for (auto* each : openWindows<VocabularyEditor>())
            QVERIFY(each->close());
        closeWindow(); // before the file system goes
    }

    void closingWithUnsavedEditsAsks() {
        open("vocab-basic");
        const FileState read = stateOf(nouns());
        VocabularyEditor* editor = openEditor();
        typeInto(table(editor), 2, 0, qs("pyra"));
        QPointer<VocabularyEditor> kept(editor);
        answerNextMessage(qs("Cancel"));
        QVERIFY(!editor->close());
        QVERIFY(kept && kept->isVisible());
        // The main window waits for the editor too.
        answerNextMessage(qs("Cancel"));
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        answerNextMessage(qs("Discard"));
        QVERIFY(editor->close());
        QTRY_VERIFY(kept.isNull());
        QCOMPARE(stateOf(nouns()), read);
    }

    void aFileThatCannotBeWrittenOpensReadOnlyAndSaysWhy() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind root");
        open("vocab-basic");
        std::filesystem::permissions(nouns(), std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::replace);
        VocabularyEditor* editor = openEditor();
        auto* notice = child<QLabel>(page(editor, "pageNouns"), "notice");
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().contains(qs("Permission denied")), qPrintable(notice->text()));
        QVERIFY(!(model(editor)->index(2, 0).flags() & Qt::ItemIsEditable));
        QVERIFY(model(editor, "pageVerbs")->index(1, 1).flags() & Qt::ItemIsEditable);
    }

    void everyControlHasANameAndFindReachesEveryField() {
        open("vocab-basic");
        VocabularyEditor* editor = openEditor();
        QTest::keyClick(table(editor), Qt::Key_F, Qt::ControlModifier);
        auto* find = child<QLineEdit>(editor, "editFind");
        QVERIFY(find->hasFocus());
        QTest::keyClicks(find, qs("domae"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(table(editor)->currentIndex().row(), 3);
        QCOMPARE(table(editor)->currentIndex().column(), 5);
        // A case is found by the name the table shows for its digit, in the other file.
        QTest::keyClick(table(editor), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(find, qs("ablat"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(child<QTabWidget>(editor, "tabs")->currentIndex(), 1);
        QCOMPARE(table(editor, "pageVerbs")->currentIndex().row(), 2);
        QCOMPARE(table(editor, "pageVerbs")->currentIndex().column(), 8);
        // Backward from there, round through the nouns, and back to the verbs.
        QTest::keyClick(table(editor, "pageVerbs"), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(find, qs("domae"));
        QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(child<QTabWidget>(editor, "tabs")->currentIndex(), 0);
        QCOMPARE(table(editor)->currentIndex().row(), 3);
        QTest::keyClick(table(editor), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(find, qs("nowhere at all"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(editor->statusBar()->currentMessage(),
                 qs("\u201Cnowhere at all\u201D is in neither nouns.txt nor verbs.txt."));
        QCOMPARE(table(editor)->currentIndex().row(), 3);
        for (QWidget* control : editor->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(control);
            QVERIFY(readable);
            QVERIFY2(!readable->text(QAccessible::Name).isEmpty(),
                     qPrintable(qs(control->metaObject()->className()) + qs(" ") +
                                control->objectName()));
        }

        // Escape closes one thing at a time: the find bar, then the window.
        QPointer<VocabularyEditor> kept(editor);
        QVERIFY(child<QWidget>(editor, "findBar")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!child<QWidget>(editor, "findBar")->isVisible());
        QVERIFY(editor->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(kept.isNull());
    }
};

int runEditorTests(int argc, char* argv[]) {
    EditorTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "editor_test.moc"
