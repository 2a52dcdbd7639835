// The statistics window: two charts drawn with Qt Charts and their tables, or a line saying that
// there is nothing to draw yet; the progress by day and the confusions from the record.
#include "statisticswindow.h"

#include "answerkeeping.h"
#include "core/grammar.h"
#include "core/recall.h"
#include "secondarywindow.h"

#include <QAbstractTableModel>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <vector>

using quendril::Outcome;
using quendril::OutcomeCounts;

namespace {

// A caption as a screen reader says it: without the & that marks its access key ("&&" is an &).
QString withoutAccessKey(const QString& caption) {
    QString said;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        said += caption[i];
    }
    return said;
}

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

    // The column after the outcomes: the mean predicted recall of the forms met.
    static constexpr int kRecallColumn = 1 + static_cast<int>(kOutcomes.size());

    void setCounts(std::span<const OutcomeCounts> rows, const OutcomeCounts& total,
                   std::span<const std::optional<double>> recall) {
        std::copy(rows.begin(), rows.end(), m_rows.begin());
        m_total = total;
        m_recall.assign(m_rows.size(), std::nullopt);
        std::copy_n(recall.begin(), std::min(recall.size(), m_recall.size()), m_recall.begin());
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kRecallColumn + 1;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const bool total = index.row() == static_cast<int>(m_rows.size());
        const OutcomeCounts& counts =
            total ? m_total : m_rows[static_cast<std::size_t>(index.row())];
        if (index.column() == kRecallColumn) {
            const auto row = static_cast<std::size_t>(index.row());
            const bool known = !total && row < m_recall.size() && m_recall[row];
            if (role == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::DisplayRole)
                return known ? StatisticsWindow::tr("%1 %").arg(qRound(100 * *m_recall[row]))
                             : QString();
            return {};
        }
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
        if (section == kRecallColumn)
            return role == Qt::DisplayRole
                       ? StatisticsWindow::tr("Recall now")
                       : StatisticsWindow::tr("The chance of recalling a form met now, as the "
                                              "memory model predicts it: the mean over the forms "
                                              "met");
        const OutcomeLook& look = kOutcomes[static_cast<std::size_t>(section - 1)];
        return StatisticsWindow::tr(role == Qt::DisplayRole ? look.column : look.legend);
    }

private:
    QStringList m_labels;
    std::vector<OutcomeCounts> m_rows;
    OutcomeCounts m_total;
    std::vector<std::optional<double>> m_recall;
};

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
    m_span->addItems({tr("This session"), tr("All time")});
    m_span->setAccessibleName(tr("Answers of"));
    auto* spanLabel = new QLabel(tr("&Answers of:"), this);
    spanLabel->setBuddy(m_span);
    auto* top = new QHBoxLayout;
    top->addWidget(spanLabel);
    top->addWidget(m_span);
    top->addStretch(1);

    m_nothingYet = new QLabel(this);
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

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("statisticsTabs"));
    m_tabs->addTab(m_pages, tr("Answers"));
    m_tabs->addTab(makeProgress(), tr("Progress"));
    m_tabs->addTab(makeConfusions(), tr("Confusions"));
    addTabSwitchingKeys(*this, *m_tabs);
    // A table is one stop on the way round the window; the arrows move within it.
    for (QTableView* table : findChildren<QTableView*>())
        table->setTabKeyNavigation(false);

    // The news that the record was found damaged and a new one begun, so that a total that
    // starts again from nothing is explained.
    m_recordNotice = new QLabel(this);
    m_recordNotice->setObjectName(QStringLiteral("statisticsRecordNotice"));
    m_recordNotice->setWordWrap(true);
    m_recordNotice->setTextFormat(Qt::PlainText);
    m_recordNotice->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    m_recordNotice->setFrameShape(QFrame::StyledPanel);
    m_recordNotice->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_recordNotice);
    layout->addWidget(m_tabs);

    connect(m_span, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showCounts);
    connect(m_tabs, &QTabWidget::currentChanged, this, &StatisticsWindow::showRecord);
    connect(m_progressChoice, &QComboBox::currentIndexChanged, this,
            &StatisticsWindow::showProgress);
    connect(&m_answers, &AnswerKeeping::recorded, this, &StatisticsWindow::showRecord);
    connect(&m_answers, &AnswerKeeping::changed, this, &StatisticsWindow::showRecord);
    showCounts();
}

QWidget* StatisticsWindow::makeProgress() {
    m_progressNone = new QLabel(this);
    m_progressNone->setObjectName(QStringLiteral("progressNothingYet"));
    m_progressNone->setAlignment(Qt::AlignCenter);
    m_progressNone->setWordWrap(true);

    m_progressChoice = new QComboBox(this);
    m_progressChoice->setObjectName(QStringLiteral("progressChoice"));
    m_progressChoice->setAccessibleName(tr("Also draw"));
    m_progressChoice->addItem(tr("Nothing more"), 0);
    const QStringList cases = caseTitles();
    for (int number = 1; number < static_cast<int>(quendril::kCases.size()); ++number)
        m_progressChoice->addItem(cases[number], 10 + number);
    const QStringList persons = personNames();
    for (int number = 1; number < static_cast<int>(quendril::kPersons.size()); ++number)
        m_progressChoice->addItem(persons[number], 20 + number);
    auto* choiceLabel = new QLabel(tr("Beside all questions, &draw:"), this);
    choiceLabel->setBuddy(m_progressChoice);

    auto* chart = new QChart;
    chart->setTitle(tr("Right at the first try, day by day"));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The days go along the axis as they fall, gaps and all; each day with answers can have its
    // label under it.
    m_progressDays = new QCategoryAxis;
    m_progressDays->setObjectName(QStringLiteral("progressDays"));
    m_progressDays->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_progressDays->setTitleText(tr("Day"));
    chart->addAxis(m_progressDays, Qt::AlignBottom);
    auto* share = new QValueAxis;
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d %%"));
    share->setTitleText(tr("Right at the first try"));
    chart->addAxis(share, Qt::AlignLeft);
    const auto addSeries = [&](QXYSeries* series, const QColor& colour) {
        series->setColor(colour);
        chart->addSeries(series);
        series->attachAxis(m_progressDays);
        series->attachAxis(share);
    };
    m_overallLine = new QLineSeries;
    m_overallLine->setName(tr("All questions"));
    m_chosenLine = new QLineSeries;
    m_overallPoints = new QScatterSeries;
    m_overallPoints->setObjectName(QStringLiteral("progressPointsAll"));
    m_chosenPoints = new QScatterSeries;
    m_chosenPoints->setObjectName(QStringLiteral("progressPointsChosen"));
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
        connect(points, &QScatterSeries::visibleChanged, chart, unnamed);
    }
    m_progressView = new QChartView(chart, this);
    m_progressView->setObjectName(QStringLiteral("chartProgress"));
    m_progressView->setRenderHint(QPainter::Antialiasing);
    m_progressView->setMinimumSize(420, 280);
    m_progressView->setAccessibleName(tr("Chart of the share right at the first try by day"));

    m_progressModel = new QStandardItemModel(this);
    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("tableProgress"));
    table->setAccessibleName(tr("Right at the first try by day"));
    table->setModel(m_progressModel);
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
    choice->addWidget(m_progressChoice);
    choice->addStretch(1);
    layout->addLayout(choice);
    layout->addWidget(m_progressView, 3);
    layout->addWidget(table, 2);

    m_progressPages = new QStackedWidget(this);
    m_progressPages->setObjectName(QStringLiteral("progressPages"));
    m_progressPages->addWidget(m_progressNone);
    m_progressPages->addWidget(progress);
    return m_progressPages;
}

QWidget* StatisticsWindow::makeConfusions() {
    m_confusionNone = new QLabel(this);
    m_confusionNone->setObjectName(QStringLiteral("confusionsNothingYet"));
    m_confusionNone->setAlignment(Qt::AlignCenter);
    m_confusionNone->setWordWrap(true);

    m_confusionSentence = new QLabel(this);
    m_confusionSentence->setObjectName(QStringLiteral("confusionSentence"));
    m_confusionSentence->setWordWrap(true);
    QFont bold = m_confusionSentence->font();
    bold.setBold(true);
    m_confusionSentence->setFont(bold);

    const auto makeTable = [this](const char* name, const QString& title, const QStringList& labels,
                                  QStandardItemModel*& model) {
        model = new QStandardItemModel(static_cast<int>(labels.size()),
                                       static_cast<int>(labels.size()), this);
        for (int i = 0; i < labels.size(); ++i) {
            model->setHeaderData(i, Qt::Vertical, tr("asked %1").arg(labels[i]));
            model->setHeaderData(i, Qt::Horizontal, tr("written %1").arg(labels[i]));
        }
        auto* table = new QTableView(this);
        table->setObjectName(QString::fromLatin1(name));
        table->setAccessibleName(withoutAccessKey(title));
        table->setModel(model);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* label = new QLabel(title, this);
        label->setBuddy(table);
        auto* box = new QVBoxLayout;
        box->addWidget(label);
        box->addWidget(table);
        return box;
    };
    const QStringList cases = caseTitles().mid(1);
    const QStringList persons = personNames().mid(1);
    auto* confusions = new QWidget(this);
    confusions->setObjectName(QStringLiteral("confusionTables"));
    auto* layout = new QVBoxLayout(confusions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_confusionSentence);
    layout->addSpacing(m_confusionSentence->fontMetrics().height() / 2);
    layout->addLayout(makeTable("tableCaseConfusions",
                                tr("&Cases asked (rows) and the cases of the nouns written "
                                   "(columns)"),
                                cases, m_caseConfusions));
    layout->addLayout(makeTable("tablePersonConfusions",
                                tr("&Persons asked (rows) and the persons of the verb forms "
                                   "written (columns)"),
                                persons, m_personConfusions));
    auto* note = new QLabel(tr("Every judged try counts once, the right ones on the diagonal; a "
                               "form that belongs to several cases or persons is left out."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);

    m_confusionPages = new QStackedWidget(this);
    m_confusionPages->setObjectName(QStringLiteral("confusionPages"));
    m_confusionPages->addWidget(m_confusionNone);
    m_confusionPages->addWidget(confusions);
    return m_confusionPages;
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showRecord();
}

std::optional<QString>
StatisticsWindow::readRecord(const std::function<ReadResult(quendril::History&)>& read) {
    quendril::History* history = m_answers.history();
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
    if (m_span->currentIndex() == 1)
        showCounts();
    if (m_tabs->currentIndex() == 1)
        showProgress();
    if (m_tabs->currentIndex() == 2)
        showConfusions();
}

void StatisticsWindow::showCounts() {
    quendril::SessionStatistics statistics = m_session;
    QString nothing =
        tr("No answers yet.\n\nAnswer a question and press Next: how each one went appears here, "
           "by the case of the noun and by the person of the verb.");
    // All time shows, beside the counts, how well the forms met are remembered now.
    quendril::MeanRecall recall;
    const bool allTime = m_span->currentIndex() == 1;
    if (allTime) {
        statistics = {};
        std::vector<quendril::FormMemory> forms;
        nothing = readRecord([&](quendril::History& history) {
                      if (auto error = history.totals(statistics))
                          return error;
                      return history.forms(forms);
                  }).value_or(tr("No answers kept yet."));
        recall = quendril::meanRecall(forms, m_answers.now());
    }
    m_nothingYet->setText(nothing);
    m_pages->setCurrentIndex(statistics.empty() ? 0 : 1);
    showBreakdown(m_byCase, statistics.byCase, statistics.total, recall.byCase);
    showBreakdown(m_byPerson, statistics.byPerson, statistics.total, recall.byPerson);
    for (const Breakdown* breakdown : {&m_byCase, &m_byPerson})
        breakdown->table->setColumnHidden(OutcomeTable::kRecallColumn, !allTime);
}

void StatisticsWindow::showProgress() {
    std::vector<quendril::DayStatistics> days;
    m_progressNone->setText(
        readRecord([&](quendril::History& history) {
            return history.progress(kProgressDays, days);
        }).value_or(tr("No answers kept yet. Each day with answers adds a point here.")));
    m_progressPages->setCurrentIndex(days.empty() ? 0 : 1);

    // The case or person chosen, as (grouping, number): 1 a case, 2 a person.
    const int chosen = m_progressChoice->currentData().toInt();
    const QString chosenName = m_progressChoice->currentText();
    const auto chosenCounts = [chosen](const quendril::SessionStatistics& counts) {
        if (chosen / 10 == 1)
            return counts.byCase[static_cast<std::size_t>(chosen % 10)];
        return counts.byPerson[static_cast<std::size_t>(chosen % 10)];
    };
    const auto share = [](const OutcomeCounts& counts) {
        return 100.0 * counts.firstTry / counts.questions();
    };
    const auto percent = [](double value) {
        return StatisticsWindow::tr("%1 %").arg(qRound(value));
    };

    QList<QPointF> overall;
    QList<QPointF> line;
    QStringList said;
    m_progressModel->clear();
    QStringList columns{tr("Day"), tr("Questions"), tr("Right at the first try")};
    if (chosen != 0)
        columns << tr("%1: questions").arg(chosenName)
                << tr("%1: right at the first try").arg(chosenName);
    m_progressModel->setHorizontalHeaderLabels(columns);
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
        if (total.questions() > 0) {
            overall << QPointF(x, share(total));
            said << tr("%1: %2 right at the first try")
                        .arg(QLocale().toString(date, QLocale::ShortFormat), percent(share(total)));
        }
        if (chosen != 0) {
            const OutcomeCounts counts = chosenCounts(day.counts);
            cell(QString::number(counts.questions()));
            cell(counts.questions() > 0 ? percent(share(counts)) : QString());
            if (counts.questions() > 0)
                line << QPointF(x, share(counts));
        }
        m_progressModel->appendRow(row);
    }
    m_overallLine->replace(overall);
    m_overallPoints->replace(overall);
    m_chosenLine->replace(line);
    m_chosenPoints->replace(line);
    m_chosenLine->setName(chosenName);
    m_chosenLine->setVisible(chosen != 0);
    m_chosenPoints->setVisible(chosen != 0);
    labelDays(labelled);
    m_progressView->setAccessibleDescription(said.join(QStringLiteral("; ")));
}

void StatisticsWindow::labelDays(const QList<std::pair<qreal, QDate>>& days) {
    for (const QString& label : m_progressDays->categoriesLabels())
        m_progressDays->remove(label);
    if (days.isEmpty())
        return;
    // Half a day's room before the first and after the last, so that a day alone stands in the
    // middle.
    m_progressDays->setStartValue(days.front().first - 0.5);
    m_progressDays->setRange(days.front().first - 0.5, days.back().first + 0.5);
    // From the last day back, a label for each day far enough from the one labelled after it
    // that at most about eight labels share the axis; each day once, in the order of the days.
    constexpr qreal kMostLabels = 8;
    const qreal gap = (days.back().first - days.front().first) / kMostLabels;
    QList<std::pair<qreal, QDate>> labelled;
    for (auto day = days.crbegin(); day != days.crend(); ++day) {
        if (labelled.isEmpty() || labelled.back().first - day->first >= gap)
            labelled << *day;
    }
    for (auto day = labelled.crbegin(); day != labelled.crend(); ++day)
        m_progressDays->append(QLocale().toString(day->second, QStringLiteral("d MMM")),
                               day->first);
}

void StatisticsWindow::showConfusions() {
    quendril::Confusions confusions;
    m_confusionNone->setText(
        readRecord([&](quendril::History& history) { return history.confusions(confusions); })
            .value_or(tr("No confusions yet: every form written so far was the one asked, or "
                         "none is kept yet.")));
    m_confusionPages->setCurrentIndex(confusions.empty() ? 0 : 1);
    const std::string sentence = quendril::confusionSentence(confusions);
    m_confusionSentence->setText(
        sentence.empty() ? tr("No confusions yet: every form written was the one asked.")
                         : QString::fromStdString(sentence));
    const auto fill = [](QStandardItemModel* model, const auto& table) {
        for (int asked = 0; asked < model->rowCount(); ++asked) {
            for (int typed = 0; typed < model->columnCount(); ++typed) {
                const int count =
                    table[static_cast<std::size_t>(asked + 1)][static_cast<std::size_t>(typed + 1)];
                auto* item = new QStandardItem(QString::number(count));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (asked == typed) {
                    QFont bold;
                    bold.setBold(true);
                    item->setFont(bold);
                }
                model->setItem(asked, typed, item);
            }
        }
    };
    fill(m_caseConfusions, confusions.cases);
    fill(m_personConfusions, confusions.persons);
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
    // The longest heading keeps its width; the others share what is left.
    breakdown.table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    breakdown.table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    breakdown.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    breakdown.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    breakdown.table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    breakdown.table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return breakdown;
}

void StatisticsWindow::showStatistics(const quendril::SessionStatistics& statistics) {
    m_session = statistics;
    if (m_span->currentIndex() == 0)
        showCounts();
}

void StatisticsWindow::showBreakdown(Breakdown& breakdown, std::span<const OutcomeCounts> rows,
                                     const OutcomeCounts& total,
                                     std::span<const std::optional<double>> recall) {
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
    breakdown.model->setCounts(rows, total, recall);
}
