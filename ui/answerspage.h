// The statistics' Answers page: how the answers went by case and by person, a stacked bar chart of
// each with the same numbers in a table beneath it, or a line saying that there is nothing yet.
#pragma once

#include "core/recall.h"
#include "core/sessionstatistics.h"
#include "store/history.h"

#include <QStackedWidget>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

class OutcomeTable;
class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QLabel;
class QTableView;
class QValueAxis;

class AnswersPage final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnswersPage)

public:
    explicit AnswersPage(QWidget* parent = nullptr);

    // Shows `counts`, or `nothing` when there are none; beside the counts, the mean recall of the
    // forms met when `recall` is given.
    // With `withoutMarks`, the answers right without their accent marks too, where there are any.
    void showCounts(const quendril::SessionStatistics& counts,
                    const std::optional<quendril::MeanRecall>& recall, const QString& nothing,
                    const quendril::History::MarksLeftOut& withoutMarks = {});

private:
    // One grouping of the answers (by case, by person): its chart, and its table.
    struct Breakdown {
        QStringList labels;               // of the rows, in order
        bool infinitiveWhenAsked = false; // row 0 shows only when it counts a question
        QChartView* view = nullptr;
        QBarCategoryAxis* categories = nullptr;
        QValueAxis* counts = nullptr;
        std::array<QBarSet*, 3> bars{}; // one per outcome
        OutcomeTable* model = nullptr;
        QTableView* table = nullptr;
    };
    // `judgedOn` names the part that each question is judged on in it ("its noun").
    Breakdown makeBreakdown(const QString& name, const QString& title, const QString& axisTitle,
                            const QStringList& labels, const QString& judgedOn);
    void showBreakdown(Breakdown& breakdown, std::span<const quendril::OutcomeCounts> rows,
                       const quendril::OutcomeCounts& total,
                       std::span<const std::optional<double>> recall,
                       std::span<const int> withoutMarks);

    QLabel* m_nothingYet = nullptr;
    Breakdown m_byCase;
    Breakdown m_byPerson;
};
