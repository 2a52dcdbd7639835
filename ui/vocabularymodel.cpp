// The vocabulary viewer's rows.
#include "vocabularymodel.h"

#include "core/vocabularyrows.h"

#include <limits>

VocabularyModel::VocabularyModel(QObject* parent)
    : QAbstractListModel(parent) {}

// Reset around the swap so attached views drop every index they hold and ask rowCount and data
// afresh for the new lines.
void VocabularyModel::setLines(quendril::WordList lines, std::string separator, Kind kind) {
    beginResetModel();
    m_lines = std::move(lines);
    m_separator = std::move(separator);
    m_kind = kind;
    endResetModel();
}

void VocabularyModel::clear() {
    setLines({}, {}, m_kind);
}

int VocabularyModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Qt counts rows as int, so a longer list is clamped to the largest int and only that many
    // rows are shown.
    constexpr std::size_t most = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(m_lines.size(), most));
}

QVariant VocabularyModel::data(const QModelIndex& index, int role) const {
    // Only display text is given, and only for an index that checkIndex finds valid for this
    // model.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const std::string_view line = m_lines[static_cast<std::size_t>(index.row())];
    // Each request builds the row text anew, with verbRow or nounRow according to the stored kind,
    // using the stored separator.
    return QString::fromStdString(m_kind == Kind::Verbs ? quendril::verbRow(line, m_separator)
                                                        : quendril::nounRow(line, m_separator));
}
