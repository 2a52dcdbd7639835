// The vocabulary editor.
#include "vocabularyeditor.h"

#include "core/vocabularydocument.h"
#include "editorquestions.h"
#include "secondarywindow.h"
#include "statusline.h"
#include "vocabularypage.h"
#include "vocabularytablemodel.h"
#include "vocabularytableview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVBoxLayout>

#include <future>

using quendril::VocabularyDocument;

// Builds both file pages in tabs, the sample bar, the find bar, and the actions that menus and the
// toolbar share. Until setQuestions replaces them, questions are asked through message boxes.
VocabularyEditor::VocabularyEditor(const menuQuendril& menus, QWidget* parent)
    : QMainWindow(parent)
    , m_questions(messageBoxQuestions()) {
    setUpSecondaryWindow(*this, menus, ClosingKeys::OwnedByWindow);
    setObjectName(QStringLiteral("vocabularyEditor"));
    // The "[*]" placeholder is where Qt shows the modified mark once updateActions calls
    // setWindowModified.
    setWindowTitle(tr("Edit Vocabulary") + QStringLiteral("[*]"));
    resize(960, 600);

    // The group holds the undo stack of each file. Its active stack follows the current tab, so
    // Undo and Redo always act on the file shown.
    m_undo = new QUndoGroup(this);
    m_nouns = new VocabularyPage(tr("Nouns"), this);
    m_nouns->setObjectName(QStringLiteral("pageNouns"));
    m_verbs = new VocabularyPage(tr("Verbs and Prepositions"), this);
    m_verbs->setObjectName(QStringLiteral("pageVerbs"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setAccessibleName(tr("Vocabulary files"));
    m_tabs->addTab(m_nouns, tr("Nouns"));
    m_tabs->addTab(m_verbs, tr("Verbs and Prepositions"));
    addTabSwitchingKeys(*this, *m_tabs);

    // The sample is shown, never written: the learner's own copy is offered instead.
    m_sampleBar = new QWidget(this);
    m_sampleBar->setObjectName(QStringLiteral("sampleBar"));
    auto* sampleText =
        new QLabel(tr("These are the sample's words, which every update of Quendril replaces, so "
                      "they are shown read-only. Make your own copy to edit them."),
                   m_sampleBar);
    sampleText->setWordWrap(true);
    auto* makeOwn = new QPushButton(tr("Make My Own Vocabulary"), m_sampleBar);
    makeOwn->setObjectName(QStringLiteral("pushMakeOwnVocabulary"));
    // The button only emits the signal; the editor makes no copy itself.
    connect(makeOwn, &QPushButton::clicked, this, &VocabularyEditor::makeOwnVocabularyRequested);
    auto* sampleLayout = new QHBoxLayout(m_sampleBar);
    sampleLayout->addWidget(sampleText, 1);
    sampleLayout->addWidget(makeOwn);
    m_sampleBar->hide();

    m_findBar = new QWidget(this);
    m_findBar->setObjectName(QStringLiteral("findBar"));
    auto* findLabel = new QLabel(tr("Fi&nd:"), m_findBar);
    m_find = new QLineEdit(m_findBar);
    m_find->setObjectName(QStringLiteral("editFind"));
    m_find->setAccessibleName(tr("Find"));
    findLabel->setBuddy(m_find);
    auto* findNext = new QPushButton(tr("Next"), m_findBar);
    findNext->setObjectName(QStringLiteral("pushFindNext"));
    auto* findPrevious = new QPushButton(tr("Previous"), m_findBar);
    findPrevious->setObjectName(QStringLiteral("pushFindPrevious"));
    auto* findClose = new QPushButton(tr("Close"), m_findBar);
    findClose->setObjectName(QStringLiteral("pushFindClose"));
    findClose->setAccessibleName(tr("Close Find"));
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(findLabel);
    findLayout->addWidget(m_find, 1);
    findLayout->addWidget(findNext);
    findLayout->addWidget(findPrevious);
    findLayout->addWidget(findClose);
    m_findBar->hide();
    // Return in the field and the Next button both search forward from the current cell.
    connect(m_find, &QLineEdit::returnPressed, this, [this] { find(true); });
    connect(findNext, &QPushButton::clicked, this, [this] { find(true); });
    connect(findPrevious, &QPushButton::clicked, this, [this] { find(false); });
    // Closing the bar gives focus back to the table of the current tab, so keyboard work can go on
    // there.
    connect(findClose, &QPushButton::clicked, this, [this] {
        m_findBar->hide();
        page().table()->setFocus();
    });
    // Escape closes what is open, one thing at a time: a cell being edited (its own Escape), the
    // find bar, then the window (Ctrl+W closes it at once).
    auto* escape = new QShortcut(QKeySequence(QKeySequence::Cancel), this);
    // Clicking findClose reuses its handler, so focus goes back to the table just as it does when
    // the button is pressed.
    connect(escape, &QShortcut::activated, this, [this, findClose] {
        if (m_findBar->isVisible())
            findClose->click();
        else
            close();
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_sampleBar);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_findBar);
    setCentralWidget(central);

    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("file"));
    statusBar()->addPermanentWidget(m_file);

    // The menus: the program's own Edit items, and the editor's.
    const auto action = [this](const QString& name, const QString& text, QKeySequence key,
                               auto slot) {
        auto* made = new QAction(text, this);
        made->setObjectName(name);
        made->setShortcut(key);
        connect(made, &QAction::triggered, this, slot);
        addAction(made);
        return made;
    };
    m_save =
        action(QStringLiteral("editorSave"), tr("&Save"), QKeySequence::Save, [this] { save(); });
    QAction* close = action(QStringLiteral("editorClose"), tr("&Close"), QKeySequence::Close,
                            [this] { this->close(); });
    // Ctrl+W, and the platform's key to close a document; Escape is the window's own, below.
    QList<QKeySequence> closeKeys = closingKeys();
    // If Escape were left here as well, two shortcuts in this window would share one key. Qt
    // treats that as ambiguous and fires neither of them.
    closeKeys.removeAll(QKeySequence(Qt::Key_Escape));
    close->setShortcuts(closeKeys);
    // Undo and Redo act on the file shown, and are there to press only when it has something to
    // undo or redo: the program's shared Undo, which acts on a text field, stays in the main
    // window (a text field here takes Ctrl+Z itself).
    removeAction(menus.item(QStringLiteral("EditUndo")));
    m_undoAction = action(QStringLiteral("editorUndo"), tr("&Undo"), QKeySequence::Undo, [this] {
        // Any open cell editor is committed first, so its text is in the model before the undo
        // stack moves.
        finishEditing();
        m_undo->undo();
    });
    m_redo = action(QStringLiteral("editorRedo"), tr("&Redo"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] {
                        finishEditing();
                        m_undo->redo();
                    });
    connect(m_undo, &QUndoGroup::canUndoChanged, this, [this] { updateActions(); });
    connect(m_undo, &QUndoGroup::canRedoChanged, this, [this] { updateActions(); });
    QAction* findAction = action(QStringLiteral("editorFind"), tr("&Find..."), QKeySequence::Find,
                                 [this] { showFind(); });
    QAction* findNextAction = action(QStringLiteral("editorFindNext"), tr("Find &Next"),
                                     QKeySequence::FindNext, [this] { find(true); });
    QAction* findPreviousAction = action(QStringLiteral("editorFindPrevious"), tr("Find Pre&vious"),
                                         QKeySequence::FindPrevious, [this] { find(false); });
    QAction* above = action(QStringLiteral("editorAddRowAbove"), tr("Add Row &Above"),
                            QKeySequence(Qt::ALT | Qt::Key_Insert), [this] { addRow(0); });
    QAction* below = action(QStringLiteral("editorAddRowBelow"), tr("Add Row &Below"),
                            QKeySequence(Qt::Key_Insert), [this] { addRow(1); });
    QAction* remove = action(QStringLiteral("editorDeleteRows"), tr("&Delete Rows"),
                             QKeySequence(Qt::Key_Delete), [this] { deleteRows(); });
    QAction* up = action(QStringLiteral("editorMoveUp"), tr("Move &Up"),
                         QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveRows(-1); });
    QAction* down = action(QStringLiteral("editorMoveDown"), tr("Move Do&wn"),
                           QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveRows(1); });
    // These five are enabled and disabled together by updateActions.
    m_rowActions = {above, below, remove, up, down};
    // The keys that edit rows are the table's: in the find field they stay the field's.
    for (QAction* rows : m_rowActions)
        rows->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // After being taken off the window, the row actions live only on the two tables. Together with
    // the shortcut context set just above, their keys then work only while focus is inside a
    // table.
    for (QAction* rows : m_rowActions)
        removeAction(rows);
    for (VocabularyPage* page : {m_nouns, m_verbs})
        page->table()->addActions(m_rowActions);

    const auto item = [&menus](const char* name) {
        return menus.item(QString::fromLatin1(name));
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_save);
    file->addSeparator();
    file->addAction(close);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_undoAction);
    edit->addAction(m_redo);
    edit->addSeparator();
    // These are the program's shared items, fetched by name. editItem handles each of these names.
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear"})
        edit->addAction(item(name));
    edit->addSeparator();
    edit->addAction(item("EditSelectAll"));
    edit->addSeparator();
    edit->addActions({findAction, findNextAction, findPreviousAction});
    QMenu* rows = menuBar()->addMenu(tr("&Rows"));
    rows->addActions({above, below, remove});
    rows->addSeparator();
    rows->addActions({up, down});

    QToolBar* tools = addToolBar(tr("Edit"));
    tools->setObjectName(QStringLiteral("editorTools"));
    tools->setMovable(false);
    tools->addAction(m_save);
    tools->addSeparator();
    tools->addAction(m_undoAction);
    tools->addAction(m_redo);
    tools->addSeparator();
    tools->addActions({above, below, remove, up, down});
    tools->addSeparator();
    tools->addAction(findAction);

    // Switching tabs commits both tables, makes the new file's stack the one Undo acts on, and
    // refreshes the file line and the actions.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        finishEditing(); // what was typed in a cell of the other file stays in its line
        m_undo->setActiveStack(&page().model()->undoStack());
        showFile();
        updateActions();
    });
    connect(m_undo, &QUndoGroup::cleanChanged, this, [this] { updateActions(); });
    connect(m_undo, &QUndoGroup::indexChanged, this, [this] { updateActions(); });
    updateActions(); // nothing to save, undo or redo until a folder is open and edited
}

VocabularyEditor::~VocabularyEditor() = default;

void VocabularyEditor::setQuestions(std::unique_ptr<EditorQuestions> questions) {
    m_questions = std::move(questions);
}

// The static_cast holds because only m_nouns and m_verbs are ever added as tabs.
VocabularyPage& VocabularyEditor::page() const {
    return *static_cast<VocabularyPage*>(m_tabs->currentWidget());
}

void VocabularyEditor::openFolder(const std::filesystem::path& folder, bool sample) {
    m_folder = folder;
    const auto pathOf = [&folder](std::string_view name) {
        return folder / std::string(name);
    };
    // The two files are read side by side, as the drill reads them.
    auto verbs = std::async(std::launch::async, [path = pathOf(quendril::kVerbsFileName)] {
        return VocabularyDocument::read(path, VocabularyDocument::Kind::Verbs);
    });
    const auto nounsPath = pathOf(quendril::kNounsFileName);
    m_nouns->open(nounsPath, VocabularyDocument::Kind::Nouns,
                  VocabularyDocument::read(nounsPath, VocabularyDocument::Kind::Nouns), sample);
    m_verbs->open(pathOf(quendril::kVerbsFileName), VocabularyDocument::Kind::Verbs, verbs.get(),
                  sample);
    // Qt::UniqueConnection keeps a second openFolder from connecting the same signals twice.
    // QUndoGroup::addStack ignores a stack that is already in the group.
    for (VocabularyPage* page : {m_nouns, m_verbs}) {
        m_undo->addStack(&page->model()->undoStack());
        connect(page->model(), &VocabularyTableModel::checked, this,
                &VocabularyEditor::updateActions, Qt::UniqueConnection);
        // What the status line said of the files ("Saved") no longer holds after an edit or an
        // undo in either of them.
        connect(&page->model()->undoStack(), &QUndoStack::indexChanged, statusBar(),
                &QStatusBar::clearMessage, Qt::UniqueConnection);
    }
    // The active stack is set only once both stacks are in the group.
    m_undo->setActiveStack(&page().model()->undoStack());
    m_sampleBar->setVisible(sample);
    statusBar()->clearMessage();
    showFile();
    updateActions();
}

void VocabularyEditor::showFile() {
    const VocabularyPage& current = page();
    // Before any folder is open, a page has no model and the file line is left as it is.
    if (!current.model())
        return;
    const VocabularyDocument& document = current.model()->document();
    // The line reads as path, then encoding, then an optional byte-order-mark note, then
    // "read-only" for the sample or an unwritable file.
    QString text = StatusLine::shownPath(current.file());
    text += QStringLiteral("  ·  ") + QString::fromLatin1(document.encodingName());
    if (document.hasByteOrderMark())
        text += tr(" with a byte-order mark");
    if (current.model()->readOnly())
        text += QStringLiteral("  ·  ") + tr("read-only");
    m_file->setText(text);
    m_file->setAccessibleName(tr("File"));
}

void VocabularyEditor::finishEditing() {
    // Both tables are committed, not just the current one, because an editor can stay open in the
    // tab that is hidden.
    for (VocabularyPage* each : {m_nouns, m_verbs})
        each->table()->finishEditing();
}

bool VocabularyEditor::modified() const {
    return m_nouns->modified() || m_verbs->modified();
}

// Save follows unsaved edits in either file. Undo, Redo and the row actions follow only the
// current file, and they are off while it is read-only. In a sample folder, for example, all of
// them stay disabled.
void VocabularyEditor::updateActions() {
    setWindowModified(modified());
    const bool writable = page().model() && !page().model()->readOnly();
    m_save->setEnabled(modified());
    m_undoAction->setEnabled(writable && m_undo->canUndo());
    m_redo->setEnabled(writable && m_undo->canRedo());
    for (QAction* rows : m_rowActions)
        rows->setEnabled(writable);
}

// Saves the nouns file and then the verbs file, each page adding what it reports to `said`. A
// write shows "Saved." followed by those reports. A cancel or failure only suppresses the "Nothing
// to save" note. For example, nouns Nothing and verbs Written shows the saved message, while both
// Nothing with no reports shows the five-second note. Returns whether any edit is still unsaved,
// which is what closeEvent relies on.
bool VocabularyEditor::save() {
    finishEditing();
    QStringList said;
    bool written = false;
    bool left = false;
    for (VocabularyPage* page : {m_nouns, m_verbs}) {
        switch (page->save(*this, *m_questions, said)) {
        case VocabularyPage::Saved::Written:
            written = true;
            break;
        case VocabularyPage::Saved::Cancelled:
        case VocabularyPage::Saved::Failed:
            left = true;
            break;
        case VocabularyPage::Saved::Nothing:
        case VocabularyPage::Saved::Reloaded:
            break;
        }
    }
    if (written) {
        said.prepend(tr("Saved. Press Reload to drill the new words."));
        statusBar()->showMessage(said.join(QLatin1Char(' ')));
    } else if (!left && said.isEmpty()) {
        statusBar()->showMessage(tr("Nothing to save: no file has an edit."), 5000);
    }
    showFile(); // a file reloaded may have become read-only
    updateActions();
    // Returns true only when neither file still holds an edit after the attempt.
    return !modified();
}

// The question is asked only when an edit is unsaved. Cancel, or a save that leaves an edit
// behind, keeps the window open; any other answer lets it close.
void VocabularyEditor::closeEvent(QCloseEvent* event) {
    finishEditing();
    if (modified()) {
        const EditorQuestions::UnsavedEdits answer = m_questions->unsavedEdits(*this);
        if (answer == EditorQuestions::UnsavedEdits::Cancel ||
            (answer == EditorQuestions::UnsavedEdits::Save && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// An offset of 0 inserts above the current row and 1 inserts below it; with no current cell the
// row goes at the end. For example, with the current row at 4, Insert adds row 5 and Alt+Insert
// adds row 4.
void VocabularyEditor::addRow(int offset) {
    VocabularyTableModel* model = page().model();
    VocabularyTableView* table = page().table();
    table->finishEditing();
    const QModelIndex current = table->currentIndex();
    const int row = current.isValid() ? current.row() + offset : model->rowCount();
    model->insertLines(row, {model->emptyLine()},
                       offset == 0 ? tr("Add a row above") : tr("Add a row below"));
    // insertLines is asked even for a read-only file. The cursor moves to the new row only when
    // the file is writable.
    if (model->readOnly())
        return;
    table->goToRow(row, 0);
    table->setFocus();
}

void VocabularyEditor::deleteRows() {
    page().table()->finishEditing();
    VocabularyTableModel* model = page().model();
    const std::vector<int> rows = page().table()->selectedRowNumbers();
    if (rows.empty() || model->readOnly())
        return;
    QUndoStack& undo = model->undoStack();
    // The macro turns every removal below into one undo step.
    undo.beginMacro(rows.size() == 1 ? tr("Delete line %1").arg(rows.front() + 1)
                                     : tr("Delete %1 lines").arg(rows.size()));
    // Runs of rows that follow each other, from the last, so that earlier rows keep their place.
    for (std::size_t end = rows.size(); end > 0;) {
        // The loop expects the row numbers in ascending order. For {2,3,4,7,9}, it removes 9, then
        // 7, then the run 2 to 4 as one call of three lines.
        std::size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] + 1 == rows[begin])
            --begin;
        model->removeLines(rows[begin], static_cast<int>(end - begin), {});
        end = begin;
    }
    undo.endMacro();
    // The cursor lands on the first deleted row's place, or on the last remaining row when the
    // deleted rows were at the end.
    page().table()->goToRow(std::min(rows.front(), model->rowCount() - 1));
}

void VocabularyEditor::moveRows(int by) {
    VocabularyTableModel* model = page().model();
    VocabularyTableView* table = page().table();
    table->finishEditing();
    const std::vector<int> rows = table->selectedRowNumbers();
    // The rows must form one block, checked as last − first + 1 == count. For example, {3,4,5}
    // passes since 5−3+1=3, while {3,5} fails since 5−3+1=3 is not 2.
    if (rows.empty() || rows.back() - rows.front() + 1 != static_cast<int>(rows.size())) {
        statusBar()->showMessage(tr("Select rows that follow each other to move them."), 5000);
        return;
    }
    const int first = rows.front();
    const int count = static_cast<int>(rows.size());
    // Moving past either end does nothing. For example, with 10 rows, moving rows 8 and 9 down
    // gives 8+2+1=11 > 10.
    if (first + by < 0 || first + count + by > model->rowCount())
        return;
    // The cursor's column is kept, so the cursor stays in the same field of the moved row.
    const int column = table->currentIndex().isValid() ? table->currentIndex().column() : 0;
    model->moveLines(first, count, by);
    const QItemSelection moved(model->index(first + by, 0),
                               model->index(first + by + count - 1, model->columnCount() - 1));
    table->selectionModel()->setCurrentIndex(model->index(first + by, column),
                                             QItemSelectionModel::NoUpdate);
    table->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
    table->scrollTo(model->index(first + by, column));
}

void VocabularyEditor::copy(bool rows) {
    VocabularyTableModel* model = page().model();
    VocabularyTableView* table = page().table();
    const QModelIndexList cells = table->selectionModel()->selectedIndexes();
    // One selected field, outside a row shown whole, is copied as its edit text alone. Anything
    // else is copied as whole lines.
    if (!rows && cells.size() == 1 && !model->wholeRow(cells.front().row())) {
        QApplication::clipboard()->setText(cells.front().data(Qt::EditRole).toString());
        return;
    }
    // Rows go as the lines of the file: tab-separated, as a spreadsheet takes them.
    QStringList lines;
    for (const int row : table->selectedRowNumbers())
        lines << model->lineText(row);
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void VocabularyEditor::paste() {
    VocabularyTableModel* model = page().model();
    VocabularyTableView* table = page().table();
    if (model->readOnly())
        return;
    QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QModelIndex current = table->currentIndex();
    // Text with no newline and no tab is one field's value. It replaces the current cell's value,
    // but only if that cell is editable.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))) {
        if (current.isValid() && (current.flags() & Qt::ItemIsEditable))
            model->setData(current, text, Qt::EditRole);
        return;
    }
    // Lines from a spreadsheet or a text file: new rows below the current one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline would leave an empty last piece. For example, "a\nb\n" splits into three
    // pieces and keeps two lines.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    // Pasted lines go below the current row, or at the end when there is none. Afterwards they are
    // selected, with the cursor on the first of them.
    const int row = current.isValid() ? current.row() + 1 : model->rowCount();
    model->insertLines(row, lines,
                       lines.size() == 1 ? tr("Paste a line")
                                         : tr("Paste %1 lines").arg(lines.size()));
    const QItemSelection pasted(
        model->index(row, 0),
        model->index(row + static_cast<int>(lines.size()) - 1, model->columnCount() - 1));
    table->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::NoUpdate);
    table->selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    table->scrollTo(model->index(row, 0));
}

void VocabularyEditor::editItem(const QString& item) {
    if (!page().model())
        return;
    page().table()->finishEditing();
    // The table is committed before each item, so Copy and Cut see what was typed into an open
    // cell. Cut copies whole rows and then deletes them, while Clear deletes without copying.
    if (item == u"EditUndo")
        m_undoAction->trigger(); // disabled where there is nothing to undo
    else if (item == u"EditCopy")
        copy(false);
    else if (item == u"EditCut") {
        copy(true); // what is cut is whole rows, and whole rows are what can be pasted back
        deleteRows();
    } else if (item == u"EditPaste")
        paste();
    else if (item == u"EditClear")
        deleteRows();
    else if (item == u"EditSelectAll")
        page().table()->selectAll();
}

void VocabularyEditor::showFind() {
    m_findBar->show();
    m_find->setFocus();
    m_find->selectAll();
}

// An empty search opens the find bar instead of searching. Otherwise there are three passes: the
// current file after the current cell, the whole other file, and the whole current file again. The
// last pass finds a match that lies at or before the current cell. The first match found switches
// to its tab and puts the cursor there.
void VocabularyEditor::find(bool forward) {
    finishEditing();
    const QString wanted = m_find->text();
    if (wanted.isEmpty()) {
        showFind();
        return;
    }
    // From the cell after the current one to the end of its file, on through the other file,
    // and round to the current cell again.
    VocabularyPage& current = page();
    VocabularyPage& other = &current == m_nouns ? *m_verbs : *m_nouns;
    const std::pair<VocabularyPage*, QModelIndex> searches[] = {
        {&current, current.table()->currentIndex()},
        {&other, {}},
        {&current, {}},
    };
    for (const auto& [searched, from] : searches) {
        // A page with no model, before any folder is open, is skipped.
        if (!searched->model())
            continue;
        if (const QModelIndex cell = findIn(*searched->model(), wanted, from, forward);
            cell.isValid()) {
            m_tabs->setCurrentWidget(searched);
            searched->table()->goToRow(cell.row(), cell.column());
            searched->table()->setFocus();
            statusBar()->clearMessage();
            return;
        }
    }
    statusBar()->showMessage(tr("\u201C%1\u201D is in neither %2 nor %3.")
                                 .arg(wanted, m_nouns->fileName(), m_verbs->fileName()),
                             5000);
}

// `column` starts at the column of `from`, or at one step outside the row, so that at = column +
// step begins at the first or last column. After the first row it is reset the same way. For
// example, going forward from (5,2) with 4 columns checks (5,3), then (6,0) through (6,3). Rows
// whose line lacks the text are skipped unless the text is part of a shown name. Each cell matches
// on its shown text or its edit text, ignoring case.
QModelIndex VocabularyEditor::findIn(const VocabularyTableModel& model, const QString& wanted,
                                     const QModelIndex& from, bool forward) {
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    const int step = forward ? 1 : -1;
    // A row whose line lacks the text can still show it, as the name of a kind or a case.
    const bool everyRow = model.inShownNames(wanted);
    int column = from.isValid() ? from.column() : (forward ? -1 : columns);
    for (int row = from.isValid() ? from.row() : (forward ? 0 : rows - 1); row >= 0 && row < rows;
         row += step, column = forward ? -1 : columns) {
        if (!everyRow && !model.lineText(row).contains(wanted, Qt::CaseInsensitive))
            continue;
        for (int at = column + step; at >= 0 && at < columns; at += step) {
            const QModelIndex cell = model.index(row, at);
            if (cell.data(Qt::DisplayRole).toString().contains(wanted, Qt::CaseInsensitive) ||
                cell.data(Qt::EditRole).toString().contains(wanted, Qt::CaseInsensitive))
                return cell;
        }
    }
    return {};
}
