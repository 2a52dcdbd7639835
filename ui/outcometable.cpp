// The table of one breakdown of the answers.
#include "outcometable.h"

#include "statisticslook.h"

#include <QFont>

#include <algorithm>

using quendril::OutcomeCounts;

// The recall column must come right after the question column and one column per outcome; if
// kOutcomes gains or loses an entry, this fails to compile until kRecallColumn and
// kWithoutMarksColumn are moved to match.
static_assert(OutcomeTable::kRecallColumn == 1 + static_cast<int>(kOutcomes.size()));

// The number of rows is fixed here by the labels; setCounts never changes it, so rowCount stays
// the same for the model's whole life.
OutcomeTable::OutcomeTable(QStringList labels, QString judgedOn, QObject* parent)
    : QAbstractTableModel(parent)
    , m_labels(std::move(labels))
    , m_judgedOn(std::move(judgedOn))
    , m_rows(static_cast<std::size_t>(m_labels.size())) {}

// At most one entry per label is copied. Extra entries are ignored, and rows left without counts
// keep their earlier values, but recall and without-marks are cleared first: with three labels and
// two recall values, the third row shows no recall.
void OutcomeTable::setCounts(std::span<const OutcomeCounts> rows, const OutcomeCounts& total,
                             std::span<const std::optional<double>> recall,
                             std::span<const int> withoutMarks) {
    std::copy_n(rows.begin(), std::min(rows.size(), m_rows.size()), m_rows.begin());
    m_total = total;
    m_recall.assign(m_rows.size(), std::nullopt);
    std::copy_n(recall.begin(), std::min(recall.size(), m_recall.size()), m_recall.begin());
    m_withoutMarks.assign(m_rows.size(), 0);
    std::copy_n(withoutMarks.begin(), std::min(withoutMarks.size(), m_withoutMarks.size()),
                m_withoutMarks.begin());
    // The shape never changes, so one dataChanged over every cell, the total row included, is
    // enough and no reset is needed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int OutcomeTable::rowCount(const QModelIndex& parent) const {
    // One row per label, plus the total row at the end.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

int OutcomeTable::columnCount(const QModelIndex& parent) const {
    // Questions, the outcomes, recall and without-marks: the last column index plus one.
    return parent.isValid() ? 0 : kWithoutMarksColumn + 1;
}

QVariant OutcomeTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The total row is the one just past the label rows.
    const bool total = index.row() == static_cast<int>(m_rows.size());
    const OutcomeCounts& counts = total ? m_total : m_rows[static_cast<std::size_t>(index.row())];
    if (index.column() == kWithoutMarksColumn) {
        const auto row = static_cast<std::size_t>(index.row());
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // The total row leaves this column blank.
        if (role == Qt::DisplayRole && !total && row < m_withoutMarks.size())
            return m_withoutMarks[row];
        return {};
    }
    if (index.column() == kRecallColumn) {
        const auto row = static_cast<std::size_t>(index.row());
        // Recall shows only in label rows that have a value; 0.734 is shown as "73 %".
        const bool known = !total && row < m_recall.size() && m_recall[row];
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DisplayRole)
            return known ? statisticsText("%1 %").arg(qRound(100 * *m_recall[row])) : QString();
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Column 0 counts the questions, and column n counts the outcome at kOutcomes[n - 1].
        return index.column() == 0
                   ? counts.questions()
                   : counts.count(kOutcomes[static_cast<std::size_t>(index.column() - 1)].outcome);
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // Only the count cells of the total row are bold; the recall and without-marks columns
        // have already returned above.
        if (total) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant OutcomeTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        // Sections past the labels, which can only be the total row, are named Total.
        return section < m_labels.size() ? m_labels[section] : statisticsText("Total");
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    // The heading shows a short caption on two lines, while the tooltip and accessible text give
    // the longer sentence with m_judgedOn.
    if (section == 0)
        return role == Qt::DisplayRole
                   ? statisticsText("Questions\nasked")
                   : statisticsText("Questions asked, each judged on %1; the Total row counts "
                                    "whole answers")
                         .arg(m_judgedOn);
    if (section == kRecallColumn)
        return role == Qt::DisplayRole
                   ? statisticsText("Recall\ntomorrow")
                   : statisticsText("The chance of recalling a form met one day from now, as "
                                    "the memory model predicts it: the mean over the forms met");
    if (section == kWithoutMarksColumn)
        return role == Qt::DisplayRole
                   ? statisticsText("Right without\nmarks")
                   : statisticsText("Answers right with accent marks left out that may be "
                                    "(Tools > Accent Marks...), in either word");
    // What is left are the outcome sections, from 1 up to kRecallColumn - 1.
    const OutcomeLook& look = kOutcomes[static_cast<std::size_t>(section - 1)];
    if (role == Qt::DisplayRole)
        return statisticsText(look.column);
    return statisticsText("Questions %1, judged on %2")
        .arg(statisticsText(look.phrase), m_judgedOn);
}
