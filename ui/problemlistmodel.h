// The list of what the check finds wrong in the vocabulary editor's table.
#pragma once

#include <QAbstractListModel>

class VocabularyTableModel;

// What the check finds wrong, one row per line with a problem, in line order.
class ProblemListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProblemListModel)

public:
    // The problems of `table`, following it as it is checked again.
    ProblemListModel(const VocabularyTableModel& table, QObject* parent);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    // The table row that a problem is on.
    [[nodiscard]] int tableRow(int problem) const;
    // The problem of a table row, or -1.
    [[nodiscard]] int problemOf(int tableRow) const;

private:
    const VocabularyTableModel& m_table;
};
