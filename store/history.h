// The record of answers: every judged try and every Show, kept in an SQLite file in the state
// folder, with the counts that the statistics window reads kept beside it as answers come, so
// that reading them costs the same for a thousand answers as for a million.
//
// Nothing is opened until it is needed: the first answer creates the file, a read of a file that
// is not there finds an empty record. Failures never stop the caller: record() says whether the
// answer was kept, and problem() why not. A file that is not a record of ours is moved aside
// (history.sqlite.broken-<UTC time>, with its log) and a new one started; a record written by a
// newer version of the program is read but never written, moved or migrated.
#pragma once

#include "core/answerrecord.h"
#include "core/confusions.h"
#include "core/form.h"
#include "core/sessionstatistics.h"
#include "store/sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quendril {

// One local calendar day's questions, counted as the session statistics count them.
struct DayStatistics {
    std::string day; // YYYY-MM-DD in the local time zone
    SessionStatistics counts;
};

class History final {
public:
    // The record in `file`; nothing is read or made yet.
    explicit History(std::filesystem::path file);
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    ~History();

    // $XDG_STATE_HOME/quendril/history.sqlite; empty when there is no home folder.
    [[nodiscard]] static std::filesystem::path defaultFile();
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

    // Keeps one answer in one transaction; the first one of this object starts a new session.
    // False when it was not kept: problem() says why.
    bool record(const AnswerRecord& answer);
    // Keeps many answers in one transaction, each as record() would; those at `sessionStarts`
    // (indices into `answers`) each start a new session.
    bool record(std::span<const AnswerRecord> answers,
                std::span<const std::size_t> sessionStarts = {});
    // Why the last write did not keep its answers; none when it did, or before the first.
    [[nodiscard]] const std::optional<std::string>& problem() const { return m_problem; }
    // The last write failed because another program held the file past the busy timeout: the
    // same answers may be written again later.
    [[nodiscard]] bool busy() const { return m_busy; }
    // The last write failed for a reason that lasts as long as this program runs: there is no
    // home folder, or the record is a newer version's. Any other may pass (a full disk, a folder
    // that cannot be written yet), and the same answers be written again later.
    [[nodiscard]] bool failsForGood() const { return m_file.empty() || m_readOnly; }
    // The last write failed for something in the answers themselves (one too large, say), which
    // no later try of the same answers mends.
    [[nodiscard]] bool answersAtFault() const { return m_answersAtFault; }
    // Where a damaged file found at the record's place was moved aside since the last call, the
    // old answers with it; none when none was.
    [[nodiscard]] std::optional<std::filesystem::path> takeMovedAside();
    // The session of this object's answers; 0 before the first one is kept.
    [[nodiscard]] std::int64_t session() const { return m_session; }
    // The next answer starts a new session: its questions are numbered afresh.
    void startSession() { m_session = 0; }

    // What the record holds; all empty when there is no file. An error, with none of them, when
    // the file cannot be read.
    struct Error {
        std::string message;
    };
    [[nodiscard]] std::optional<Error> totals(SessionStatistics& statistics);
    // The last `days` local calendar days that have answers, oldest first.
    [[nodiscard]] std::optional<Error> progress(int days, std::vector<DayStatistics>& result);
    [[nodiscard]] std::optional<Error> confusions(Confusions& result);
    // The memory state of every form met, in no particular order.
    [[nodiscard]] std::optional<Error> forms(std::vector<FormMemory>& result);
    // The memory state of every form met of these words (a line's first and English fields),
    // looked up through the forms' index; for many words, every form met.
    [[nodiscard]] std::optional<Error> formsOf(std::span<const WordRef> words,
                                               std::vector<FormMemory>& result);
    // Every answer, oldest first.
    [[nodiscard]] std::optional<Error>
    forEachAnswer(const std::function<void(const AnswerRecord&)>& visit);

    // Removes every answer and count, leaves no trace of them in the file or its log, and deletes
    // the broken copies beside it. An error when something of it could not be done.
    [[nodiscard]] std::optional<Error> forget();

    // Closes the record, leaving beside it no log or index that reading made, unless another
    // program still has it open. The next read or write opens it again.
    void close();

    // The broken copies kept beside the file.
    [[nodiscard]] std::vector<std::filesystem::path> brokenCopies() const;
    // How many damaged records lie beside the file, each counted once with its log and index.
    [[nodiscard]] std::size_t brokenRecords() const;

private:
    enum class Need { Read, Write };
    // Opens the file if it is not open: for Write, makes it and its folder when missing. False
    // when there is nothing to read (Read, no file); throws sqlite::Failure or sets m_problem.
    bool open(Need need);
    void openBusyOrNot(Need need);
    void openFile(Need need);
    [[nodiscard]] sqlite::Database openToWrite();
    void moveAside();
    // SQLite's message with the record's file in front, unless it names it (or its folder).
    [[nodiscard]] std::string namingTheFile(const std::string& message) const;
    void checkpoint();
    void recordOne(const AnswerRecord& answer);
    bool write(const std::function<void()>& work);
    [[nodiscard]] std::optional<Error> read(const std::function<void()>& work);

    std::filesystem::path m_file;
    sqlite::Database m_database;
    bool m_readOnly = false; // written by a newer version
    bool m_busy = false;
    bool m_answersAtFault = false;
    std::pair<std::uint64_t, std::uint64_t> m_opened; // the file open, as device and inode
    std::optional<std::string> m_problem;
    std::optional<std::filesystem::path> m_movedAside;
    std::int64_t m_session = 0;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

} // namespace quendril
