// A list view for long lists of one-line rows that are all the same height.
#pragma once

#include <QAbstractItemView>

// QListView lays out every row before it can show any, which a million rows make noticeable.
// Rows of one height need no layout: this view scrolls by whole rows and paints, hit-tests and
// selects by arithmetic, so showing a million rows costs what showing ten does. The horizontal
// scroll range grows to the widest row shown so far.
class UniformListView final : public QAbstractItemView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UniformListView)

public:
    explicit UniformListView(QWidget* parent = nullptr);

    [[nodiscard]] QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    [[nodiscard]] QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

protected:
    [[nodiscard]] QModelIndex moveCursor(CursorAction action,
                                         Qt::KeyboardModifiers modifiers) override;
    [[nodiscard]] int horizontalOffset() const override;
    [[nodiscard]] int verticalOffset() const override;
    [[nodiscard]] bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    [[nodiscard]] QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int firstVisibleRow() const;
    // Rows that fit in the viewport, at least one.
    [[nodiscard]] int visibleRows() const;
    [[nodiscard]] int rowAt(int y) const;

    int m_contentWidth = 0;
};
