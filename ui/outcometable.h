// The numbers of one breakdown of the answers (by case, by person): a row per case or person, then
// the total of whole answers; a column for the questions, one per outcome, the mean recall
// tomorrow, and the answers right without their accent marks.
#pragma once

#include "core/sessionstatistics.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

class OutcomeTable final : public QAbstractTableModel {
public:
    // A row per label, each question judged on `judgedOn` ("its noun"), as the headers' tips say.
    OutcomeTable(QStringList labels, QString judgedOn, QObject* parent);

    // The column after the outcomes: the mean recall of the forms met that the memory model
    // predicts for one day from now.
    static constexpr int kRecallColumn = 4;
    // Then the answers right without the accent marks that may be left out.
    static constexpr int kWithoutMarksColumn = 5;

    // `withoutMarks` beside each row; empty for none.
    void setCounts(std::span<const quendril::OutcomeCounts> rows,
                   const quendril::OutcomeCounts& total,
                   std::span<const std::optional<double>> recall,
                   std::span<const int> withoutMarks);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    QStringList m_labels;
    QString m_judgedOn;
    std::vector<quendril::OutcomeCounts> m_rows;
    quendril::OutcomeCounts m_total;
    std::vector<std::optional<double>> m_recall;
    std::vector<int> m_withoutMarks;
};
