// The vocabulary editor's table model and its one undoable command.
#include "vocabularytablemodel.h"

#include "core/grammar.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QUndoCommand>

#include <algorithm>

namespace {

using quendril::LineKind;
using quendril::LineLayout;
using quendril::RowKind;
using Severity = quendril::VocabularyCheck::Severity;

constexpr QChar kTabShown = VocabularyTableModel::kTabShown;
constexpr QChar kNulShown = VocabularyTableModel::kNulShown;
constexpr int kNounColumns = static_cast<int>(quendril::kNounLine.fields);
// The extra column is the verb file's kind column, ahead of the line's fields.
constexpr int kVerbColumns = static_cast<int>(quendril::kVerbLine.fields) + 1; // and the kind

// The layout of a verb file's verb or preposition row.
const LineLayout& verbFileLayout(RowKind kind) {
    return quendril::layoutOf(kind == RowKind::Preposition ? LineKind::Preposition
                                                           : LineKind::Verb);
}

// NUL characters are replaced with a visible mark so they stay visible in the table. setData turns
// the mark back into NUL.
QString shown(std::string_view text) {
    QString result = QString::fromUtf8(text);
    result.replace(QChar(0), kNulShown);
    return result;
}

// One undoable change: some rows replaced by others.
class ReplaceRowsCommand final : public QUndoCommand {
public:
    using LineId = VocabularyTableModel::LineId;

    // The command holds line ids, not text: the ids of the rows before the change and of the rows
    // after it, from `row` on.
    ReplaceRowsCommand(VocabularyTableModel& model, int row, std::vector<LineId> before,
                       std::vector<LineId> after, const QString& text)
        : QUndoCommand(text)
        , m_model(model)
        , m_row(row)
        , m_before(std::move(before))
        , m_after(std::move(after)) {}

    // For example, an insert of two lines has before empty and after of size 2. Redo replaces 0
    // rows with two, and undo replaces those 2 rows with none.
    void redo() override { m_model.replaceRows(m_row, static_cast<int>(m_before.size()), m_after); }
    void undo() override { m_model.replaceRows(m_row, static_cast<int>(m_after.size()), m_before); }

private:
    VocabularyTableModel& m_model;
    int m_row;
    std::vector<LineId> m_before;
    std::vector<LineId> m_after;
};

} // namespace

VocabularyTableModel::VocabularyTableModel(Document document, QObject* parent)
    : QAbstractTableModel(parent)
    , m_document(std::move(document)) {
    // A single-shot timer with zero interval runs check once control returns to the event loop.
    // Several replacements made in one go therefore lead to one check.
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &VocabularyTableModel::check);
}

bool VocabularyTableModel::wholeRow(int row) const {
    const RowKind kind = m_document.rowKind(static_cast<std::size_t>(row));
    // These three kinds have no fields of their own and are shown as one cell.
    return kind == RowKind::Blank || kind == RowKind::Comment || kind == RowKind::Raw;
}

int VocabularyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_document.rowCount());
}

int VocabularyTableModel::columnCount(const QModelIndex& parent) const {
    // Any valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : nouns() ? kNounColumns : kVerbColumns;
}

// The field a cell shows, counted from 0; -1: none (the kind, a person of a preposition, the
// columns a whole row spans); -2: the whole line.
int VocabularyTableModel::fieldOf(int row, int column) const {
    // Examples: a verb row's column 2 is field 1. A preposition's column 8 is field 1 (its case),
    // and its column 3 is -1, since a preposition has no persons.
    switch (m_document.rowKind(static_cast<std::size_t>(row))) {
    case RowKind::Noun:
        return column;
    case RowKind::Verb:
        return column == KindColumn ? -1 : column - 1;
    case RowKind::Preposition:
        return column == InfinitiveColumn    ? 0
               : column == CaseColumn        ? 1
               : column == VerbEnglishColumn ? 2
                                             : -1;
    case RowKind::Blank:
    case RowKind::Comment:
    case RowKind::Raw:
        break;
    }
    // A whole row is edited in column 0 as its full text; its other columns map to nothing.
    return column == 0 ? -2 : -1;
}

QString VocabularyTableModel::lineText(int row) const {
    return shown(m_document.text(static_cast<std::size_t>(row)));
}

QString VocabularyTableModel::messages(int row) const {
    // Stale findings describe the lines as they were before the edit, so no messages are given
    // until the next check.
    if (m_stale || row < 0 || row >= rowCount())
        return {};
    const auto* findings = m_document.findingsOf(static_cast<std::size_t>(row));
    if (!findings)
        return {};
    QStringList said;
    m_document.word(*findings, [&said](Severity severity, std::string_view message) {
        said << (severity == Severity::Error ? tr("error: %1") : tr("warning: %1"))
                    .arg(QString::fromUtf8(message));
    });
    return said.join(QLatin1Char('\n'));
}

QString VocabularyTableModel::emptyLine() const {
    return QString::fromStdString(quendril::emptyLine(nouns() ? LineKind::Noun : LineKind::Verb));
}

QVariant VocabularyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const auto at = static_cast<std::size_t>(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const RowKind kind = m_document.rowKind(at);
        const int field = fieldOf(row, index.column());
        // In a whole row the tab that separates fields is shown as a visible mark; setData turns
        // it back into a tab.
        if (field == -2)
            return lineText(row).replace(QLatin1Char('\t'), kTabShown);
        if (kind == RowKind::Verb || kind == RowKind::Preposition) {
            // The kind column shows a name, since the line has no field for it.
            if (index.column() == KindColumn)
                return kind == RowKind::Verb ? tr("Verb") : tr("Preposition");
        }
        if (field < 0)
            return {};
        const std::vector<std::string_view> fields = quendril::splitFields(m_document.text(at));
        const std::string_view value = fields[static_cast<std::size_t>(field)];
        // Only display text turns a case digit into its case title, for example "3" into
        // kCases[3].title. The edit role still gives the raw field.
        if (role == Qt::DisplayRole && !nouns() && index.column() == CaseColumn &&
            quendril::isCaseDigit(value, verbFileLayout(kind))) {
            const auto title = quendril::kCases[static_cast<std::size_t>(value[0] - '0')].title;
            return QString::fromUtf8(title);
        }
        return shown(value);
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return messages(row);
    case Qt::ForegroundRole: {
        const RowKind kind = m_document.rowKind(at);
        if (kind == RowKind::Comment || kind == RowKind::Blank)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    }
    case Qt::BackgroundRole:
        // A preposition's person cells hold nothing and take nothing: shown as the window is.
        if (!nouns() && index.column() >= FirstPersonColumn && index.column() < CaseColumn &&
            m_document.rowKind(at) == RowKind::Preposition)
            return QApplication::palette().brush(QPalette::Window);
        return {};
    case Qt::FontRole:
        if (m_document.rowKind(at) == RowKind::Comment) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case kWholeRowRole:
        // The view reads this role to decide which rows get a span across every column.
        return wholeRow(row);
    default:
        return {};
    }
}

bool VocabularyTableModel::inShownNames(const QString& wanted) const {
    // A noun table shows every field as it stands, so no shown name stands in for a field.
    if (nouns())
        return false;
    if (tr("Verb").contains(wanted, Qt::CaseInsensitive) ||
        tr("Preposition").contains(wanted, Qt::CaseInsensitive))
        return true;
    return std::any_of(quendril::kCases.begin(), quendril::kCases.end(), [&](const auto& grammar) {
        return QString::fromUtf8(grammar.title).contains(wanted, Qt::CaseInsensitive);
    });
}

QVariant VocabularyTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation == Qt::Horizontal) {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        std::string_view title;
        if (nouns()) {
            // Noun column 0 takes kCases[1], column 1 takes kCases[2], and so on; the last column
            // is English.
            title = section < kNounColumns - 1
                        ? quendril::kCases[static_cast<std::size_t>(section) + 1].title
                        : "English";
        } else if (section == KindColumn) {
            title = "Kind";
        } else if (section == InfinitiveColumn) {
            title = "Infinitive";
        } else if (section < CaseColumn) {
            title = quendril::kPersons[static_cast<std::size_t>(section - 1)].pronoun;
        } else {
            title = section == CaseColumn ? "Case" : "English";
        }
        return QString::fromUtf8(title);
    }
    // The vertical header numbers rows from 1, as the check numbers lines.
    if (section < 0 || section >= rowCount())
        return {};
    // Rows are numbered as the check numbers the file's lines; a row with a problem says which
    // kind, in a word and an icon.
    const auto* findings =
        m_stale ? nullptr : m_document.findingsOf(static_cast<std::size_t>(section));
    // Any error among a row's findings makes it an error row; other findings make it a warning
    // row.
    const bool error =
        findings && quendril::VocabularyCheck::severityOf(*findings) == Severity::Error;
    switch (role) {
    case Qt::DisplayRole:
        if (!findings)
            return QString::number(section + 1);
        // For example, row 11 with an error is labelled "12 error".
        return tr("%1 %2").arg(section + 1).arg(error ? tr("error") : tr("warning"));
    case Qt::DecorationRole:
        if (!findings)
            return {};
        return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                         : QStyle::SP_MessageBoxWarning);
    case Qt::ToolTipRole:
        return messages(section);
    default:
        return {};
    }
}

Qt::ItemFlags VocabularyTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int field = fieldOf(index.row(), index.column());
    // The kind cell of a verb or preposition row is editable, although it maps to no field.
    const bool kind = !nouns() && index.column() == KindColumn && !wholeRow(index.row());
    if (field == -1 && !kind) {
        // A person of a preposition has nothing to hold; the rest of a whole row is part of it.
        if (m_document.rowKind(static_cast<std::size_t>(index.row())) == RowKind::Preposition)
            return Qt::NoItemFlags;
        // Other cells of a whole row can be selected but not edited, because column 0 holds the
        // line.
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!m_readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool VocabularyTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A read-only table takes no edit, whatever the view allows.
    if (!index.isValid() || role != Qt::EditRole || m_readOnly)
        return false;
    const int row = index.row();
    const auto at = static_cast<std::size_t>(row);
    const RowKind kind = m_document.rowKind(at);
    const std::string old(m_document.text(at));
    std::string line;
    const int field = fieldOf(row, index.column());
    // What the table shows for a NUL is a NUL again; a line break typed or pasted into a cell
    // would cut the line in two in the file, and becomes a blank.
    QString typed = value.toString();
    typed.replace(kNulShown, QChar(0));
    typed.replace(QLatin1Char('\r'), QLatin1Char(' '));
    typed.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (field == -2) {
        typed.replace(kTabShown, QLatin1Char('\t'));
        line = typed.toStdString();
    } else if (!nouns() && index.column() == KindColumn && field == -1) {
        // Any text other than the translated "Preposition" means a verb. Choosing the kind the row
        // already has changes nothing.
        const bool preposition = typed == tr("Preposition");
        if (preposition == (kind == RowKind::Preposition))
            return false;
        // The first field, the case and the English stay; the persons come or go.
        line = quendril::convertedLine(old, preposition ? LineKind::Preposition : LineKind::Verb);
    } else if (field >= 0) {
        line = quendril::withField(old, static_cast<std::size_t>(field), typed.toStdString());
    } else {
        return false;
    }
    // An edit that leaves the line as it was pushes no undo command.
    if (line == old)
        return false;
    const LineId before = m_document.lineAt(at);
    // A new line id is made for the edited text, passing the id of the line it replaces.
    const LineId after = m_document.lineFor(std::move(line), before);
    // Each cell edit is one undo step, named after its line counted from 1.
    pushReplace(row, {before}, {after}, tr("Edit line %1").arg(row + 1));
    return true;
}

void VocabularyTableModel::pushReplace(int row, std::vector<LineId> before,
                                       std::vector<LineId> after, const QString& what) {
    m_undo.push(new ReplaceRowsCommand(*this, row, std::move(before), std::move(after), what));
}

void VocabularyTableModel::insertLines(int row, const QStringList& texts, const QString& what) {
    if (m_readOnly || texts.isEmpty())
        return;
    std::vector<LineId> lines;
    // The line above the insertion point goes to lineFor. At row 0 there is none, and SIZE_MAX is
    // passed instead.
    const std::size_t above = row > 0 ? static_cast<std::size_t>(row - 1) : SIZE_MAX;
    for (QString text : texts) {
        text.replace(kNulShown, QChar(0));
        // New lines replace no existing line, hence kNoLine.
        lines.push_back(m_document.lineFor(text.toStdString(), Document::kNoLine, above));
    }
    // With nothing before, this command inserts the lines at `row`.
    pushReplace(row, {}, std::move(lines), what);
}

void VocabularyTableModel::removeLines(int row, int count, const QString& what) {
    if (m_readOnly || count <= 0)
        return;
    // The removed rows' ids are kept in the command, so undo can put the same lines back.
    pushReplace(row,
                m_document.lines(static_cast<std::size_t>(row), static_cast<std::size_t>(count)),
                {}, what);
}

void VocabularyTableModel::moveLines(int row, int count, int by) {
    // The moved rows must stay within the table; a move of 0 or outside it does nothing.
    if (m_readOnly || count <= 0 || by == 0 || row + by < 0 || row + count + by > rowCount())
        return;
    const int first = std::min(row, row + by);
    const int span = count + std::abs(by);
    std::vector<LineId> before =
        m_document.lines(static_cast<std::size_t>(first), static_cast<std::size_t>(span));
    std::vector<LineId> after = before;
    // Example: row 5, count 2, by -1 gives first 4 and span 3. [L4,L5,L6] rotates to [L5,L6,L4].
    // With by +1, first is 5 and [L5,L6,L7] rotates to [L7,L5,L6].
    if (by < 0)
        std::rotate(after.begin(), after.begin() + std::abs(by), after.end());
    else
        std::rotate(after.begin(), after.begin() + count, after.end());
    // A move is one command over the rows it touches, so undo restores them in one step.
    pushReplace(first, std::move(before), std::move(after),
                count == 1 ? tr("Move line %1").arg(row + 1) : tr("Move %1 lines").arg(count));
}

void VocabularyTableModel::replaceRows(int row, int count, std::span<const LineId> lines) {
    // The first change after a check marks the findings stale. The signals around it let listeners
    // drop what they show, until check runs again.
    if (!m_stale) {
        emit findingsAboutToChange();
        m_stale = true;
        emit findingsChanged();
    }
    const int added = static_cast<int>(lines.size());
    // Rows present both before and after are changed in place; only the difference is inserted or
    // removed. Example: 1 row replaced by 3 inserts rows row+1 to row+2 and updates row.
    const int common = std::min(count, added);
    // Qt requires the begin call before the document changes and the matching end call after it.
    if (added > count)
        beginInsertRows({}, row + common, row + added - 1);
    else if (added < count)
        beginRemoveRows({}, row + common, row + count - 1);
    m_document.replaceRows(static_cast<std::size_t>(row), static_cast<std::size_t>(count), lines);
    if (added > count)
        endInsertRows();
    else if (added < count)
        endRemoveRows();
    if (common > 0)
        emit dataChanged(index(row, 0), index(row + common - 1, columnCount() - 1));
    // Restarting the timer puts off the check until this round of edits has been applied.
    m_check.start();
}

// The check recomputes the findings for every line. Then the vertical header, the tooltips and the
// problem summary are refreshed.
void VocabularyTableModel::check() {
    emit findingsAboutToChange();
    m_document.check();
    m_stale = false;
    emit findingsChanged();
    if (rowCount() > 0) {
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
    }
    emit checked();
}

void VocabularyTableModel::resetDocument(Document document) {
    // A pending check is cancelled, since the new document comes already checked.
    m_check.stop();
    beginResetModel();
    emit findingsAboutToChange();
    m_document = std::move(document); // read, and so checked
    m_stale = false;
    emit findingsChanged();
    endResetModel();
    // Undo history refers to lines of the old document, so it is cleared.
    m_undo.clear();
    emit checked();
}

void VocabularyTableModel::markWritten(const quendril::FileFingerprint& written) {
    m_document.markWritten(written);
    // Marking the undo stack clean makes the page's modified() false until the next edit.
    m_undo.setClean();
}
