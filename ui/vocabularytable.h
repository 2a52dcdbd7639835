// The vocabulary editor's table: one row per line of a vocabulary file, one column per field, with
// every change an undoable command, and the list of what the check finds wrong in it.
#pragma once

#include "core/vocabularydocument.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>

#include <span>
#include <vector>

class ProblemListModel;

class VocabularyTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyTableModel)

public:
    using Document = quendril::VocabularyDocument;
    using LineId = Document::LineId;

    // Verb file columns; a noun file's columns are the six cases and English.
    enum VerbColumn {
        KindColumn = 0,
        InfinitiveColumn = 1,
        FirstPersonColumn = 2,
        CaseColumn = 8,
        VerbEnglishColumn = 9
    };
    // Data roles beyond Qt's: whether the row is shown whole, in one cell.
    static constexpr int kWholeRowRole = Qt::UserRole + 1;

    explicit VocabularyTableModel(Document document, QObject* parent = nullptr);

    [[nodiscard]] const Document& document() const { return m_document; }
    [[nodiscard]] QUndoStack& undoStack() { return m_undo; }
    [[nodiscard]] ProblemListModel& problems() const { return *m_problems; }
    [[nodiscard]] bool nouns() const { return m_document.kind() == Document::Kind::Nouns; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    // Whether an edit waits for the check to run again. Until it has, no row is marked and the
    // problem list is empty: the findings are of the lines as they were.
    [[nodiscard]] bool checkPending() const { return m_check.isActive(); }
    [[nodiscard]] bool findingsStale() const { return m_stale; }
    // A row shown whole: a comment, a blank line or a line that fits no layout.
    [[nodiscard]] bool wholeRow(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Undoable edits, each one command.
    void insertLines(int row, const QStringList& texts, const QString& what);
    void removeLines(int row, int count, const QString& what);
    void moveLines(int row, int count, int by);
    // The line of a row, as it is saved.
    [[nodiscard]] QString lineText(int row) const;
    // The row's messages, one per line, "error: ..." or "warning: ..."; empty when none.
    [[nodiscard]] QString messages(int row) const;
    // Whether `wanted` is in a name the table shows in place of a field: a verb row's kind or
    // its case, which the line holds as a digit.
    [[nodiscard]] bool inShownNames(const QString& wanted) const;
    // A new row's text: the empty fields of a noun or verb line.
    [[nodiscard]] QString emptyLine() const;

    // Applied by the commands: the `count` rows from `row` become `lines`.
    void replaceRows(int row, int count, std::span<const LineId> lines);
    // Puts the document back as read from the file, without undo.
    void resetDocument(Document document);
    // Marks the document as written with these bytes.
    void markWritten(const quendril::FileFingerprint& written);

signals:
    // The check has run again after an edit.
    void checked();

private:
    void pushReplace(int row, std::vector<LineId> before, std::vector<LineId> after,
                     const QString& what);
    [[nodiscard]] int fieldOf(int row, int column) const;
    void check();

    Document m_document;
    QUndoStack m_undo;
    ProblemListModel* m_problems = nullptr;
    QTimer m_check;
    bool m_readOnly = false;
    bool m_stale = false;
};

// What the check finds wrong, one row per line with a problem, in line order.
class ProblemListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProblemListModel)

public:
    explicit ProblemListModel(const VocabularyTableModel& table);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    // The table row that a problem is on.
    [[nodiscard]] int tableRow(int problem) const;
    // The problem of a table row, or -1.
    [[nodiscard]] int problemOf(int tableRow) const;

private:
    friend class VocabularyTableModel;
    const VocabularyTableModel& m_table;
};

// Edits the kind of a verb file's line and the case from a list, every other field as text.
class VocabularyDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // The cell editor open now, if any, shown or not.
    [[nodiscard]] QWidget* openEditor() const;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    // In a row edited whole, Tab types the tab that separates fields (shown ⇥).
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> m_open;
};

// The table, with the rows shown whole spanning every column. Spans are set for the rows on
// screen only, so that a file of a million such rows costs what a screenful does.
class VocabularyTableView final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyTableView)

public:
    explicit VocabularyTableView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // The rows that the selection touches, in order.
    [[nodiscard]] std::vector<int> selectedRowNumbers() const;
    // Makes `row` current, selected and visible; its first field current, or `column`.
    void goToRow(int row, int column = -1);
    // Whether cells open for editing on a double click, F2 or a key typed.
    void setEditable(bool editable);
    // Takes what the open cell editor holds, if one is open, and closes it: done before rows
    // move, undo and redo, saving and closing, so that the text lands in its own line.
    void finishEditing();
    // Whether a cell editor is open.
    [[nodiscard]] bool editing() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateSpans();

    QTimer m_spans;
};
