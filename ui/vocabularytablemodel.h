// The vocabulary editor's table model: one row per line of a vocabulary file, one column per
// field, every change an undoable command, each line checked again after an edit.
#pragma once

#include "core/vocabularydocument.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QUndoStack>

#include <span>
#include <vector>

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
    // How a row shown whole shows a tab, and every cell a NUL.
    static constexpr QChar kTabShown{0x21E5}; // ⇥
    static constexpr QChar kNulShown{0x2400}; // ␀

    explicit VocabularyTableModel(Document document, QObject* parent = nullptr);

    [[nodiscard]] const Document& document() const { return m_document; }
    [[nodiscard]] QUndoStack& undoStack() { return m_undo; }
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
    // The findings are about to change, or be found stale after an edit; they have changed.
    void findingsAboutToChange();
    void findingsChanged();

private:
    void pushReplace(int row, std::vector<LineId> before, std::vector<LineId> after,
                     const QString& what);
    [[nodiscard]] int fieldOf(int row, int column) const;
    void check();

    Document m_document;
    QUndoStack m_undo;
    QTimer m_check;
    bool m_readOnly = false;
    bool m_stale = false;
};
