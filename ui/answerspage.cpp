// The statistics' Answers page: two charts drawn with Qt Charts and their tables.
#include "answerspage.h"

#include "outcometable.h"
#include "statisticslook.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegend>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>
#include <vector>

using quendril::OutcomeCounts;

namespace {

// A step of 1, 2 or 5 times a power of ten that divides 0 to `highest` into at most six parts.
int tickInterval(int highest) {
    // Tries steps of 1, 2, 5, 10, 20, 50, 100 and so on, returning the first whose six parts reach
    // `highest`. For highest 7, 6×1 is too few and 6×2=12 suffices, giving 2. For 31, 6, 12 and 30
    // fall short and 60 suffices, giving 10. A value of 0 or less returns 1 at once.
    for (int power = 1;; power *= 10) {
        for (const int step : {1, 2, 5}) {
            if (highest <= 6 * step * power)
                return step * power;
        }
    }
}

} // namespace

AnswersPage::AnswersPage(QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("statisticsPages"));
    // Page 0 of the stack is this label and page 1 the charts; showCounts chooses between them.
    m_nothingYet = nothingYetLabel(QStringLiteral("statisticsNothingYet"), this);

    // A verb followed by an infinitive asks no case: its row says so, lest it be read as one.
    QStringList cases = caseTitles();
    // Only row 0 of the case breakdown is retitled; the other rows keep the titles caseTitles
    // gives.
    cases[0] = tr("Verb + infinitive (no case)");
    m_byCase =
        makeBreakdown(QStringLiteral("Case"), tr("By case"), tr("Case"), cases,
                      tr("its noun (a verb followed by an infinitive: on the whole answer)"));
    m_byPerson = makeBreakdown(QStringLiteral("Person"), tr("By person"), tr("Person"),
                               personNames(), tr("its verb form"));
    // The infinitive is a person of its own only where verbs are practised alone.
    m_byPerson.infinitiveWhenAsked = true;

    auto* note = new QLabel(
        tr("A question counts under its case when its noun was judged, and under its person when "
           "its verb form was: right at the first try when that part was never wrong. The total "
           "counts whole answers, as the score in the status bar does."),
        this);
    note->setObjectName(QStringLiteral("statisticsNote"));
    note->setWordWrap(true);

    auto* charts = new QWidget(this);
    charts->setObjectName(QStringLiteral("statisticsCharts"));
    // The charts sit side by side in row 0 with a table under each, and the note spans both
    // columns. Only row 0 stretches, so extra height goes to the charts.
    auto* grid = new QGridLayout(charts);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_byCase.view, 0, 0);
    grid->addWidget(m_byPerson.view, 0, 1);
    grid->addWidget(m_byCase.table, 1, 0);
    grid->addWidget(m_byPerson.table, 1, 1);
    grid->addWidget(note, 2, 0, 1, 2);
    grid->setRowStretch(0, 1);

    // Added in this order so that index 0 is the "nothing yet" label and index 1 the charts, as
    // setCurrentIndex in showCounts expects.
    addWidget(m_nothingYet);
    addWidget(charts);
}

void AnswersPage::showCounts(const quendril::SessionStatistics& counts,
                             const std::optional<quendril::MeanRecall>& recall,
                             const QString& nothing,
                             const quendril::History::MarksLeftOut& withoutMarks) {
    m_nothingYet->setText(nothing);
    // Even when the label is shown, both breakdowns are refreshed below, so they are current once
    // counts arrive.
    setCurrentIndex(counts.empty() ? 0 : 1);
    // Without recall, a default MeanRecall stands in, so showBreakdown always gets its spans; the
    // recall column is hidden in that case.
    const quendril::MeanRecall none;
    const quendril::MeanRecall& shown = recall ? *recall : none;
    showBreakdown(m_byCase, counts.byCase, counts.total, shown.byCase, withoutMarks.byCase);
    showBreakdown(m_byPerson, counts.byPerson, counts.total, shown.byPerson, withoutMarks.byPerson);
    const auto some = [](const std::array<int, 7>& counted) {
        return std::any_of(counted.begin(), counted.end(), [](int count) { return count > 0; });
    };
    // The without-marks column appears in both tables as soon as either breakdown counts anything,
    // so the two tables keep the same columns.
    const bool marks = some(withoutMarks.byCase) || some(withoutMarks.byPerson);
    for (const Breakdown* breakdown : {&m_byCase, &m_byPerson}) {
        breakdown->table->setColumnHidden(OutcomeTable::kRecallColumn, !recall);
        breakdown->table->setColumnHidden(OutcomeTable::kWithoutMarksColumn, !marks);
    }
}

AnswersPage::Breakdown AnswersPage::makeBreakdown(const QString& name, const QString& title,
                                                  const QString& axisTitle,
                                                  const QStringList& labels,
                                                  const QString& judgedOn) {
    Breakdown breakdown;
    breakdown.labels = labels;

    // Lying bars leave room for the names of the cases and persons beside them.
    auto* series = new QHorizontalStackedBarSeries;
    // One bar set per outcome, in kOutcomes order. breakdown.bars keeps them at the same index, so
    // showBreakdown refills the values without rebuilding the series.
    for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
        auto* bars = new QBarSet(statisticsText(kOutcomes[i].legend));
        bars->setColor(QColor(kOutcomes[i].colour));
        bars->setBorderColor(QColor(kOutcomes[i].colour));
        bars->setLabelColor(i == 0 ? Qt::white : Qt::black);
        series->append(bars);
        breakdown.bars[i] = bars;
    }
    series->setLabelsVisible(true);
    // "@value" draws each segment's count on the segment itself.
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setBarWidth(0.6);

    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* categories = new QBarCategoryAxis;
    breakdown.categories = categories;
    categories->setTitleText(axisTitle);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    // Ticks are dynamic, anchored at 0 and with no minor ticks; showBreakdown sets the interval
    // and range from the longest bar.
    breakdown.counts = new QValueAxis;
    breakdown.counts->setTitleText(tr("Questions"));
    breakdown.counts->setLabelFormat(QStringLiteral("%d"));
    breakdown.counts->setTickType(QValueAxis::TicksDynamic);
    breakdown.counts->setTickAnchor(0);
    breakdown.counts->setMinorTickCount(0);
    chart->addAxis(breakdown.counts, Qt::AlignBottom);
    series->attachAxis(breakdown.counts);

    // QChartView takes ownership of the chart, and the view, model and table are parented to the
    // page.
    breakdown.view = new QChartView(chart, this);
    breakdown.view->setObjectName(QStringLiteral("chartBy") + name);
    breakdown.view->setRenderHint(QPainter::Antialiasing);
    breakdown.view->setMinimumSize(420, 300);
    breakdown.view->setAccessibleName(tr("Chart of answers %1").arg(title.toLower()));

    breakdown.model = new OutcomeTable(labels, judgedOn, this);
    breakdown.table = new QTableView(this);
    breakdown.table->setObjectName(QStringLiteral("tableBy") + name);
    breakdown.table->setAccessibleName(tr("Answers %1").arg(title.toLower()));
    breakdown.table->setModel(breakdown.model);
    breakdown.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    breakdown.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    breakdown.table->setAlternatingRowColors(true);
    // Each heading keeps its width, on two lines; the last column takes the room left.
    breakdown.table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    breakdown.table->horizontalHeader()->setStretchLastSection(true);
    breakdown.table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With both scroll bars off and AdjustToContents, the table grows to show every row, and the
    // fixed vertical policy holds it at that height.
    breakdown.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    breakdown.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    breakdown.table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    breakdown.table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return breakdown;
}

void AnswersPage::showBreakdown(Breakdown& breakdown, std::span<const OutcomeCounts> rows,
                                const OutcomeCounts& total,
                                std::span<const std::optional<double>> recall,
                                std::span<const int> withoutMarks) {
    // The model gets every row and only the view hides any, so model row numbers stay equal to
    // indexes into `rows`.
    breakdown.model->setCounts(rows, total, recall, withoutMarks);
    // The rows drawn: all, but the infinitive among the persons while it counts nothing.
    std::vector<std::size_t> shown;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Only row 0 can be hidden, and only in a breakdown marked infinitiveWhenAsked while that
        // row has no questions. In that case the persons chart and table show rows 1 to 6.
        const bool hidden = row == 0 && breakdown.infinitiveWhenAsked && rows[row].questions() == 0;
        breakdown.table->setRowHidden(static_cast<int>(row), hidden);
        if (!hidden)
            shown.push_back(row);
    }
    // A horizontal chart draws its first category at the bottom: appended last to first, they
    // read from the top down in the order of the table.
    QStringList categories;
    std::array<QList<qreal>, kOutcomes.size()> values;
    int highest = 0;
    QStringList said;
    for (auto row = shown.rbegin(); row != shown.rend(); ++row) {
        const OutcomeCounts& counts = rows[*row];
        // A row beyond the labels given gets an empty category name from value().
        categories << breakdown.labels.value(static_cast<qsizetype>(*row));
        for (std::size_t i = 0; i < kOutcomes.size(); ++i)
            values[i] << counts.count(kOutcomes[i].outcome);
        // `highest` is the largest row total, which is the length of the longest stacked bar.
        highest = std::max(highest, counts.questions());
    }
    for (const std::size_t row : shown) {
        const OutcomeCounts& counts = rows[row];
        // Rows with no questions are drawn in the chart but left out of the spoken description.
        if (counts.questions() > 0)
            said << tr("%1: %2 questions, %3 right at the first try, %4 after wrong tries, %5 "
                       "shown")
                        .arg(breakdown.labels.value(static_cast<qsizetype>(row)))
                        .arg(counts.questions())
                        .arg(counts.firstTry)
                        .arg(counts.afterWrongTries)
                        .arg(counts.shown);
    }
    // The axis categories are replaced only when they differ, so an update with the same rows
    // changes just the bar values.
    if (breakdown.categories->categories() != categories) {
        breakdown.categories->clear();
        breakdown.categories->append(categories);
    }
    for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
        QBarSet* bars = breakdown.bars[i];
        // A bar set is refilled whole when the number of shown rows changed, and otherwise
        // replaced value by value. Either way it ends with one value per shown row.
        if (bars->count() != values[i].size()) {
            bars->remove(0, bars->count());
            bars->append(values[i]);
        } else {
            for (int at = 0; at < bars->count(); ++at)
                bars->replace(at, values[i][at]);
        }
    }
    // Zero is treated as 1, and the range is rounded up to a whole interval. For highest 0 the
    // interval is 1 and the range 0 to 1. For 13 the interval is 5 and (13+4)/5×5 gives 15. For 31
    // the interval is 10 and the range ends at 40.
    const int interval = tickInterval(std::max(highest, 1));
    breakdown.counts->setTickInterval(interval);
    breakdown.counts->setRange(0, ((std::max(highest, 1) + interval - 1) / interval) * interval);
    // The description joins the per-row sentences built above, in table order.
    breakdown.view->setAccessibleDescription(said.join(QStringLiteral("; ")));
}
