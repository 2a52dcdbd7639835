// The statistics window: the span asked for, the tabs, and what each reads from the record.
#include "statisticswindow.h"

#include "answerkeeping.h"
#include "answerspage.h"
#include "confusionspage.h"
#include "core/recall.h"
#include "progresspage.h"
#include "secondarywindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

StatisticsWindow::StatisticsWindow(const menuQuendril& menus, AnswerKeeping& answers,
                                   QWidget* parent)
    : QWidget(parent)
    , m_answers(answers) {
    setUpSecondaryWindow(*this, menus);
    setObjectName(QStringLiteral("statisticsWindow"));
    setWindowTitle(tr("Session Statistics"));
    resize(1040, 720);

    m_span = new QComboBox(this);
    m_span->setObjectName(QStringLiteral("statisticsSpan"));
    m_span->addItems({tr("This session"), tr("All time")}); // as Span orders them
    m_span->setAccessibleName(tr("Answers of"));
    auto* spanLabel = new QLabel(tr("&Answers of:"), this);
    spanLabel->setBuddy(m_span);
    auto* top = new QHBoxLayout;
    top->addWidget(spanLabel);
    top->addWidget(m_span);
    top->addStretch(1);

    m_answersPage = new AnswersPage(this);
    m_progress = new ProgressPage(this);
    m_confusions = new ConfusionsPage(this);
    // The confusions page's request is passed on as this window's own signal, with the same
    // arguments.
    connect(m_confusions, &ConfusionsPage::practiseRequested, this,
            &StatisticsWindow::practiseRequested);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("statisticsTabs"));
    // Inserting at the Tab values keeps each tab's index equal to its enum, which showRecord
    // compares with currentIndex.
    m_tabs->insertTab(AnswersTab, m_answersPage, tr("Answers"));
    m_tabs->insertTab(ProgressTab, m_progress, tr("Progress"));
    m_tabs->insertTab(ConfusionsTab, m_confusions, tr("Confusions"));
    // The loop below runs after the pages are built, so it finds any table they hold.
    addTabSwitchingKeys(*this, *m_tabs);
    // A table is one stop on the way round the window; the arrows move within it.
    for (QTableView* table : findChildren<QTableView*>())
        table->setTabKeyNavigation(false);

    // The news that the record was found damaged and a new one begun, so that a total that
    // starts again from nothing is explained.
    m_recordNotice = new QLabel(this);
    m_recordNotice->setObjectName(QStringLiteral("statisticsRecordNotice"));
    m_recordNotice->setWordWrap(true);
    // Plain text, so the notice shows as written and is never read as markup.
    m_recordNotice->setTextFormat(Qt::PlainText);
    m_recordNotice->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    m_recordNotice->setFrameShape(QFrame::StyledPanel);
    // Hidden until showRecord finds a notice to show.
    m_recordNotice->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_recordNotice);
    layout->addWidget(m_tabs);

    connect(m_span, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showCounts);
    // A change of tab rereads the record, so the page now in view is filled; the others are read
    // only when chosen.
    connect(m_tabs, &QTabWidget::currentChanged, this, &StatisticsWindow::showRecord);
    connect(m_progress, &ProgressPage::choiceChanged, this, &StatisticsWindow::showProgress);
    // A new answer and a change to the record both reread it, but showRecord does nothing while
    // the window is hidden.
    connect(&m_answers, &AnswerKeeping::recorded, this, &StatisticsWindow::showRecord);
    connect(&m_answers, &AnswerKeeping::changed, this, &StatisticsWindow::showRecord);
    // Fills the answers page at once from the still empty session counts, since the span is This
    // session at first.
    showCounts();
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The record is read on each showing, as showRecord skips its reads while the window is
    // hidden.
    showRecord();
}

// Returns the text that stands in place of the record: the not-keeping reason when there is no
// history, the error's message when read fails, and nullopt when it succeeded, which each caller
// turns into its own empty-page text with value_or.
std::optional<QString>
StatisticsWindow::readRecord(const std::function<ReadResult(quendril::History&)>& read) {
    quendril::History* history = m_answers.history();
    // The reason may be absent too; the sentence then ends at the colon.
    if (!history)
        return tr("Answers are not being kept: %1")
            .arg(m_answers.notKeepingReason().value_or(QString()));
    if (const ReadResult error = read(*history))
        return tr("The record of answers cannot be read: %1")
            .arg(QString::fromStdString(error->message));
    return std::nullopt;
}

void StatisticsWindow::showRecord() {
    if (!isVisible())
        return; // read when the window shows
    m_recordNotice->setText(m_answers.movedAsideNotice().value_or(QString()));
    m_recordNotice->setVisible(m_answers.movedAsideNotice().has_value());
    // This session's counts come from m_session, which only showStatistics changes, so only All
    // time needs the record read again.
    if (m_span->currentIndex() == AllTime)
        showCounts();
    // Only the page in view is read; the other record page waits for its tab to be chosen.
    if (m_tabs->currentIndex() == ProgressTab)
        showProgress();
    if (m_tabs->currentIndex() == ConfusionsTab)
        showConfusions();
}

void StatisticsWindow::showStatistics(const quendril::SessionStatistics& statistics) {
    // Kept even while All time is shown, so a switch back to This session shows the latest counts.
    m_session = statistics;
    if (m_span->currentIndex() == ThisSession)
        showCounts();
}

void StatisticsWindow::showCounts() {
    if (m_span->currentIndex() != AllTime) {
        // No recall is given for the session: nullopt stands in its place.
        m_answersPage->showCounts(
            m_session, std::nullopt,
            tr("No answers yet.\n\nAnswer a question and press Next: how each one went appears "
               "here, by the case of the noun and by the person of the verb."));
        return;
    }
    // All time shows, beside the counts, how well the forms met will be remembered a day from
    // now: the recall at a review is 1 by definition, and says nothing of a form just missed.
    quendril::SessionStatistics statistics;
    std::vector<quendril::FormMemory> forms;
    quendril::History::MarksLeftOut withoutMarks;
    // The three reads stop at the first error, which becomes the text shown; what was read before
    // it still goes to the page.
    const QString nothing = readRecord([&](quendril::History& history) {
                                if (auto error = history.totals(statistics))
                                    return error;
                                if (auto error = history.withoutMarks(withoutMarks))
                                    return error;
                                return history.forms(forms);
                            }).value_or(tr("No answers kept yet."));
    m_answersPage->showCounts(
        statistics, quendril::meanRecall(forms, m_answers.now() + quendril::kDayMilliseconds),
        nothing, withoutMarks);
}

void StatisticsWindow::showProgress() {
    std::vector<quendril::DayStatistics> days;
    const QString nothing =
        readRecord([&](quendril::History& history) {
            return history.progress(kProgressDays, days);
        }).value_or(tr("No answers kept yet. Each day with answers adds a point here."));
    m_progress->showDays(days, nothing);
}

void StatisticsWindow::showConfusions() {
    quendril::Confusions confusions;
    const QString nothing =
        readRecord([&](quendril::History& history) { return history.confusions(confusions); })
            .value_or(tr("No confusions yet: every form written so far was the one asked, or "
                         "none is kept yet."));
    m_confusions->showConfusions(confusions, nothing);
}
