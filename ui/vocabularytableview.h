// The vocabulary editor's table view.
#pragma once

#include <QTableView>
#include <QTimer>

#include <vector>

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
