// The list of the problems that the check finds.
#include "problemlistmodel.h"

#include "vocabularytablemodel.h"

#include <algorithm>

// The table's findings signals bracket a model reset, so that views let go of the old rows before
// the findings change and rebuild from the new ones.
ProblemListModel::ProblemListModel(const VocabularyTableModel& table, QObject* parent)
    : QAbstractListModel(parent)
    , m_table(table) {
    connect(&table, &VocabularyTableModel::findingsAboutToChange, this,
            [this] { beginResetModel(); });
    connect(&table, &VocabularyTableModel::findingsChanged, this, [this] { endResetModel(); });
}

int ProblemListModel::rowCount(const QModelIndex& parent) const {
    // While the findings are stale the list shows nothing.
    return parent.isValid() || m_table.findingsStale()
               ? 0
               : static_cast<int>(m_table.document().findings().size());
}

int ProblemListModel::tableRow(int problem) const {
    return static_cast<int>(m_table.document().findings()[static_cast<std::size_t>(problem)].line) -
           1;
}

int ProblemListModel::problemOf(int tableRow) const {
    const auto& findings = m_table.document().findings();
    const auto found =
        std::lower_bound(findings.begin(), findings.end(), static_cast<std::uint64_t>(tableRow) + 1,
                         [](const quendril::VocabularyCheck::LineFindings& line,
                            std::uint64_t number) { return line.line < number; });
    return found != findings.end() && found->line == static_cast<std::uint64_t>(tableRow) + 1
               ? static_cast<int>(found - findings.begin())
               : -1;
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = tableRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A row's messages, one per line, are joined with "; " to fit on one list line, while the
        // tooltip keeps the line breaks.
        return tr("Line %1: %2")
            .arg(row + 1)
            .arg(m_table.messages(row).replace(QLatin1Char('\n'), QStringLiteral("; ")));
    case Qt::ToolTipRole:
        return m_table.messages(row);
    case Qt::DecorationRole:
        return m_table.headerData(row, Qt::Vertical, Qt::DecorationRole);
    default:
        return {};
    }
}
