// Editing a cell: a list for a verb row's kind and case, a text field for every other field.
#include "vocabularydelegate.h"

#include "core/grammar.h"
#include "vocabularytablemodel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace {

// Marks the field that edits a row shown whole.
constexpr const char* kWholeLine = "quendrilWholeLine";

} // namespace

// Builds a drop-down list only for a Kind or Case cell of a row of the verbs file that is not
// shown whole; every other cell gets the default editor. Whichever editor is made is recorded in
// m_open, so that openEditor can hand it out until destroyEditor lets it go.
QWidget* VocabularyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const auto* model = qobject_cast<const VocabularyTableModel*>(index.model());
    QWidget* editor = nullptr;
    // The nouns file and rows edited whole never get a list, even in the Kind or Case column, so
    // they fall through to a text field.
    if (model && !model->nouns() && !model->wholeRow(index.row()) &&
        (index.column() == VocabularyTableModel::KindColumn ||
         index.column() == VocabularyTableModel::CaseColumn)) {
        auto* list = new QComboBox(parent);
        if (index.column() == VocabularyTableModel::KindColumn) {
            // setEditorData looks these items up by their text, and setModelData writes the chosen
            // item's text back, so the texts are themselves the values the model receives.
            list->addItem(VocabularyTableModel::tr("Verb"));
            list->addItem(VocabularyTableModel::tr("Preposition"));
        } else {
            // The list starts at the lowest case the row's kind allows. Each item keeps its digit
            // as a string in its data, and that data, not the title, is what setModelData writes
            // and setEditorData matches. For example, a lowestCase of '2' skips kCases[0] and
            // kCases[1] and stores "2" with the first item.
            const bool preposition =
                model->document().rowKind(static_cast<std::size_t>(index.row())) ==
                quendril::RowKind::Preposition;
            const char lowest = preposition ? quendril::kPrepositionLine.lowestCase
                                            : quendril::kVerbLine.lowestCase;
            for (auto digit = static_cast<std::size_t>(lowest - '0');
                 digit < quendril::kCases.size(); ++digit)
                list->addItem(QString::fromUtf8(quendril::kCases[digit].title),
                              QString::number(digit));
        }
        editor = list;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->setMaxLength(std::numeric_limits<int>::max()); // not 32767: fields may be long
        // The property lets eventFilter recognise this field and make Tab type a field separator
        // into it.
        if (model && model->wholeRow(index.row()))
            editor->setProperty(kWholeLine, true);
    }
    // m_open is a QPointer, so it turns null by itself if the editor is deleted without passing
    // through destroyEditor.
    m_open = editor;
    editor->setAccessibleName(
        index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    return editor;
}

QWidget* VocabularyDelegate::openEditor() const {
    return m_open.data();
}

// An editor stays open, holding what was typed, until the view lets it go here, also while the
// view hides it (its cell scrolled away, a layout under way).
void VocabularyDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The pointer is cleared only when the editor being destroyed is the one recorded, so
    // destroying an older editor never loses track of a newer one.
    if (editor == m_open)
        m_open = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool VocabularyDelegate::eventFilter(QObject* object, QEvent* event) {
    // Alt+Up and Alt+Down open and close a list, rather than move rows under it.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QComboBox*>(object)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::AltModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Accepting ShortcutOverride tells Qt that the list wants the key, so no window
            // shortcut on Alt+Up or Alt+Down fires. Returning false still lets the list receive
            // the key press.
            event->accept();
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && object->property(kWholeLine).toBool()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true stops the base filter from treating Tab as "commit and move to the next
        // cell", so the field stays open with the separator typed into it.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            if (auto* field = qobject_cast<QLineEdit*>(object)) {
                field->insert(VocabularyTableModel::kTabShown);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void VocabularyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        const QString value = index.data(Qt::EditRole).toString();
        // Kind items are matched by their text and case items by their stored digit. A value that
        // is not in the list gives -1 and an empty selection, which setModelData then leaves
        // unwritten.
        const int found = index.column() == VocabularyTableModel::KindColumn
                              ? list->findText(value)
                              : list->findData(value);
        list->setCurrentIndex(found);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void VocabularyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // With nothing chosen, the model keeps its value instead of receiving an empty one.
        if (list->currentIndex() < 0)
            return;
        model->setData(index,
                       index.column() == VocabularyTableModel::KindColumn ? list->currentText()
                                                                          : list->currentData(),
                       Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
