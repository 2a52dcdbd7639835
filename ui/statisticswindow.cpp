// The statistics window: two charts drawn with Qt Charts and their tables, or a line saying that
// there is nothing to draw yet.
#include "statisticswindow.h"

#include "core/grammar.h"
#include "secondarywindow.h"

#include <QAbstractTableModel>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegend>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <vector>

using quendril::Outcome;
using quendril::OutcomeCounts;

namespace {

// How each outcome is named in the legend and in the table's column, and drawn: in colours that
// colour-blind eyes tell apart too (Okabe and Ito's palette: blue, orange, reddish purple).
struct OutcomeLook {
    Outcome outcome;
    const char* legend;
    const char* column;
    QRgb colour;
};
constexpr std::array kOutcomes{
    OutcomeLook{Outcome::FirstTry, QT_TRANSLATE_NOOP("StatisticsWindow", "Right at the first try"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "First try"), 0x0072B2},
    OutcomeLook{Outcome::AfterWrongTries,
                QT_TRANSLATE_NOOP("StatisticsWindow", "Right after wrong tries"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "After wrong tries"), 0xE69F00},
    OutcomeLook{Outcome::Shown, QT_TRANSLATE_NOOP("StatisticsWindow", "Shown"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "Shown"), 0xCC79A7},
};

// A step of 1, 2 or 5 times a power of ten that divides 0 to `highest` into at most six parts.
int tickInterval(int highest) {
    for (int power = 1;; power *= 10) {
        for (const int step : {1, 2, 5}) {
            if (highest <= 6 * step * power)
                return step * power;
        }
    }
}

// The rows' names, as every window names the cases and persons.
QStringList caseTitles() {
    QStringList titles;
    for (const quendril::GrammaticalCase& grammaticalCase : quendril::kCases)
        titles << QString::fromUtf8(grammaticalCase.title);
    return titles;
}

// Person 0, the infinitive, is named as the case of that name is.
QStringList personNames() {
    QStringList names{QString::fromUtf8(quendril::kCases[0].title)};
    for (std::size_t person = 1; person < quendril::kPersons.size(); ++person)
        names << QString::fromUtf8(quendril::kPersons[person].pronoun);
    return names;
}

} // namespace

// The numbers of one breakdown: a row per case or person, then the total of whole answers; a
// column for the questions and one per outcome.
class OutcomeTable final : public QAbstractTableModel {
public:
    OutcomeTable(QStringList labels, QObject* parent)
        : QAbstractTableModel(parent)
        , m_labels(std::move(labels))
        , m_rows(static_cast<std::size_t>(m_labels.size())) {}

    void setCounts(std::span<const OutcomeCounts> rows, const OutcomeCounts& total) {
        std::copy(rows.begin(), rows.end(), m_rows.begin());
        m_total = total;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 1 + static_cast<int>(kOutcomes.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const bool total = index.row() == static_cast<int>(m_rows.size());
        const OutcomeCounts& counts =
            total ? m_total : m_rows[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0
                       ? counts.questions()
                       : counts.count(
                             kOutcomes[static_cast<std::size_t>(index.column() - 1)].outcome);
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (total) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (orientation == Qt::Vertical) {
            if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
                return {};
            return section < m_labels.size() ? m_labels[section] : StatisticsWindow::tr("Total");
        }
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
            return {};
        if (section == 0)
            return role == Qt::DisplayRole ? StatisticsWindow::tr("Questions")
                                           : StatisticsWindow::tr("Questions answered");
        const OutcomeLook& look = kOutcomes[static_cast<std::size_t>(section - 1)];
        return StatisticsWindow::tr(role == Qt::DisplayRole ? look.column : look.legend);
    }

private:
    QStringList m_labels;
    std::vector<OutcomeCounts> m_rows;
    OutcomeCounts m_total;
};

StatisticsWindow::StatisticsWindow(const menuQuendril& menus, QWidget* parent)
    : QWidget(parent) {
    setUpSecondaryWindow(*this, menus);
    setObjectName(QStringLiteral("statisticsWindow"));
    setWindowTitle(tr("Session Statistics"));
    resize(1040, 720);

    m_nothingYet = new QLabel(
        tr("No answers yet.\n\nAnswer a question and press Next: how each one went appears here, "
           "by the case of the noun and by the person of the verb."),
        this);
    m_nothingYet->setObjectName(QStringLiteral("statisticsNothingYet"));
    m_nothingYet->setAlignment(Qt::AlignCenter);
    m_nothingYet->setWordWrap(true);

    m_byCase = makeBreakdown(QStringLiteral("Case"), tr("By case"), tr("Case"), caseTitles());
    m_byPerson =
        makeBreakdown(QStringLiteral("Person"), tr("By person"), tr("Person"), personNames());

    auto* note = new QLabel(
        tr("A question counts under its case when its noun was judged, and under its person when "
           "its verb form was: right at the first try when that part was never wrong. The total "
           "counts whole answers, as the score in the status bar does."),
        this);
    note->setObjectName(QStringLiteral("statisticsNote"));
    note->setWordWrap(true);

    auto* charts = new QWidget(this);
    charts->setObjectName(QStringLiteral("statisticsCharts"));
    auto* grid = new QGridLayout(charts);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_byCase.view, 0, 0);
    grid->addWidget(m_byPerson.view, 0, 1);
    grid->addWidget(m_byCase.table, 1, 0);
    grid->addWidget(m_byPerson.table, 1, 1);
    grid->addWidget(note, 2, 0, 1, 2);
    grid->setRowStretch(0, 1);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("statisticsPages"));
    m_pages->addWidget(m_nothingYet);
    m_pages->addWidget(charts);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

StatisticsWindow::Breakdown StatisticsWindow::makeBreakdown(const QString& name,
                                                            const QString& title,
                                                            const QString& axisTitle,
                                                            const QStringList& labels) {
    Breakdown breakdown;

    // Lying bars leave room for the names of the cases and persons beside them.
    auto* series = new QHorizontalStackedBarSeries;
    for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
        auto* bars = new QBarSet(tr(kOutcomes[i].legend));
        bars->setColor(QColor(kOutcomes[i].colour));
        bars->setBorderColor(QColor(kOutcomes[i].colour));
        bars->setLabelColor(i == 0 ? Qt::white : Qt::black);
        for (qsizetype label = 0; label < labels.size(); ++label)
            bars->append(0);
        series->append(bars);
        breakdown.bars[i] = bars;
    }
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setBarWidth(0.6);

    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* categories = new QBarCategoryAxis;
    // A horizontal chart draws its first category at the bottom: appended last to first, they
    // read from the top down in the order of the table.
    for (qsizetype label = labels.size() - 1; label >= 0; --label)
        categories->append(labels[label]);
    categories->setTitleText(axisTitle);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    breakdown.counts = new QValueAxis;
    breakdown.counts->setTitleText(tr("Questions"));
    breakdown.counts->setLabelFormat(QStringLiteral("%d"));
    breakdown.counts->setTickType(QValueAxis::TicksDynamic);
    breakdown.counts->setTickAnchor(0);
    breakdown.counts->setMinorTickCount(0);
    chart->addAxis(breakdown.counts, Qt::AlignBottom);
    series->attachAxis(breakdown.counts);

    breakdown.view = new QChartView(chart, this);
    breakdown.view->setObjectName(QStringLiteral("chartBy") + name);
    breakdown.view->setRenderHint(QPainter::Antialiasing);
    breakdown.view->setMinimumSize(420, 300);
    breakdown.view->setAccessibleName(tr("Chart of answers %1").arg(title.toLower()));

    breakdown.model = new OutcomeTable(labels, this);
    breakdown.table = new QTableView(this);
    breakdown.table->setObjectName(QStringLiteral("tableBy") + name);
    breakdown.table->setAccessibleName(tr("Answers %1").arg(title.toLower()));
    breakdown.table->setModel(breakdown.model);
    breakdown.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    breakdown.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    breakdown.table->setAlternatingRowColors(true);
    breakdown.table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    breakdown.table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    breakdown.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    breakdown.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    breakdown.table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    breakdown.table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return breakdown;
}

void StatisticsWindow::showStatistics(const quendril::SessionStatistics& statistics) {
    m_pages->setCurrentIndex(statistics.empty() ? 0 : 1);
    showBreakdown(m_byCase, statistics.byCase, statistics.total);
    showBreakdown(m_byPerson, statistics.byPerson, statistics.total);
}

void StatisticsWindow::showBreakdown(Breakdown& breakdown, std::span<const OutcomeCounts> rows,
                                     const OutcomeCounts& total) {
    int highest = 0;
    QStringList said;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const OutcomeCounts& counts = rows[row];
        for (std::size_t i = 0; i < kOutcomes.size(); ++i)
            breakdown.bars[i]->replace(static_cast<int>(rows.size() - 1 - row),
                                       counts.count(kOutcomes[i].outcome));
        highest = std::max(highest, counts.questions());
        if (counts.questions() > 0)
            said << tr("%1: %2 questions, %3 right at the first try, %4 after wrong tries, %5 "
                       "shown")
                        .arg(breakdown.model->headerData(static_cast<int>(row), Qt::Vertical)
                                 .toString())
                        .arg(counts.questions())
                        .arg(counts.firstTry)
                        .arg(counts.afterWrongTries)
                        .arg(counts.shown);
    }
    const int interval = tickInterval(std::max(highest, 1));
    breakdown.counts->setTickInterval(interval);
    breakdown.counts->setRange(0, ((std::max(highest, 1) + interval - 1) / interval) * interval);
    breakdown.view->setAccessibleDescription(said.join(QStringLiteral("; ")));
    breakdown.model->setCounts(rows, total);
}
