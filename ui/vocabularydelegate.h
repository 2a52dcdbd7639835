// How a cell of the vocabulary editor's table is edited.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// Edits the kind of a verb file's line and the case from a list, every other field as text.
class VocabularyDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    [[nodiscard]] QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // The cell editor open now, if any, shown or not.
    [[nodiscard]] QWidget* openEditor() const;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    // In a row edited whole, Tab types the tab that separates fields (shown ⇥).
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> m_open;
};
