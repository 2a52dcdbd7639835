// The Accent Marks dialog, and the marks remembered per folder.
#include "accentmarksdialog.h"

#include "platform/text.h"
#include "platform/unicode.h"
#include "settings.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Column { MarkColumn, ExampleColumn, FormsColumn, LettersColumn };

// "U+0301"
QString codeOf(char32_t mark) {
    // Pads the hexadecimal code to at least four digits and uppercases it, so 0x301 gives "U+0301"
    // while 0x1DC0 keeps all four of its digits as "U+1DC0". rememberedLeftOutMarks reads this
    // form back by dropping the first two characters.
    return QStringLiteral("U+%1").arg(static_cast<uint>(mark), 4, 16, QLatin1Char('0')).toUpper();
}

// The settings key of a folder: its absolute path, with nothing in it that settings read as a
// group.
QString folderKey(const std::filesystem::path& folder) {
    // Making the path absolute and lexically normal gives a relative path and one with "a/../b" in
    // it the same key as the plain absolute path. generic_string writes forward slashes on every
    // platform.
    const QString path = QString::fromStdString(
        std::filesystem::absolute(folder).lexically_normal().generic_string());
    // The path is Base64url-encoded without padding, so no slash from it reaches QSettings, which
    // would read slashes as nested groups. Every folder sits as one key under the single group
    // "accentMarks".
    return QStringLiteral("accentMarks/") +
           QString::fromLatin1(path.toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                      QByteArray::OmitTrailingEquals));
}

} // namespace

// Each entry of `marks` gives one row, in the order given. `leftOut` only decides which rows start
// ticked, so a mark in it that `marks` lacks gets no row and never comes back from leftOut().
AccentMarksDialog::AccentMarksDialog(const std::vector<quendril::MarkUse>& marks,
                                     const std::vector<char32_t>& leftOut, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("accentMarksDialog"));
    setWindowTitle(tr("Accent Marks"));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        marks.empty()
            ? tr("The answers of this vocabulary use no accent marks: every answer is judged "
                 "letter by letter.")
            : tr("Tick the marks that an answer may leave out: an answer that lacks only those "
                 "is right, and the hint says \u201CMind the accent marks.\u201D A mark typed on "
                 "another letter is still wrong. A mark that makes letters of its own (й, ё, "
                 "č, ā) lets those letters be typed as their base letter when ticked."),
        this);
    explanation->setObjectName(QStringLiteral("accentMarksExplanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    m_marks = new QTreeWidget(this);
    m_marks->setObjectName(QStringLiteral("accentMarksList"));
    m_marks->setAccessibleName(tr("Accent marks that may be left out"));
    m_marks->setRootIsDecorated(false);
    m_marks->setHeaderLabels(
        {tr("Mark"), tr("Example"), tr("Forms"), tr("Letters of their own it makes")});
    m_marks->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const quendril::MarkUse& use : marks) {
        const QString name =
            QString::fromStdString(quendril::characterNames(quendril::Chr(use.mark)));
        QStringList letters;
        for (const std::string& letter : use.letters)
            letters << QString::fromStdString(letter);
        auto* item = new QTreeWidgetItem(m_marks);
        item->setText(MarkColumn, codeOf(use.mark) + u' ' + name);
        item->setText(ExampleColumn, QString::fromStdString(use.example));
        item->setText(FormsColumn, QString::number(use.forms));
        item->setTextAlignment(FormsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(LettersColumn, letters.join(QStringLiteral(", ")));
        // The code point is stored as uint in Qt::UserRole, so leftOut() and lists() recover the
        // mark without parsing the displayed text.
        item->setData(MarkColumn, Qt::UserRole, static_cast<uint>(use.mark));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A row starts ticked when its mark appears anywhere in `leftOut`; a mark listed twice
        // there ticks its row just the same.
        item->setCheckState(MarkColumn,
                            std::find(leftOut.begin(), leftOut.end(), use.mark) != leftOut.end()
                                ? Qt::Checked
                                : Qt::Unchecked);
        // Screen readers get one sentence per row. %n picks the plural form from use.forms, and
        // the letters clause is appended only when the mark makes letters of its own.
        item->setData(
            MarkColumn, Qt::AccessibleTextRole,
            tr("%1, for example %2, in %n forms", nullptr, static_cast<int>(use.forms))
                    .arg(name, QString::fromStdString(use.example)) +
                (letters.isEmpty()
                     ? QString()
                     : tr("; makes the letters %1").arg(letters.join(QStringLiteral(", ")))));
    }
    if (m_marks->topLevelItemCount() > 0)
        m_marks->setCurrentItem(m_marks->topLevelItem(0));
    // With no marks the empty list is hidden, leaving the explanation and a Close button, and the
    // dialog below is made shorter.
    m_marks->setVisible(!marks.empty());
    layout->addWidget(m_marks, 1);

    // Close has the reject role, so a dialog built with no marks is always rejected, never
    // accepted.
    auto* buttons = new QDialogButtonBox(
        marks.empty() ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
        this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, marks.empty() ? 160 : 360);
}

// Walks the rows in their display order, which is the order of the constructor's `marks`, and
// collects the code points of the ticked ones. The result is empty when nothing is ticked or no
// marks were listed.
std::vector<char32_t> AccentMarksDialog::leftOut() const {
    std::vector<char32_t> marks;
    for (int i = 0; i < m_marks->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_marks->topLevelItem(i);
        if (item->checkState(MarkColumn) == Qt::Checked)
            marks.push_back(static_cast<char32_t>(item->data(MarkColumn, Qt::UserRole).toUInt()));
    }
    return marks;
}

// True only for a mark given to the constructor, whether or not its row is ticked.
bool AccentMarksDialog::lists(char32_t mark) const {
    for (int i = 0; i < m_marks->topLevelItemCount(); ++i) {
        if (m_marks->topLevelItem(i)->data(MarkColumn, Qt::UserRole).toUInt() == mark)
            return true;
    }
    return false;
}

std::vector<char32_t> rememberedLeftOutMarks(const std::filesystem::path& folder) {
    std::vector<char32_t> marks;
    // A folder never chosen has no key and reads as an empty list, so no mark is ticked.
    const QStringList kept = learnerSettings().value(folderKey(folder)).toStringList();
    for (const QString& code : kept) {
        bool ok = false;
        // mid(2) drops the "U+" that codeOf writes, so "U+0301" becomes "0301" and then 0x301. An
        // entry that does not start with "U+", is not hexadecimal or is not a combining mark is
        // skipped.
        const uint mark = code.mid(2).toUInt(&ok, 16);
        if (ok && code.startsWith(QStringLiteral("U+")) && quendril::isCombiningMark(mark))
            marks.push_back(static_cast<char32_t>(mark));
    }
    return marks;
}

void rememberLeftOutMarks(const std::filesystem::path& folder, const std::vector<char32_t>& marks) {
    QSettings kept = learnerSettings();
    // An empty choice removes the key instead of storing an empty list, so the folder reads back
    // as never chosen.
    if (marks.empty()) {
        kept.remove(folderKey(folder));
        return;
    }
    QStringList codes;
    // Each mark is written in the order given as "U+XXXX", the form that rememberedLeftOutMarks
    // parses.
    for (const char32_t mark : marks)
        codes << codeOf(mark);
    kept.setValue(folderKey(folder), codes);
}
