// Whether this run keeps the learner's answers, and the record it keeps them in. The learner's
// choice (Tools > Keep History) is remembered in the settings; `--no-history` turns it off for one
// run. While answers are kept, each one goes to the record as it comes, stamped with the time,
// and is handed a moment later (kWriteDelayMs) to a thread of its own that writes it, while the
// learner reads the next question, so that the question waits neither for the disk nor for
// waking that thread;
// whatever keeps them from it (the choice, a folder that cannot be written, a full disk, a record
// of a newer version) is a reason that the status bar shows, never a stop. Answers that cannot be
// written just now wait in memory and are written once the record can be again, tried after a
// growing pause; those still waiting when the program ends are counted on standard error. A
// damaged record moved aside is news, told once. Reading the record waits for the answers given
// before.
#pragma once

#include "store/history.h"
#include "store/waitinganswers.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AnswerKeeping final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnswerKeeping)

public:
    // How long after an answer it is written: long enough for the next question to be painted,
    // short enough that a program killed in between loses only the answer being written.
    static constexpr int kWriteDelayMs = 50;

    // Keeps answers in `file` (by default the record in the state folder).
    explicit AnswerKeeping(std::filesystem::path file = quendril::History::defaultFile(),
                           QObject* parent = nullptr);
    ~AnswerKeeping() override;

    // The learner's choice, remembered from run to run.
    [[nodiscard]] bool wanted() const;
    void setWanted(bool keep);
    // Off for this run whatever the choice (`--no-history`).
    void turnOffForThisRun() { setOffForThisRun(true); }
    void setOffForThisRun(bool off);
    [[nodiscard]] bool offForThisRun() const { return m_offForThisRun; }
    // Whether answers are read and written at all.
    [[nodiscard]] bool enabled() const { return wanted() && !m_offForThisRun; }

    // Why answers are not being kept just now; none while they are.
    [[nodiscard]] std::optional<QString> notKeepingReason() const;
    // The answers given that wait to be written because the record cannot be written just now.
    [[nodiscard]] std::size_t waitingAnswers() const { return m_waitingCount; }
    // Where a damaged record was moved aside in this run, as a sentence for the learner; none
    // while none was.
    [[nodiscard]] const std::optional<QString>& movedAsideNotice() const { return m_movedAside; }

    // A drill starts: the answers from now on are a session of their own.
    void startSession();
    // Keeps an answer, stamped with the time now, while enabled.
    void record(quendril::AnswerRecord answer);
    // The record, to read from while enabled, with every answer given so far written; null
    // otherwise.
    [[nodiscard]] quendril::History* history();
    // Forgets every answer kept (also while not keeping any); an error message when something of
    // it failed.
    [[nodiscard]] std::optional<QString> forget();

    [[nodiscard]] const std::filesystem::path& file() const { return m_history->file(); }
    // How many damaged records moved aside lie beside it (each with its log, if it had one).
    [[nodiscard]] std::size_t damagedCopies() const;

    // The time now by the clock that stamps the answers.
    [[nodiscard]] qint64 now() const { return m_now(); }
    // The clock that stamps the answers, in milliseconds since 1970 UTC; tests set their own.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

signals:
    // Keeping started or stopped, or its reason changed; or the record changed.
    void changed();
    void recorded();
    // A damaged record was found and moved aside: said once, as it happens (changed() follows).
    void movedAside(const QString& notice);

private:
    // What the writer has to tell after a try.
    struct News {
        bool tried = false; // to write
        std::optional<std::string> problem;
        std::size_t waiting = 0;
        std::size_t lost = 0;
        std::optional<std::filesystem::path> movedAside;
    };
    enum class Attempt { Due, Now };

    // Waits until the writer has taken every answer handed to it (and written them, unless it
    // waits for a pause to end or `attempt` is Now), and takes its news.
    void flush(Attempt attempt = Attempt::Due);
    // Why the last write failed, without the record's file, which the sentences name.
    [[nodiscard]] QString reason() const;
    void written(const News& news);
    // Hands the answers given since the last time to the writer, which writes them at once
    // unless it is pausing after a failure.
    void handOver();
    // On the writer's thread: writes the answers waiting there, in one transaction.
    void writeWaiting(Attempt attempt);

    std::unique_ptr<quendril::History> m_history; // read and forgotten on this thread
    // The writer: its thread, an object living there, and the record it writes through.
    QThread m_thread;
    std::unique_ptr<QObject> m_worker;
    std::unique_ptr<quendril::History> m_writer;
    QTimer* m_retryDelay = nullptr;            // lives there too: the pause after a failure
    quendril::WaitingAnswers m_waiting;        // read and written there alone
    std::optional<std::string> m_writeProblem; // why the last write failed, there alone
    std::size_t m_toldWaiting = 0;             // there too: the count last told
    std::size_t m_toldLost = 0;                // and the count of those lost
    // On this thread: the answers given and not yet handed over, and the delay before they are.
    std::vector<quendril::AnswerRecord> m_given;
    QTimer m_handDelay;
    // The writer's news, as last told.
    std::optional<std::string> m_problem;
    std::size_t m_waitingCount = 0;
    std::size_t m_lost = 0;
    std::optional<QString> m_movedAside;
    bool m_wanted = true; // as the settings hold it
    bool m_offForThisRun = false;
    std::function<qint64()> m_now;
};
