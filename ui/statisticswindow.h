// How this run's answers went, by case and by person: a stacked bar chart of each, with the same
// numbers in a table beneath it for those who read numbers, screen readers among them.
#pragma once

#include "core/sessionstatistics.h"

#include <QWidget>

#include <array>
#include <span>

class OutcomeTable;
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
    // A window that shares the shortcuts of `menus`.
    explicit StatisticsWindow(const menuQuendril& menus, QWidget* parent = nullptr);

    void showStatistics(const quendril::SessionStatistics& statistics);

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
                       const quendril::OutcomeCounts& total);

    QStackedWidget* m_pages = nullptr;
    QLabel* m_nothingYet = nullptr;
    Breakdown m_byCase;
    Breakdown m_byPerson;
};
