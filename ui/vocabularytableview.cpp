// The table view: rows shown whole spanning the table, a cell editor finished on demand.
#include "vocabularytableview.h"

#include "vocabularydelegate.h"
#include "vocabularytablemodel.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

VocabularyTableView::VocabularyTableView(QWidget* parent)
    : QTableView(parent) {
    // Every row is one line high, so a million rows lay out at once.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    // Tab and Shift+Tab move from cell to cell, as in a spreadsheet, also out of a cell being
    // edited; F6 leaves the table for the list of its problems.
    setTabKeyNavigation(true);
    setItemDelegate(new VocabularyDelegate(this));
    setEditable(true);
    m_spans.setSingleShot(true);
    m_spans.setInterval(0);
    connect(&m_spans, &QTimer::timeout, this, &VocabularyTableView::updateSpans);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, &m_spans, qOverload<>(&QTimer::start));
}

void VocabularyTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, &m_spans, qOverload<>(&QTimer::start));
    connect(model, &QAbstractItemModel::layoutChanged, &m_spans, qOverload<>(&QTimer::start));
    connect(model, &QAbstractItemModel::rowsInserted, &m_spans, qOverload<>(&QTimer::start));
    connect(model, &QAbstractItemModel::rowsRemoved, &m_spans, qOverload<>(&QTimer::start));
    connect(model, &QAbstractItemModel::dataChanged, &m_spans, qOverload<>(&QTimer::start));
    m_spans.start();
}

void VocabularyTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    m_spans.start();
}

void VocabularyTableView::updateSpans() {
    if (!model())
        return;
    clearSpans();
    const int rows = model()->rowCount();
    if (rows == 0)
        return;
    // The rows on screen: below the last row, or before the table is laid out, as many as the
    // viewport holds.
    const int first = std::max(rowAt(0), 0);
    const int fit = viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1;
    int last = rowAt(viewport()->height() - 1);
    if (last < 0 || last > first + fit)
        last = std::min(rows - 1, first + fit);
    const int columns = model()->columnCount();
    for (int row = first; row <= last; ++row) {
        if (model()->index(row, 0).data(VocabularyTableModel::kWholeRowRole).toBool())
            setSpan(row, 0, 1, columns);
    }
}

void VocabularyTableView::setEditable(bool editable) {
    setEditTriggers(editable ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
}

bool VocabularyTableView::editing() const {
    const auto* delegate = qobject_cast<VocabularyDelegate*>(itemDelegate());
    return delegate && delegate->openEditor();
}

void VocabularyTableView::finishEditing() {
    const auto* delegate = qobject_cast<VocabularyDelegate*>(itemDelegate());
    QWidget* editor = delegate ? delegate->openEditor() : nullptr;
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

std::vector<int> VocabularyTableView::selectedRowNumbers() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    if (rows.empty() && currentIndex().isValid())
        rows.push_back(currentIndex().row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void VocabularyTableView::goToRow(int row, int column) {
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    if (column < 0)
        column = model()->index(row, 0).flags() & Qt::ItemIsEnabled ? 0 : 1;
    const QModelIndex index = model()->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}
