// The status line's labels. Screen readers read the labels' texts as their names.
#include "statusline.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Every label is plain text, so a message, a path or a reason shows as written, and it is centred
// vertically whatever its horizontal alignment.
QLabel* plainLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// A tooltip of a set width: as rich text, a long sentence wraps instead of running across the
// screen.
QString wrappedTip(const std::optional<QString>& text) {
    if (!text)
        return {};
    // The text is escaped because the table makes the tooltip rich text; 440 is the table's width
    // in pixels.
    return QStringLiteral("<table width=\"440\"><tr><td>%1</td></tr></table>")
        .arg(text->toHtmlEscaped());
}

QString fullPath(const std::filesystem::path& path) {
    // Relative paths are made absolute from the current folder; cleanPath then removes "." and
    // ".." parts and doubled separators.
    return QDir::cleanPath(QString::fromStdString(std::filesystem::absolute(path).string()));
}

QString withHomeAsTilde(const QString& full) {
    const QString home = QDir::homePath();
    // The separator check keeps a sibling from matching: with home "/home/a", "/home/a/words"
    // becomes "~/words" but "/home/ab" stays whole.
    if (full == home || full.startsWith(home + u'/'))
        return u'~' + full.mid(home.size());
    return full;
}

} // namespace

StatusLine::StatusLine(QStatusBar* bar)
    : QWidget(bar) {
    // Two lines of this widget's font; the message, the notices and this widget are all held to
    // it, so the bar's height does not change with their texts.
    const int twoLines = 2 * fontMetrics().lineSpacing();
    // The message is the bar's child, not this widget's: it goes in the bar's stretching left
    // part, while the score and the folder stack in this widget.
    m_message = plainLabel(bar, "statusMessage", Qt::AlignLeft);
    m_message->setWordWrap(true);
    m_message->setFixedHeight(twoLines);
    m_message->setContentsMargins(4, 0, 0, 0);
    m_score = plainLabel(this, "statusScore", Qt::AlignRight);
    m_score->setToolTip(
        tr("This run: questions answered correctly, wrong tries, and answers shown"));
    m_folder = plainLabel(this, "statusFolder", Qt::AlignRight);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 6, 0);
    lines->setSpacing(0);
    lines->addWidget(m_score);
    lines->addWidget(m_folder);
    setFixedHeight(twoLines);
    m_notKeeping = plainLabel(bar, "statusNotKeeping", Qt::AlignRight);
    m_notKeeping->setFixedHeight(twoLines);
    m_notKeeping->setFrameShape(QFrame::StyledPanel);
    m_notKeeping->hide();
    m_weakSpots = plainLabel(bar, "statusWeakSpots", Qt::AlignRight);
    m_weakSpots->setText(tr("Weak spots"));
    m_weakSpots->setToolTip(tr("Questions come back to the forms you miss and to the cases and "
                               "persons you miss most (Tools > Practise Weak Spots)"));
    m_weakSpots->setAccessibleDescription(m_weakSpots->toolTip());
    m_weakSpots->setFixedHeight(twoLines);
    m_weakSpots->setFrameShape(QFrame::StyledPanel);
    m_weakSpots->hide();
    m_recordNotice = plainLabel(bar, "statusRecordNotice", Qt::AlignRight);
    m_recordNotice->setText(tr("Record moved aside"));
    m_recordNotice->setFixedHeight(twoLines);
    m_recordNotice->setFrameShape(QFrame::StyledPanel);
    m_recordNotice->hide();
    bar->setSizeGripEnabled(false);
    // Permanent widgets line up at the right in the order they are added, so this widget, added
    // last, is the rightmost, with the notices to its left.
    bar->addWidget(m_message, 1);
    bar->addPermanentWidget(m_weakSpots);
    bar->addPermanentWidget(m_recordNotice);
    bar->addPermanentWidget(m_notKeeping);
    bar->addPermanentWidget(this);
}

void StatusLine::showKeeping(const std::optional<QString>& notKeepingReason, std::size_t waiting) {
    // The text tells only how many answers wait: 0 gives "Not keeping answers" and 3 gives "3
    // answers waiting"; the label shows only while there is a reason.
    m_notKeeping->setText(waiting == 0   ? tr("Not keeping answers")
                          : waiting == 1 ? tr("1 answer waiting")
                                         : tr("%1 answers waiting").arg(waiting));
    m_notKeeping->setVisible(notKeepingReason.has_value());
    m_notKeeping->setToolTip(wrappedTip(notKeepingReason));
    // The screen reader hears the reason unwrapped, without the tooltip's markup.
    m_notKeeping->setAccessibleDescription(notKeepingReason.value_or(QString()));
}

void StatusLine::showRecordNotice(const std::optional<QString>& notice) {
    m_recordNotice->setVisible(notice.has_value());
    m_recordNotice->setToolTip(wrappedTip(notice));
    m_recordNotice->setAccessibleDescription(notice.value_or(QString()));
}

void StatusLine::showWeakSpots(bool on) {
    m_weakSpots->setVisible(on);
}

void StatusLine::showMessage(const QString& message) {
    m_message->setText(message);
}

void StatusLine::showScore(int correct, int wrongTries, int shown) {
    m_score->setText(tr("Correct %1 \u00B7 Wrong tries %2 \u00B7 Shown %3")
                         .arg(correct)
                         .arg(wrongTries)
                         .arg(shown));
}

QString StatusLine::shownPath(const std::filesystem::path& path) {
    return withHomeAsTilde(fullPath(path));
}

void StatusLine::showFolder(const std::filesystem::path& folder) {
    const QString full = fullPath(folder);
    const QString shown = withHomeAsTilde(full);
    // Elided in the middle to at most 180 pixels, so both the start and the last folders stay in
    // sight.
    m_folder->setText(m_folder->fontMetrics().elidedText(shown, Qt::ElideMiddle, 180));
    // The tooltip and the accessible name keep the absolute path, without the "~".
    m_folder->setToolTip(tr("Vocabulary folder: %1").arg(full));
    m_folder->setAccessibleName(tr("Vocabulary folder: %1").arg(full));
}
