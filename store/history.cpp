// Opening, checking, writing and reading the record of answers.
#include "store/history.h"

#include "platform/folder.h"
#include "platform/utctime.h"
#include "store/formreviews.h"
#include "store/historymigration.h"
#include "store/historyschema.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace quendril {

namespace {

constexpr int kBusyTimeoutMs = 5000; // another window may be writing its answer
constexpr std::string_view kBrokenMark = ".broken-";
constexpr std::string_view kSideFiles[] = {"-wal", "-shm", "-journal"};

// A file that is not a record: not a database, damaged, or another program's.
bool isBrokenFile(const sqlite::Failure& failure) {
    return failure.code() == SQLITE_NOTADB || failure.code() == SQLITE_CORRUPT;
}

std::string utcStamp() {
    return compactUtcTime(static_cast<std::int64_t>(std::time(nullptr)));
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

} // namespace

// The statements that each answer runs, prepared once per connection.
struct History::Statements {
    explicit Statements(sqlite::Database& database)
        : newSession(database.prepare("INSERT INTO sessions (started) VALUES (?1)"))
        , answer(database.prepare(R"sql(
INSERT INTO answers (time, session, number, folder, kind, word, word_english, noun, noun_english,
                     person, asked_case, question, expected, typed, outcome, typed_person,
                     typed_case, ms, repeat, verb_wrong, noun_wrong, without_marks)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19,
        ?20, ?21, ?22)
)sql"))
        , daily(database.prepare(countsSql("a.id = ?1", true)))
        , totals(database.prepare(countsSql("a.id = ?1", false)))
        , caseConfusions(database.prepare(confusionsSql("a.id = ?1", true)))
        , personConfusions(database.prepare(confusionsSql("a.id = ?1", false)))
        , forms(database) {}

    sqlite::Statement newSession;
    sqlite::Statement answer;
    sqlite::Statement daily;
    sqlite::Statement totals;
    sqlite::Statement caseConfusions;
    sqlite::Statement personConfusions;
    FormReviews forms;
};

History::History(std::filesystem::path file)
    : m_file(std::move(file)) {}

History::~History() {
    m_statements.reset(); // before the connection they belong to
}

std::filesystem::path History::defaultFile() {
    const std::filesystem::path state = stateHome();
    if (state.empty())
        return {};
    return state / "quendril" / "history.sqlite";
}

bool History::open(Need need) {
    // A file moved aside meanwhile (by another window, or another program) is no longer ours to
    // read from: the name now stands for another file, or none.
    if (m_database.isOpen() && fileIdentity(m_file) != m_opened) {
        m_statements.reset();
        m_database.close();
    }
    if (m_database.isOpen() && (need == Need::Read || m_statements || m_readOnly))
        return true;
    if (m_file.empty())
        throw sqlite::Failure(SQLITE_CANTOPEN, "there is no home folder to keep it in");
    if (need == Need::Read && !std::filesystem::exists(m_file))
        return false;
    try {
        openBusyOrNot(need);
    } catch (const sqlite::Failure& failure) {
        // Only a write moves a damaged file aside: a read reports it.
        if (!isBrokenFile(failure) || m_readOnly || need == Need::Read)
            throw;
        moveAside();
        openBusyOrNot(need);
    }
    m_opened = fileIdentity(m_file);
    return true;
}

// Another window making the file, or switching it to the log, holds it in ways that SQLite's busy
// timeout does not wait for: opening is tried again until the timeout has passed.
void History::openBusyOrNot(Need need) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        try {
            openFile(need);
            return;
        } catch (const sqlite::Failure& failure) {
            if (failure.code() != SQLITE_BUSY || std::chrono::steady_clock::now() > until)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void History::openFile(Need need) {
    m_statements.reset();
    m_database.close();
    m_readOnly = false;
    if (need == Need::Write) {
        if (const std::string error = makePrivateFolder(m_file.parent_path()); !error.empty())
            throw sqlite::Failure(SQLITE_CANTOPEN, error);
        if (const std::string error = makePrivateFile(m_file); !error.empty())
            throw sqlite::Failure(SQLITE_CANTOPEN, error);
    }
    // Checked through a connection that only reads, so that a file found wrong is moved aside as
    // it is: SQLite deletes the log of a file it cannot read when a writing connection closes.
    sqlite::Database reader(m_file, sqlite::Database::Access::ReadOnly);
    reader.setBusyTimeout(kBusyTimeoutMs);
    // The header alone, the mark and the version, and whether the file holds any table: reading
    // it is what finds a file that is no database (SQLITE_NOTADB). One statement, so that all
    // three are read from one state of the file: another window may be making it at this moment.
    sqlite::Statement header = reader.prepare(
        "SELECT (SELECT application_id FROM pragma_application_id), "
        "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)");
    header.step();
    const std::int64_t applicationId = header.integer(0);
    const std::int64_t version = header.integer(1);
    const std::int64_t tables = header.integer(2);
    header = {};
    if (applicationId != kHistoryApplicationId && (applicationId != 0 || tables != 0))
        throw sqlite::Failure(SQLITE_NOTADB, "the file is not a record of Quendril's answers");
    if (version > kHistorySchemaVersion) {
        // A newer program's record: read it as it is, and never write, migrate or move it.
        m_database = std::move(reader);
        m_readOnly = true;
        return;
    }
    if (need == Need::Read && version == kHistorySchemaVersion) {
        m_database = std::move(reader);
        return;
    }
    reader.close();
    // An older record is brought up to date before it is read.
    sqlite::Database database = openToWrite();
    try {
        database.execute("PRAGMA synchronous = NORMAL");
        sqlite::Transaction migration(database);
        const auto current = static_cast<int>(database.integer("PRAGMA user_version"));
        if (current < kHistorySchemaVersion)
            migrateHistory(database, current);
        migration.commit();
    } catch (const sqlite::Failure&) {
        database.closeAsItIs(); // a damaged file is moved aside as it is
        throw;
    }
    m_database = std::move(database);
    if (need == Need::Write)
        m_statements = std::make_unique<Statements>(m_database);
}

// The write-ahead log, unless the folder cannot hold the log's shared index (some network homes
// refuse it): then the rollback journal. SQLite switches a file in the log to the journal only
// while it holds the file alone.
sqlite::Database History::openToWrite() {
    sqlite::Database database(m_file, sqlite::Database::Access::ReadWrite);
    database.setBusyTimeout(kBusyTimeoutMs);
    bool logWorks = false;
    try {
        if (database.text("PRAGMA journal_mode = WAL") == "wal") {
            const sqlite::Transaction probe(database); // writing needs the index; rolled back
            logWorks = true;
        }
    } catch (const sqlite::Failure& failure) {
        // The index refused: it cannot be made (CANTOPEN), mapped (IOERR) or written (READONLY).
        if (failure.code() != SQLITE_CANTOPEN && failure.code() != SQLITE_IOERR &&
            failure.code() != SQLITE_READONLY)
            throw;
    }
    if (logWorks)
        return database;
    database = sqlite::Database(m_file, sqlite::Database::Access::ReadWrite);
    database.setBusyTimeout(kBusyTimeoutMs);
    database.execute("PRAGMA locking_mode = EXCLUSIVE");
    if (database.text("PRAGMA journal_mode = DELETE") != "delete")
        throw sqlite::Failure(SQLITE_CANTOPEN, "the folder of " + m_file.string() +
                                                   " holds neither a log nor a journal");
    database.execute("PRAGMA locking_mode = NORMAL");
    (void)database.integer("SELECT count(*) FROM sqlite_schema"); // gives the lock up
    return database;
}

std::string History::namingTheFile(const std::string& message) const {
    if (m_file.empty() || message.find(m_file.parent_path().string()) != std::string::npos)
        return message;
    return m_file.string() + ": " + message;
}

std::optional<std::filesystem::path> History::takeMovedAside() {
    return std::exchange(m_movedAside, std::nullopt);
}

void History::moveAside() {
    m_statements.reset();
    m_database.closeAsItIs();
    std::filesystem::path broken = withSuffix(m_file, std::string(kBrokenMark) + utcStamp());
    for (int again = 2; std::filesystem::exists(broken); ++again)
        broken =
            withSuffix(m_file, std::string(kBrokenMark) + utcStamp() + "-" + std::to_string(again));
    // The log goes with the file, named so that SQLite finds it beside the copy; a log that
    // stayed would be read into the new file, so nothing new is begun unless it went.
    const auto move = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
        std::error_code error;
        if (!std::filesystem::exists(from, error))
            return;
        std::filesystem::rename(from, to, error);
        if (error)
            throw sqlite::Failure(SQLITE_CANTOPEN,
                                  "the damaged record " + m_file.string() +
                                      " could not be moved aside: " + error.message());
    };
    for (const std::string_view side : kSideFiles)
        move(withSuffix(m_file, side), withSuffix(broken, side));
    move(m_file, broken);
    m_movedAside = broken;
}

void History::recordOne(const AnswerRecord& answer) {
    Statements& run = *m_statements;
    if (m_session == 0) {
        run.newSession.bind(1, answer.time).run();
        m_session = m_database.lastInsertRowid();
    }
    run.answer.bind(1, answer.time)
        .bind(2, m_session)
        .bind(3, static_cast<std::int64_t>(answer.number))
        .bind(4, std::string_view(answer.folder))
        .bind(5, kindName(answer.kind))
        .bind(6, std::string_view(answer.word))
        .bind(7, std::string_view(answer.wordEnglish))
        .bind(8, std::string_view(answer.noun))
        .bind(9, std::string_view(answer.nounEnglish))
        .bind(10, answer.person)
        .bind(11, answer.askedCase)
        .bind(12, std::string_view(answer.question))
        .bind(13, std::string_view(answer.expected))
        .bind(14, std::string_view(answer.typed))
        .bind(15, outcomeName(answer.outcome))
        .bind(16, std::string_view(joinNumbers(answer.typedPersons)))
        .bind(17, std::string_view(joinNumbers(answer.typedCases)))
        .bind(18, answer.milliseconds)
        .bind(19, std::int64_t{answer.repeat})
        .bind(20, std::int64_t{answer.verbWrong})
        .bind(21, std::int64_t{answer.nounWrong})
        .bind(22, std::int64_t{answer.withoutMarks});
    run.answer.run();
    const std::int64_t id = m_database.lastInsertRowid();
    for (sqlite::Statement* counts :
         {&run.daily, &run.totals, &run.caseConfusions, &run.personConfusions})
        counts->bind(1, id).run();
    run.forms.review(id);
}

std::optional<History::Error> History::record(const AnswerRecord& answer) {
    return record(std::span(&answer, 1));
}

std::optional<History::Error> History::record(std::span<const AnswerRecord> answers,
                                              std::span<const std::size_t> sessionStarts) {
    return write([&] {
        const std::int64_t session = m_session;
        try {
            sqlite::Transaction transaction(m_database);
            for (std::size_t i = 0; i < answers.size(); ++i) {
                if (std::find(sessionStarts.begin(), sessionStarts.end(), i) != sessionStarts.end())
                    m_session = 0;
                recordOne(answers[i]);
            }
            transaction.commit();
        } catch (...) {
            m_session = session; // a session whose first answer was rolled back is none
            throw;
        }
    });
}

std::optional<History::Error> History::write(const std::function<void()>& work) {
    for (int attempt = 0;; ++attempt) {
        try {
            open(Need::Write);
            if (m_readOnly)
                return Error{"The record " + m_file.string() +
                                 " was written by a newer version of Quendril; it is read, not "
                                 "written.",
                             Error::Kind::ForGood};
            work();
            return std::nullopt;
        } catch (const sqlite::Failure& failure) {
            // A file found damaged while writing is moved aside once, and the answer kept in a
            // new one.
            if (attempt == 0 && isBrokenFile(failure) && m_database.isOpen() && !m_readOnly) {
                try {
                    moveAside();
                    m_session = 0;
                    continue;
                } catch (const sqlite::Failure& moved) {
                    return Error{namingTheFile(moved.what())};
                }
            }
            Error error{namingTheFile(failure.what())};
            if (failure.code() == SQLITE_CONSTRAINT || failure.code() == SQLITE_TOOBIG ||
                failure.code() == SQLITE_MISMATCH || failure.code() == SQLITE_RANGE)
                error.kind = Error::Kind::AnswersAtFault;
            else if (m_file.empty() || m_readOnly)
                error.kind = Error::Kind::ForGood;
            else if (failure.code() == SQLITE_BUSY)
                error.kind = Error::Kind::Busy;
            if (error.kind != Error::Kind::Busy) { // opened afresh at the next answer
                m_statements.reset();
                m_database.close();
            }
            return error;
        }
    }
}

// A record written by a newer version is read as it stands: a column that this version added
// and that one left out reads as 0.
std::string History::columnOrZero(std::string_view table, std::string_view column) {
    sqlite::Statement columns =
        m_database.prepare("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    columns.bind(1, table).bind(2, column);
    return columns.step() ? std::string(column) : std::string("0");
}

std::optional<History::Error> History::read(const std::function<void()>& work) {
    try {
        if (!open(Need::Read))
            return std::nullopt;
        work();
        return std::nullopt;
    } catch (const sqlite::Failure& failure) {
        m_statements.reset(); // the next read opens afresh
        m_database.close();
        return Error{namingTheFile(failure.what())};
    }
}

namespace {

// Puts one row of counts where it belongs: grouping 0 the total, 1 a case, 2 a person.
void placeCounts(SessionStatistics& statistics, std::int64_t grouping, std::int64_t number,
                 const OutcomeCounts& counts) {
    if (grouping == 0)
        statistics.total = counts;
    else if (grouping == 1 && isCaseNumber(number))
        statistics.byCase[static_cast<std::size_t>(number)] = counts;
    else if (grouping == 2 && isPersonNumber(number))
        statistics.byPerson[static_cast<std::size_t>(number)] = counts;
}

} // namespace

std::optional<History::Error> History::totals(SessionStatistics& statistics) {
    statistics = {};
    return read([&] {
        sqlite::Statement rows = m_database.prepare(
            "SELECT grouping, number, first_try, after_wrong, shown FROM totals");
        while (rows.step())
            placeCounts(statistics, rows.integer(0), rows.integer(1),
                        {static_cast<int>(rows.integer(2)), static_cast<int>(rows.integer(3)),
                         static_cast<int>(rows.integer(4))});
    });
}

std::optional<History::Error> History::progress(int days, std::vector<DayStatistics>& result) {
    result.clear();
    return read([&] {
        sqlite::Statement rows = m_database.prepare(R"sql(
SELECT day, grouping, number, first_try, after_wrong, shown FROM daily
WHERE day IN (SELECT DISTINCT day FROM daily ORDER BY day DESC LIMIT ?1)
ORDER BY day, grouping, number
)sql");
        rows.bind(1, std::int64_t{days});
        while (rows.step()) {
            const std::string_view day = rows.text(0);
            if (result.empty() || result.back().day != day)
                result.push_back({std::string(day), {}});
            placeCounts(result.back().counts, rows.integer(1), rows.integer(2),
                        {static_cast<int>(rows.integer(3)), static_cast<int>(rows.integer(4)),
                         static_cast<int>(rows.integer(5))});
        }
    });
}

std::optional<History::Error> History::withoutMarks(MarksLeftOut& result) {
    result = {};
    return read([&] {
        sqlite::Statement rows =
            m_database.prepare("SELECT kind, person, asked_case FROM answers WHERE " +
                               columnOrZero("answers", "without_marks"));
        while (rows.step()) {
            const std::optional<QuestionKind> kind = kindNamed(rows.text(0));
            const std::optional<int> person = rows.optionalInteger(1);
            const std::optional<int> askedCase = rows.optionalInteger(2);
            if (kind && asksVerbForm(*kind) && person && isPersonNumber(*person))
                ++result.byPerson[static_cast<std::size_t>(*person)];
            // As the counts take them: a noun governed by its verb or preposition, or a verb
            // followed by an infinitive.
            const bool governed = kind && (*kind == QuestionKind::VerbWithNoun ||
                                           *kind == QuestionKind::PrepositionWithNoun ||
                                           *kind == QuestionKind::VerbWithInfinitive);
            if (governed && askedCase && isCaseNumber(*askedCase))
                ++result.byCase[static_cast<std::size_t>(*askedCase)];
        }
    });
}

std::optional<History::Error> History::confusions(Confusions& result) {
    result = {};
    return read([&] {
        sqlite::Statement rows =
            m_database.prepare("SELECT grouping, asked, typed, count FROM confusions");
        while (rows.step()) {
            const std::int64_t asked = rows.integer(1);
            const std::int64_t typed = rows.integer(2);
            const int count = static_cast<int>(rows.integer(3));
            if (!isCaseNumber(asked) || !isCaseNumber(typed))
                continue; // as many cases as persons
            const auto a = static_cast<std::size_t>(asked);
            const auto t = static_cast<std::size_t>(typed);
            if (rows.integer(0) == 1)
                result.cases[a][t] = count;
            else if (rows.integer(0) == 2)
                result.persons[a][t] = count;
        }
    });
}

namespace {

// The forms' columns, `relearning` naming the column of their steps ("0" in a record without
// it); with `ofToday`, the steps only of the forms last reviewed on the local day of ?3.
std::string formsSql(const std::string& relearning, bool ofToday) {
    const std::string steps =
        ofToday ? "CASE WHEN " + relearning +
                      " > 0 AND date(last_review / 1000, 'unixepoch', 'localtime') = "
                      "date(?3 / 1000, 'unixepoch', 'localtime') THEN " +
                      relearning + " ELSE 0 END"
                : relearning;
    return "SELECT word, english, part, number, stability, difficulty, last_review, reviews, "
           "lapses, last_missed, " +
           steps + " FROM forms";
}

void readForms(sqlite::Statement& rows, std::vector<FormMemory>& result) {
    while (rows.step()) {
        FormMemory form;
        form.key = {std::string(rows.text(0)), std::string(rows.text(1)),
                    static_cast<FormPart>(rows.integer(2)), static_cast<int>(rows.integer(3))};
        form.state = {rows.real(4), rows.real(5)};
        form.lastReview = rows.integer(6);
        form.reviews = static_cast<int>(rows.integer(7));
        form.lapses = static_cast<int>(rows.integer(8));
        form.lastMissed = rows.integer(9) != 0;
        form.relearning = static_cast<int>(rows.integer(10));
        result.push_back(std::move(form));
    }
}

} // namespace

std::optional<History::Error> History::forms(std::vector<FormMemory>& result) {
    result.clear();
    return read([&] {
        sqlite::Statement rows =
            m_database.prepare(formsSql(columnOrZero("forms", "relearning"), false));
        readForms(rows, result);
    });
}

std::optional<History::Error> History::formsOf(std::span<const WordRef> words, std::int64_t now,
                                               std::vector<FormMemory>& result) {
    // Looking each word up costs about as much as reading this many forms.
    constexpr std::size_t kWordsToLookUp = 2048;
    result.clear();
    return read([&] {
        const std::string columns = formsSql(columnOrZero("forms", "relearning"), true);
        if (words.size() > kWordsToLookUp) {
            sqlite::Statement rows = m_database.prepare(columns);
            rows.bind(3, now);
            readForms(rows, result);
            return;
        }
        sqlite::Statement rows = m_database.prepare(columns + " WHERE word = ?1 AND english = ?2");
        for (const WordRef& word : words) {
            rows.bind(1, word.word).bind(2, word.english).bind(3, now);
            readForms(rows, result);
            rows.reset();
        }
    });
}

std::optional<History::Error>
History::forEachAnswer(const std::function<void(const AnswerRecord&)>& visit) {
    return read([&] {
        std::string sql(R"sql(
SELECT time, session, number, folder, kind, word, word_english, noun, noun_english, person,
       asked_case, question, expected, typed, outcome, typed_person, typed_case, ms, $MARKS
FROM answers ORDER BY id
)sql");
        sql.replace(sql.find("$MARKS"), 6, columnOrZero("answers", "without_marks"));
        sqlite::Statement rows = m_database.prepare(sql);
        AnswerRecord answer;
        while (rows.step()) {
            answer.time = rows.integer(0);
            answer.session = rows.integer(1);
            answer.number = static_cast<std::uint64_t>(rows.integer(2));
            answer.folder = rows.text(3);
            answer.kind = kindNamed(rows.text(4)).value_or(QuestionKind::VerbWithNoun);
            answer.word = rows.text(5);
            answer.wordEnglish = rows.text(6);
            answer.noun = rows.text(7);
            answer.nounEnglish = rows.text(8);
            answer.person = rows.optionalInteger(9);
            answer.askedCase = rows.optionalInteger(10);
            answer.question = rows.text(11);
            answer.expected = rows.text(12);
            answer.typed = rows.text(13);
            answer.outcome = outcomeNamed(rows.text(14)).value_or(TryOutcome::Shown);
            answer.typedPersons = splitNumbers(rows.text(15));
            answer.typedCases = splitNumbers(rows.text(16));
            answer.milliseconds = rows.integer(17);
            answer.withoutMarks = rows.integer(18) != 0;
            visit(answer);
        }
    });
}

std::optional<History::Error> History::forget() {
    std::optional<Error> error;
    try {
        bool opened = false;
        try {
            opened = open(Need::Read) && open(Need::Write);
        } catch (const sqlite::Failure& failure) {
            if (!isBrokenFile(failure) || m_readOnly)
                throw;
            moveAside(); // and deleted with the other damaged copies below
        }
        if (opened) {
            if (m_readOnly)
                return Error{"The record " + m_file.string() +
                             " was written by a newer version of Quendril; it is left as it is."};
            // Freed pages are overwritten with zeros, the log is emptied into the file and cut
            // to nothing, and the file shrinks to the pages still in use.
            m_database.execute("PRAGMA secure_delete = ON");
            sqlite::Transaction transaction(m_database);
            m_database.execute("DELETE FROM answers; DELETE FROM daily; DELETE FROM totals; "
                               "DELETE FROM confusions; DELETE FROM forms; DELETE FROM sessions;");
            transaction.commit();
            checkpoint();
            m_database.execute("VACUUM");
            checkpoint();
            m_session = 0;
        }
    } catch (const sqlite::Failure& failure) {
        error = Error{failure.what()};
    }
    for (const std::filesystem::path& copy : brokenCopies()) {
        std::error_code removed;
        if (!std::filesystem::remove(copy, removed) && removed && !error)
            error = Error{copy.string() + ": " + removed.message()};
    }
    return error;
}

void History::close() {
    m_statements.reset();
    const bool ours = m_database.isOpen() && !m_readOnly;
    m_database.close();
    if (!ours)
        return;
    // A connection that only read leaves the log and its index behind; one that may write, the
    // last of all to close, writes the log into the file and removes both.
    try {
        sqlite::Database tidy(m_file, sqlite::Database::Access::ReadWrite);
        tidy.setBusyTimeout(kBusyTimeoutMs);
        (void)tidy.integer("SELECT count(*) FROM sqlite_schema");
    } catch (const sqlite::Failure&) {
        // Left as they are, for the program that still has the record open, or for later.
    }
}

// Writes the log into the file and cuts the log to nothing; another connection reading from the
// log keeps its frames there.
void History::checkpoint() {
    sqlite::Statement statement = m_database.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    if (statement.step() && statement.integer(0) != 0)
        throw sqlite::Failure(SQLITE_BUSY,
                              "another Quendril is reading the record; close it and forget again");
}

std::size_t History::brokenRecords() const {
    const std::vector<std::filesystem::path> copies = brokenCopies();
    return static_cast<std::size_t>(
        std::count_if(copies.begin(), copies.end(), [](const std::filesystem::path& copy) {
            const std::string name = copy.filename().string();
            return std::none_of(std::begin(kSideFiles), std::end(kSideFiles),
                                [&](std::string_view side) { return name.ends_with(side); });
        }));
}

std::vector<std::filesystem::path> History::brokenCopies() const {
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    const std::string prefix = m_file.filename().string() + std::string(kBrokenMark);
    for (const auto& entry : std::filesystem::directory_iterator(m_file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix))
            copies.push_back(entry.path());
    }
    return copies;
}

} // namespace quendril
