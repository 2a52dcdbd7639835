// The uniform list view: geometry by arithmetic, painting of the rows in sight.
#include "uniformlistview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

UniformListView::UniformListView(QWidget* parent)
    : QAbstractItemView(parent) {
    // Scrolling per item makes the vertical scroll bar's value the first row in sight, which every
    // geometry method reads; horizontally it counts pixels.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
}

int UniformListView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int UniformListView::rowHeight() const {
    // Every row has this one height: for example, a font 16 pixels high with focus margins of 2
    // gives rows of 20.
    return fontMetrics().height() +
           2 * style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
}

int UniformListView::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

int UniformListView::visibleRows() const {
    // Counts whole rows only, and at least 1 even in a viewport shorter than a row, so paging and
    // the scroll range always move: 95 pixels of 20-pixel rows give 4.
    return std::max(1, viewport()->height() / rowHeight());
}

int UniformListView::rowAt(int y) const {
    if (y < 0)
        return -1;
    // Counted in 64 bits so a large scroll value cannot overflow; with row 10 first and rows of
    // 20, y 45 gives row 12, and a point past the last row gives -1.
    const qint64 row = qint64(firstVisibleRow()) + y / rowHeight();
    return row < rowCount() ? int(row) : -1;
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex())
        return {};
    // Rows far out of sight are pinned just outside the viewport, so the int cannot overflow: with
    // 300 pixels and rows of 20, tops stay within -620 and 600.
    const qint64 top = (qint64(index.row()) - firstVisibleRow()) * rowHeight();
    const int clamped = int(
        std::clamp<qint64>(top, -2 * viewport()->height() - rowHeight(), 2 * viewport()->height()));
    return {-horizontalOffset(), clamped, std::max(viewport()->width(), m_contentWidth),
            rowHeight()};
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int first = firstVisibleRow();
    const int fit = visibleRows();
    // The scroll bar keeps each value within its range: with 10 rows in sight, putting row 50 at
    // the bottom sets 41, and at the centre 45.
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - fit + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - fit / 2);
        break;
    case EnsureVisible:
        if (row < first)
            verticalScrollBar()->setValue(row);
        else if (row >= first + fit)
            verticalScrollBar()->setValue(row - fit + 1);
        break;
    }
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    // rowAt gives -1 whenever there is no model, as there are then no rows, so model() is used
    // only when it is set.
    return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
}

void UniformListView::reset() {
    // The widest text is forgotten with the rows it was measured on, and the view goes back to the
    // top left.
    m_contentWidth = 0;
    QAbstractItemView::reset();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0)
        return {};
    // With no current row, Down gives row 0 and Up gives row -2, which the clamp below also makes
    // row 0.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - visibleRows();
        break;
    case MovePageDown:
        row = current + visibleRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return currentIndex();
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int UniformListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const {
    const qint64 offset = qint64(firstVisibleRow()) * rowHeight();
    return int(std::min<qint64>(offset, std::numeric_limits<int>::max()));
}

bool UniformListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const QRect rows = rect.normalized();
    int top = rowAt(std::max(0, rows.top()));
    int bottom = rowAt(rows.bottom());
    // A rect that starts below the last row selects nothing; one whose bottom runs past the last
    // row selects through the last row.
    if (top < 0)
        return;
    if (bottom < 0)
        bottom = rowCount() - 1;
    selectionModel()->select(
        QItemSelection(model()->index(top, 0, rootIndex()), model()->index(bottom, 0, rootIndex())),
        flags);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int first = firstVisibleRow();
    const int last = first + visibleRows();
    for (const QItemSelectionRange& range : selection) {
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom)
            region += visualRect(model()->index(top, 0, rootIndex()))
                          .united(visualRect(model()->index(bottom, 0, rootIndex())));
    }
    return region;
}

void UniformListView::updateGeometries() {
    const int fit = visibleRows();
    // The range stops where the last row fills the view's bottom: 100 rows with 10 in sight give 0
    // to 90.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - fit));
    verticalScrollBar()->setPageStep(fit);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 2);
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int, int) {
    // Every position is computed from the scroll values, so the whole viewport is repainted
    // instead of scrolled.
    viewport()->update();
}

void UniformListView::paintEvent(QPaintEvent* event) {
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int first = firstVisibleRow();
    // Goes one row past the whole rows in sight, to cover a partly shown last row, but never past
    // the model's last row.
    const int last = std::min(rowCount() - 1, first + visibleRows());
    const QModelIndex current = currentIndex();
    int widest = m_contentWidth;
    const int textMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        if (!option.rect.intersects(event->rect()))
            continue;
        // The option is reused for each row, so the previous row's selection and focus are cleared
        // first.
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
        // Only rows painted so far are measured, so the content width only grows as the list is
        // scrolled through, until reset.
        widest = std::max(widest, textMargin + option.fontMetrics.horizontalAdvance(
                                                   index.data(Qt::DisplayRole).toString()));
    }
    if (widest > m_contentWidth) {
        // The scroll range follows after painting, not during it.
        m_contentWidth = widest;
        QMetaObject::invokeMethod(this, &UniformListView::updateGeometries, Qt::QueuedConnection);
    }
}
