// The statistics' Progress page: a line a day, with its table.
#include "progresspage.h"

#include "core/grammar.h"
#include "statisticslook.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

using quendril::OutcomeCounts;

// Uses `number` as an index into the per-case or per-person counts. An index past their end gives
// empty counts rather than reading outside them. For example, Case 3 returns byCase[3].
OutcomeCounts ProgressChoice::of(const quendril::SessionStatistics& counts) const {
    const auto at = static_cast<std::size_t>(number);
    switch (grouping) {
    case Grouping::Case:
        return at < counts.byCase.size() ? counts.byCase[at] : OutcomeCounts{};
    case Grouping::Person:
        return at < counts.byPerson.size() ? counts.byPerson[at] : OutcomeCounts{};
    // Falls out of the switch to the overall counts. Any grouping outside these cases does the
    // same.
    case Grouping::Nothing:
        break;
    }
    return counts.total;
}

// Page 0 of the stack is the "nothing yet" label. Page 1 holds the chooser, chart and table, and
// showDays switches between them.
ProgressPage::ProgressPage(QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("progressPages"));
    m_none = nothingYetLabel(QStringLiteral("progressNothingYet"), this);

    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("progressChoice"));
    m_choice->setAccessibleName(tr("Also draw"));
    // m_choices matches the combo's items index for index: Nothing first, then the cases, then the
    // persons. choice() relies on this, so add to both together.
    m_choices << ProgressChoice{};
    m_choice->addItem(tr("Nothing more"));
    const QStringList cases = caseTitles();
    // Starts at 1, and uses the same index for the title and for of().
    for (int number = 1; number < static_cast<int>(quendril::kCases.size()); ++number) {
        m_choices << ProgressChoice{ProgressChoice::Grouping::Case, number};
        m_choice->addItem(cases[number]);
    }
    const QStringList persons = personNames();
    for (int number = 1; number < static_cast<int>(quendril::kPersons.size()); ++number) {
        m_choices << ProgressChoice{ProgressChoice::Grouping::Person, number};
        m_choice->addItem(persons[number]);
    }
    auto* choiceLabel = new QLabel(tr("Beside all questions, &draw:"), this);
    choiceLabel->setBuddy(m_choice);

    auto* chart = new QChart;
    chart->setTitle(tr("Right at the first try, day by day"));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The days go along the axis as they fall, gaps and all; each day with answers can have its
    // label under it.
    m_days = new QCategoryAxis;
    m_days->setObjectName(QStringLiteral("progressDays"));
    // Each label sits on its value rather than between category bounds, so it lands under its
    // day's point.
    m_days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_days->setTitleText(tr("Day"));
    chart->addAxis(m_days, Qt::AlignBottom);
    auto* share = new QValueAxis;
    // A fixed 0–100 range, so days and choices compare on the same scale.
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d %%"));
    share->setTitleText(tr("Right at the first try"));
    chart->addAxis(share, Qt::AlignLeft);
    // Every series shares both axes, so lines and points land on the same places.
    const auto addSeries = [&](QXYSeries* series, const QColor& colour) {
        series->setColor(colour);
        chart->addSeries(series);
        series->attachAxis(m_days);
        series->attachAxis(share);
    };
    m_overallLine = new QLineSeries;
    m_overallLine->setName(tr("All questions"));
    m_chosenLine = new QLineSeries;
    m_overallPoints = new QScatterSeries;
    m_overallPoints->setObjectName(QStringLiteral("progressPointsAll"));
    m_chosenPoints = new QScatterSeries;
    m_chosenPoints->setObjectName(QStringLiteral("progressPointsChosen"));
    // A line and its points share a colour so they read as one. All questions take the first
    // outcome colour, and the choice takes the second.
    addSeries(m_overallLine, QColor(kOutcomes[0].colour));
    addSeries(m_chosenLine, QColor(kOutcomes[1].colour));
    addSeries(m_overallPoints, QColor(kOutcomes[0].colour));
    addSeries(m_chosenPoints, QColor(kOutcomes[1].colour));
    for (QScatterSeries* points : {m_overallPoints, m_chosenPoints}) {
        points->setMarkerSize(9);
        points->setBorderColor(points->color());
        // The legend names each line once, also after a series is shown again.
        const auto unnamed = [chart, points] {
            for (QLegendMarker* marker : chart->legend()->markers(points))
                marker->setVisible(false);
        };
        unnamed();
        // Runs with the chart as context, so the connection goes when the chart does.
        connect(points, &QScatterSeries::visibleChanged, chart, unnamed);
    }
    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("chartProgress"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(420, 280);
    m_view->setAccessibleName(tr("Chart of the share right at the first try by day"));

    // The page owns the model and rebuilds it on each showDays.
    m_model = new QStandardItemModel(this);
    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("tableProgress"));
    table->setAccessibleName(tr("Right at the first try by day"));
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();

    auto* progress = new QWidget(this);
    progress->setObjectName(QStringLiteral("progressCharts"));
    auto* layout = new QVBoxLayout(progress);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QHBoxLayout;
    choice->addWidget(choiceLabel);
    choice->addWidget(m_choice);
    choice->addStretch(1);
    layout->addLayout(choice);
    layout->addWidget(m_view, 3);
    layout->addWidget(table, 2);

    addWidget(m_none);
    addWidget(progress);
    // The page does not redraw here. A new choice only takes effect at the next showDays, which
    // reads choice().
    connect(m_choice, &QComboBox::currentIndexChanged, this, &ProgressPage::choiceChanged);
}

// The index is -1 when nothing is selected. That, or any index past m_choices, gives the default
// choice, which draws nothing more.
ProgressChoice ProgressPage::choice() const {
    const qsizetype at = m_choice->currentIndex();
    return at >= 0 && at < m_choices.size() ? m_choices[at] : ProgressChoice{};
}

void ProgressPage::showDays(const std::vector<quendril::DayStatistics>& days,
                            const QString& nothing) {
    m_none->setText(nothing);
    // No days shows the label page with `nothing`; otherwise the chart page is shown.
    setCurrentIndex(days.empty() ? 0 : 1);
    const ProgressChoice chosen = choice();
    const bool drawn = chosen.grouping != ProgressChoice::Grouping::Nothing;
    const QString chosenName = m_choice->currentText();
    // Percent right at the first try, for example 3 of 4 gives 75.0. It is only called where
    // questions() is above 0.
    const auto share = [](const OutcomeCounts& counts) {
        return 100.0 * counts.firstTry / counts.questions();
    };
    const auto percent = [](double value) {
        // Rounds to a whole percent, so 66.67 reads "67 %".
        return tr("%1 %").arg(qRound(value));
    };

    QList<QPointF> overall;
    QList<QPointF> line;
    QStringList said;
    // clear() also drops the header labels, which are set again because the column count depends
    // on the choice.
    m_model->clear();
    // Headings on two lines, so that each fits its column.
    QStringList columns{tr("Day"), tr("Questions\nasked"), tr("Share right at\nthe first try")};
    if (drawn)
        columns << tr("%1:\nquestions asked").arg(chosenName)
                << tr("%1: share right\nat the first try").arg(chosenName);
    m_model->setHorizontalHeaderLabels(columns);
    // Whole days from the first day shown, as they fall on the calendar.
    const QDate firstDay =
        days.empty() ? QDate()
                     : QDate::fromString(QString::fromStdString(days.front().day), Qt::ISODate);
    QList<std::pair<qreal, QDate>> labelled;
    for (const quendril::DayStatistics& day : days) {
        const QDate date = QDate::fromString(QString::fromStdString(day.day), Qt::ISODate);
        const auto x = static_cast<qreal>(firstDay.daysTo(date));
        labelled << std::pair{x, date};
        QList<QStandardItem*> row;
        const auto cell = [&row](const QString& text) {
            auto* item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << item;
        };
        row << new QStandardItem(QLocale().toString(date, QLocale::ShortFormat));
        const OutcomeCounts& total = day.counts.total;
        cell(QString::number(total.questions()));
        cell(total.questions() > 0 ? percent(share(total)) : QString());
        // A day with no questions still gets a table row and an axis place, but no point, so the
        // line passes over it.
        if (total.questions() > 0) {
            overall << QPointF(x, share(total));
            // One entry per day with answers, joined into the chart's accessible description.
            said << tr("%1: %2 right at the first try")
                        .arg(QLocale().toString(date, QLocale::ShortFormat), percent(share(total)));
        }
        if (drawn) {
            const OutcomeCounts counts = chosen.of(day.counts);
            cell(QString::number(counts.questions()));
            cell(counts.questions() > 0 ? percent(share(counts)) : QString());
            // The chosen line gets a point only on days when the chosen case or person was asked.
            if (counts.questions() > 0)
                line << QPointF(x, share(counts));
        }
        m_model->appendRow(row);
    }
    m_overallLine->replace(overall);
    m_overallPoints->replace(overall);
    m_chosenLine->replace(line);
    m_chosenPoints->replace(line);
    // The combo's text names the line, and the chosen line and its points are hidden when nothing
    // more is chosen.
    m_chosenLine->setName(chosenName);
    m_chosenLine->setVisible(drawn);
    m_chosenPoints->setVisible(drawn);
    labelDays(labelled);
    m_view->setAccessibleDescription(said.join(QStringLiteral("; ")));
}

void ProgressPage::labelDays(const QList<std::pair<qreal, QDate>>& days) {
    // Removes every old label first. With no days the range is left as it was.
    for (const QString& label : m_days->categoriesLabels())
        m_days->remove(label);
    if (days.isEmpty())
        return;
    // Half a day's room before the first and after the last, so that a day alone stands in the
    // middle.
    m_days->setStartValue(days.front().first - 0.5);
    m_days->setRange(days.front().first - 0.5, days.back().first + 0.5);
    // From the last day back, a label for each day far enough from the one labelled after it
    // that at most about eight labels share the axis; each day once, in the order of the days.
    constexpr qreal kMostLabels = 8;
    // Days spanning 0 to 40 give a gap of 5. With a single day the gap is 0, and that day is
    // labelled.
    const qreal gap = (days.back().first - days.front().first) / kMostLabels;
    QList<std::pair<qreal, QDate>> labelled;
    // Walks back from the newest day, so the newest day is always labelled. For example, with the
    // gap of 5, days at 40, 37 and 34 give labels at 40 and 34.
    for (auto day = days.crbegin(); day != days.crend(); ++day) {
        if (labelled.isEmpty() || labelled.back().first - day->first >= gap)
            labelled << *day;
    }
    // The days of more than one year name their years, so that no two labels read alike.
    const QString format = days.front().second.year() == days.back().second.year()
                               ? QStringLiteral("d MMM")
                               : QStringLiteral("d MMM yyyy");
    // `labelled` runs newest first, so reading it in reverse appends the categories in increasing
    // place.
    for (auto day = labelled.crbegin(); day != labelled.crend(); ++day)
        m_days->append(QLocale().toString(day->second, format), day->first);
}
