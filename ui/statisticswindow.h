// How the answers went, by case and by person: a stacked bar chart of each, with the same numbers
// in a table beneath it for those who read numbers, screen readers among them; for this run or,
// from the record of answers, for all time. Beside them, from the record: the progress over the
// last days with answers, and what the learner confuses.
#pragma once

#include "core/confusions.h"
#include "core/sessionstatistics.h"
#include "store/history.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class AnswerKeeping;
class OutcomeTable;
class QComboBox;
class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QStandardItemModel;
class QTabWidget;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QStackedWidget;
class QTableView;
class QValueAxis;
class menuQuendril;

class StatisticsWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsWindow)

public:
    // How many days with answers the progress shows.
    static constexpr int kProgressDays = 30;

    // A window that shares the shortcuts of `menus` and reads the record that `answers` keeps.
    StatisticsWindow(const menuQuendril& menus, AnswerKeeping& answers, QWidget* parent = nullptr);

    // This run's answers; shown while "This session" is chosen.
    void showStatistics(const quendril::SessionStatistics& statistics);
    // Reads the record again, for what shows from it.
    void showRecord();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One grouping of the answers (by case, by person): its chart, and its table.
    struct Breakdown {
        QChartView* view = nullptr;
        QValueAxis* counts = nullptr;
        std::array<QBarSet*, 3> bars{}; // one per outcome
        OutcomeTable* model = nullptr;
        QTableView* table = nullptr;
    };
    Breakdown makeBreakdown(const QString& name, const QString& title, const QString& axisTitle,
                            const QStringList& labels);
    void showBreakdown(Breakdown& breakdown, std::span<const quendril::OutcomeCounts> rows,
                       const quendril::OutcomeCounts& total,
                       std::span<const std::optional<double>> recall);

    QWidget* makeProgress();
    QWidget* makeConfusions();
    void showCounts();
    void showProgress();
    // Labels the days along the Progress chart's axis: (place on the axis, day).
    void labelDays(const QList<std::pair<qreal, QDate>>& days);
    void showConfusions();
    // Reads the record with `read`, after the answers given so far are written; why nothing of it
    // shows when it cannot be read or is not kept, none when it could.
    using ReadResult = std::optional<quendril::History::Error>;
    [[nodiscard]] std::optional<QString>
    readRecord(const std::function<ReadResult(quendril::History&)>& read);

    AnswerKeeping& m_answers;
    quendril::SessionStatistics m_session;
    QComboBox* m_span = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_recordNotice = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_nothingYet = nullptr;
    Breakdown m_byCase;
    Breakdown m_byPerson;

    // Progress: one line for all questions, one for the case or person chosen, and their table.
    QStackedWidget* m_progressPages = nullptr;
    QLabel* m_progressNone = nullptr;
    QComboBox* m_progressChoice = nullptr;
    QChartView* m_progressView = nullptr;
    // Each line with a mark on every day, so that a day alone is seen too.
    QLineSeries* m_overallLine = nullptr;
    QLineSeries* m_chosenLine = nullptr;
    QScatterSeries* m_overallPoints = nullptr;
    QScatterSeries* m_chosenPoints = nullptr;
    QCategoryAxis* m_progressDays = nullptr; // a label under a day, each day once
    QStandardItemModel* m_progressModel = nullptr;

    // Confusions: cases asked against cases typed, persons against persons.
    QStackedWidget* m_confusionPages = nullptr;
    QLabel* m_confusionNone = nullptr;
    QLabel* m_confusionSentence = nullptr;
    QStandardItemModel* m_caseConfusions = nullptr;
    QStandardItemModel* m_personConfusions = nullptr;
};
