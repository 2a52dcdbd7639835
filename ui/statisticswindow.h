// How the answers went, by case and by person, for this run or, from the record of answers, for
// all time; beside them, from the record, the progress over the last days with answers, and what
// the learner confuses. A tab each: AnswersPage, ProgressPage, ConfusionsPage.
#pragma once

#include "core/confusions.h"
#include "core/sessionstatistics.h"
#include "store/history.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnswerKeeping;
class AnswersPage;
class ConfusionsPage;
class ProgressPage;
class QComboBox;
class QLabel;
class QTabWidget;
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

signals:
    // "Practise This" beside a confusion's sentence.
    void practiseRequested(quendril::ConfusionOf kind, const quendril::Confusion& confusion);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The tabs, in their order.
    enum Tab { AnswersTab, ProgressTab, ConfusionsTab };
    // The spans of "Answers of", in their order.
    enum Span { ThisSession, AllTime };

    void showCounts();
    void showProgress();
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
    AnswersPage* m_answersPage = nullptr;
    ProgressPage* m_progress = nullptr;
    ConfusionsPage* m_confusions = nullptr;
};
