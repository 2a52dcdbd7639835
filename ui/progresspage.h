// The statistics' Progress page: for each of the last days with answers, the share right at the
// first try, overall and for one case or person the learner chooses, as a chart and a table.
#pragma once

#include "core/sessionstatistics.h"
#include "store/history.h"

#include <QDate>
#include <QList>
#include <QStackedWidget>

#include <utility>
#include <vector>

class QCategoryAxis;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QStandardItemModel;

// What the Progress page draws beside all questions: nothing more, a case or a person.
struct ProgressChoice {
    enum class Grouping { Nothing, Case, Person };
    Grouping grouping = Grouping::Nothing;
    int number = 0; // the case or the person, 1 to 6

    // A day's counts of what is chosen.
    [[nodiscard]] quendril::OutcomeCounts of(const quendril::SessionStatistics& counts) const;
    friend bool operator==(const ProgressChoice&, const ProgressChoice&) = default;
};

class ProgressPage final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressPage)

public:
    explicit ProgressPage(QWidget* parent = nullptr);

    // Draws `days` (the oldest first), or says `nothing` when there are none.
    void showDays(const std::vector<quendril::DayStatistics>& days, const QString& nothing);
    [[nodiscard]] ProgressChoice choice() const;

signals:
    // The learner chose another case or person to draw.
    void choiceChanged();

private:
    // Labels the days along the axis: (place on the axis, day).
    void labelDays(const QList<std::pair<qreal, QDate>>& days);

    QList<ProgressChoice> m_choices; // in the order of the list to choose from
    QLabel* m_none = nullptr;
    QComboBox* m_choice = nullptr;
    QChartView* m_view = nullptr;
    // Each line with a mark on every day, so that a day alone is seen too.
    QLineSeries* m_overallLine = nullptr;
    QLineSeries* m_chosenLine = nullptr;
    QScatterSeries* m_overallPoints = nullptr;
    QScatterSeries* m_chosenPoints = nullptr;
    QCategoryAxis* m_days = nullptr; // a label under a day, each day once
    QStandardItemModel* m_model = nullptr;
};
