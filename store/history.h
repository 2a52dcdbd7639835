// The record of answers: every judged try and every Show, kept in an SQLite file in the state
// folder, with the counts that the statistics window reads kept beside it as answers come, so
// that reading them costs the same for a thousand answers as for a million.
//
// Nothing is opened until it is needed: the first answer creates the file, a read of a file that
// is not there finds an empty record. Failures never stop the caller: every write and read returns
// its error as a value, none when it went well. A file that is not a record of ours is moved aside
// (history.sqlite.broken-<UTC time>, with its log) and a new one started; a record written by a
// newer version of the program is read but never written, moved or migrated.
#pragma once

#include "core/answerrecord.h"
#include "core/confusions.h"
#include "core/form.h"
#include "core/sessionstatistics.h"
#include "platform/folder.h"
#include "store/sqlite.h"

#include <array>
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

    // Why the record could not be read or written. A write that fails says what is left to try.
    struct Error {
        enum class Kind {
            Passing,        // a full disk, a folder that cannot be written yet: try again later
            Busy,           // another program held the file past the busy timeout
            AnswersAtFault, // something in the answers themselves (one too large, say)
            ForGood,        // no home folder, or a newer version's record: not in this run
        };
        std::string message;
        Kind kind = Kind::Passing;
    };

    // Keeps one answer in one transaction; the first one of this object starts a new session.
    // An error when it was not kept.
    [[nodiscard]] std::optional<Error> record(const AnswerRecord& answer);
    // Keeps many answers in one transaction, each as record() would; those at `sessionStarts`
    // (indices into `answers`) each start a new session.
    [[nodiscard]] std::optional<Error> record(std::span<const AnswerRecord> answers,
                                              std::span<const std::size_t> sessionStarts = {});
    // Where a damaged file found at the record's place was moved aside since the last call, the
    // old answers with it; none when none was.
    [[nodiscard]] std::optional<std::filesystem::path> takeMovedAside();
    // The session of this object's answers; 0 before the first one is kept.
    [[nodiscard]] std::int64_t session() const { return m_session; }
    // The next answer starts a new session: its questions are numbered afresh.
    void startSession() { m_session = 0; }

    // What the record holds; all empty when there is no file. An error, with none of them, when
    // the file cannot be read.
    [[nodiscard]] std::optional<Error> totals(SessionStatistics& statistics);
    // The last `days` local calendar days that have answers, oldest first.
    [[nodiscard]] std::optional<Error> progress(int days, std::vector<DayStatistics>& result);
    [[nodiscard]] std::optional<Error> confusions(Confusions& result);
    // The right answers that lacked only accent marks that may be left out, by the case and the
    // person that they count under.
    struct MarksLeftOut {
        std::array<int, 7> byCase{};
        std::array<int, 7> byPerson{};
    };
    [[nodiscard]] std::optional<Error> withoutMarks(MarksLeftOut& result);
    // The memory state of every form met, in no particular order.
    [[nodiscard]] std::optional<Error> forms(std::vector<FormMemory>& result);
    // The memory state of every form met of these words (a line's first and English fields),
    // looked up through the forms' index; for many words, every form met. Their relearning steps
    // are given only for the forms last reviewed on the local day of `now`.
    [[nodiscard]] std::optional<Error> formsOf(std::span<const WordRef> words, std::int64_t now,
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
    // when there is nothing to read (Read, no file); throws sqlite::Failure.
    bool open(Need need);
    void openBusyOrNot(Need need);
    void openFile(Need need);
    [[nodiscard]] sqlite::Database openToWrite();
    void moveAside();
    // SQLite's message with the record's file in front, unless it names it (or its folder).
    [[nodiscard]] std::string namingTheFile(const std::string& message) const;
    void checkpoint();
    void recordOne(const AnswerRecord& answer);
    [[nodiscard]] std::optional<Error> write(const std::function<void()>& work);
    [[nodiscard]] std::optional<Error> read(const std::function<void()>& work);
    [[nodiscard]] std::string columnOrZero(std::string_view table, std::string_view column);

    std::filesystem::path m_file;
    sqlite::Database m_database;
    bool m_readOnly = false;              // written by a newer version
    std::optional<FileIdentity> m_opened; // the file open
    std::optional<std::filesystem::path> m_movedAside;
    std::int64_t m_session = 0;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

} // namespace quendril
