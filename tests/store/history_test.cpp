// The record of answers: what it keeps and counts, how it survives a killed writer, a second
// writer, a damaged or foreign file, a newer version and an older one, what it exports, and that
// forgetting leaves no typed text behind.
#include "core/drill.h"
#include "platform/filewriter.h"
#include "platform/text.h"
#include "store/history.h"
#include "store/historyexport.h"
#include "store/historyschema.h"
#include "store/sqlite.h"
#include "support/answers.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/tempfolder.h"
#include "support/written.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace quendril {
namespace {

using test::written;

using test::TempFolder;
namespace fs = std::filesystem;

// Times in the record are milliseconds since the epoch, so a day is 24 × 3600 × 1000 = 86,400,000
// of them; tests add it to move an answer to the next calendar day.
constexpr std::int64_t kDay = 24 * 3600 * 1000;
// A fixed instant in milliseconds at noon UTC, so offsets of a few hours stay on known days: kNoon
// + 11.5 hours is 23:30 UTC, and one more hour is the next day.
constexpr std::int64_t kNoon = 1796990400000; // 2026-12-11 12:00 UTC

// Reads the whole file as raw bytes, so that a copy moved aside, a log or an export can be
// compared byte for byte, carriage returns and invalid UTF-8 included.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every record made here comes from test::towerAnswer, so its defaults are shared: KeepsEachAnswer
// reads back person 3 and asked case 4 without setting them. Tests that need a particular wrong
// text pass their own `typed`.
AnswerRecord answer(std::int64_t time, std::uint64_t number, TryOutcome outcome,
                    std::string typed = "kalat piram") {
    return test::towerAnswer(time, number, outcome, std::move(typed));
}

// Opens its own read-only connection and waits up to 5000 ms on a lock, so that polling while
// another process writes (AKilledWriter, TwoWriters) waits instead of failing with a busy error.
std::int64_t answersIn(const fs::path& file) {
    sqlite::Database database(file, sqlite::Database::Access::ReadOnly);
    database.setBusyTimeout(5000);
    return database.integer("SELECT count(*) FROM answers");
}

// SQLite's integrity check yields the single row "ok" for a sound file, and a list of problems
// otherwise, so tests compare the text with "ok".
std::string integrity(const fs::path& file) {
    sqlite::Database database(file, sqlite::Database::Access::ReadOnly);
    return database.text("PRAGMA integrity_check");
}

// Each test gets a fresh temporary folder; the record sits two folders below it, so tests also
// check that History makes the missing folders and what permissions they get.
class HistoryTest : public testing::Test {
protected:
    // Built anew on each call from the temporary folder, so every test, and every child process it
    // forks, names the same file.
    fs::path file() const { return folder.path() / "state" / "quendril" / "history.sqlite"; }

    TempFolder folder;
};

TEST_F(HistoryTest, KeepsEachAnswerWithItsSessionInPrivateFiles) {
    History history(file());
    // Neither constructing a History nor reading its totals may create the file; only a write
    // does.
    EXPECT_FALSE(fs::exists(file())) << "nothing is made before the first answer";
    SessionStatistics none;
    // totals and the other readers return something true only on failure, so an absent file must
    // read as no error with nothing counted.
    EXPECT_FALSE(history.totals(none));
    EXPECT_FALSE(fs::exists(file())) << "a read makes nothing";

    // A wrong try with one typed person and two typed cases, both parts wrong, so that list fields
    // and both flags must survive the round trip through the file.
    AnswerRecord typed = answer(kNoon, 1, TryOutcome::Wrong, "kalont piran");
    typed.typedPersons = {6};
    typed.typedCases = {3, 6};
    typed.verbWrong = true;
    typed.nounWrong = true;
    // record returns an optional error (TwoWriters exits on a true result); written turns an empty
    // one into true.
    ASSERT_TRUE(written(history.record(typed)));
    ASSERT_TRUE(written(history.record(answer(kNoon + 1000, 1, TryOutcome::Correct))));
    // The first History to write to a new file gets session 1.
    EXPECT_EQ(history.session(), 1);

    // The record holds typed text, so the file must be readable and writable by its owner alone,
    // and its folder closed to everyone else (0700).
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(file().parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);

    // A second History on the same file stands for another run and must start session 2, while the
    // first two answers keep session 1.
    History again(file()); // another run: the next session
    ASSERT_TRUE(written(again.record(answer(kNoon + 2000, 1, TryOutcome::Shown))));
    EXPECT_EQ(again.session(), 2);

    std::vector<AnswerRecord> read;
    // forEachAnswer returns false on success and must give the answers in the order they were
    // recorded, across both sessions.
    EXPECT_FALSE(again.forEachAnswer([&](const AnswerRecord& a) { read.push_back(a); }));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].typed, "kalont piran");
    EXPECT_EQ(read[0].typedPersons, std::vector<int>{6});
    EXPECT_EQ(read[0].typedCases, (std::vector<int>{3, 6}));
    EXPECT_EQ(read[0].session, 1);
    // The person and asked case were not set above: they are towerAnswer's defaults, stored and
    // read back unchanged.
    EXPECT_EQ(read[0].person, 3);
    EXPECT_EQ(read[0].askedCase, 4);
    EXPECT_EQ(read[1].outcome, TryOutcome::Correct);
    EXPECT_EQ(read[2].session, 2);
    EXPECT_EQ(read[2].outcome, TryOutcome::Shown);
}

// A drill answered at random: its session statistics and the record's counts of the same run.
class RecordingDrill final : public AnswerSink {
public:
    // An AnswerSink that the Drill calls for each try: it puts its own clock on each answer and
    // writes it to `history`, which must outlive it.
    RecordingDrill(History& history, std::int64_t start)
        : m_history(history)
        , m_time(start) {}

    void record(AnswerRecord&& answer) override {
        // The drill's own time is replaced, so results never depend on the wall clock. Trace:
        // answers 1 to 6 go at start, +3 h, … +15 h; the 7th at +18 h moves the clock back 4 h, so
        // the 8th is at +14 h, earlier than the 7th.
        answer.time = m_time;
        // A few questions a day, over many days; now and then one from a window whose clock is
        // behind, so that the record's order is not always the order of its times.
        m_time += ++m_count % 7 == 0 ? -4 * 3600 * 1000 : 3 * 3600 * 1000;
        // An ASSERT inside a void helper leaves only this call; the test carries on but is marked
        // failed.
        ASSERT_TRUE(written(m_history.record(answer)));
    }

    // Answers `questions` questions: right, wrong then right, wrong and shown, or repeated.
    const SessionStatistics& run(int questions, unsigned seed,
                                 std::vector<std::string> folders = {"vocab-basic"}) {
        // The view takes the text each try types; `random` drives the drill's questions and
        // `learner` chooses how each is answered, from separate seeds so one stream never shifts
        // the other and the same seed repeats the same run.
        test::MemoryView view;
        test::SeededRandom random(seed);
        test::SeededRandom learner(seed + 1);
        // Each run makes a new Drill and keeps it in the member, because run returns a reference
        // to the drill's statistics, which must stay valid after run returns.
        m_drills.clear();
        Drill& drill = *m_drills.emplace_back(
            std::make_unique<Drill>(view, random, fs::path(QUENDRIL_FIXTURES) / folders.front()));
        drill.setAnswerSink(this);
        // Init returns something true on failure; throwing makes gtest report the test as failed
        // instead of driving a drill with no words.
        if (drill.Init())
            throw std::runtime_error("the fixture did not load");
        using Field = ExerciseView::Field;
        for (int question = 0; question < questions; ++question) {
            // Taken before any try, because NextQuestion after a right answer moves the drill to
            // the next exercise.
            const std::string right = drill.exercise().expectedAnswer();
            // Puts `text` in the answer field and submits it; whether the drill moves on depends
            // on whether the text was right.
            const auto type = [&](const std::string& text) {
                view.setText(Field::editAnswer, text);
                drill.NextQuestion();
            };
            // Values beyond 3 fall to the default: the answer is shown with no try at all.
            switch (learner.InRange(0, 4)) {
            case 0:
                type(right);
                break;
            case 1: // another person's form, then right
                // A wrong answer made from other fields of the current verb and noun lines;
                // CountsQuestions later relies on such tries being kept as person confusions.
                type(std::string(NthField(drill.strCurrentVerb, "\t", 2)) + " " +
                     std::string(NthField(drill.strCurrentNoun, "\t", 6)));
                type(right);
                break;
            case 2: // wrong twice in the same way, then shown
                type("xyz");
                type("xyz");
                // After two identical wrong tries the answer is shown; the NextQuestion that
                // follows leaves the question.
                drill.ShowAnswer();
                drill.NextQuestion();
                break;
            case 3: // the noun in the nominative, then right
                // Keeps the first word of the right answer and puts a noun field after it, so only
                // the noun part of the try is wrong.
                type(std::string(NthField(right, " ", 1)) + " " +
                     std::string(NthField(drill.strCurrentNoun, "\t", 1)));
                type(right);
                break;
            default:
                drill.ShowAnswer();
                drill.NextQuestion();
            }
        }
        // A reference into the drill held by m_drills; it stays valid until the next run or until
        // this object is destroyed.
        return drill.statistics();
    }

private:
    History& m_history;
    // The time the next answer gets; moved forward or back after each answer.
    std::int64_t m_time;
    // How many answers this sink has recorded, for the every-seventh step back.
    int m_count = 0;
    // Owns the current drill so that the statistics returned by run outlive the call.
    std::vector<std::unique_ptr<Drill>> m_drills;
};

// Compares the totals and each per-case and per-person count; both arguments are of the same type,
// so `a`'s sizes also bound `b`.
void expectSameCounts(const SessionStatistics& a, const SessionStatistics& b) {
    EXPECT_EQ(a.total, b.total);
    for (std::size_t i = 0; i < a.byCase.size(); ++i)
        EXPECT_EQ(a.byCase[i], b.byCase[i]) << "case " << i;
    for (std::size_t i = 0; i < a.byPerson.size(); ++i)
        EXPECT_EQ(a.byPerson[i], b.byPerson[i]) << "person " << i;
}

TEST_F(HistoryTest, CountsQuestionsAsTheSessionStatisticsDo) {
    History history(file());
    RecordingDrill drill(history, kNoon);
    // 400 questions with learner seed 7; the returned statistics are copied before anything else
    // touches the drill.
    const SessionStatistics session = drill.run(400, 7);
    ASSERT_FALSE(session.empty());
    SessionStatistics kept;
    // The record's totals must equal the drill's own, even though about one answer in seven
    // carries a time earlier than the one before.
    ASSERT_FALSE(history.totals(kept));
    expectSameCounts(kept, session);

    // Day by day, the days add up to the whole; the last days are the latest ones.
    std::vector<DayStatistics> days;
    // 1000 days asks for every day. With at least one answer per question and a net 14 h per seven
    // answers (6 × 3 h − 4 h), 400 answers span about 800 h, some 33 days, hence more than 30.
    ASSERT_FALSE(history.progress(1000, days));
    ASSERT_GT(days.size(), 30u);
    SessionStatistics summed;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0) {
            // Days come strictly in order, each at most once, though the answers' times were not
            // in order.
            EXPECT_LT(days[i - 1].day, days[i].day);
        }
        // Only the totals are summed; the per-day case and person counts are not checked here.
        summed.total.firstTry += days[i].counts.total.firstTry;
        summed.total.afterWrongTries += days[i].counts.total.afterWrongTries;
        summed.total.shown += days[i].counts.total.shown;
    }
    // Each question counted on exactly one day, so the days add up to the session's total.
    EXPECT_EQ(summed.total, session.total);
    std::vector<DayStatistics> last;
    // Asking for 30 days must give the latest 30, the same days as the tail of the full list.
    ASSERT_FALSE(history.progress(30, last));
    ASSERT_EQ(last.size(), 30u);
    EXPECT_EQ(last.front().day, days[days.size() - 30].day);
    EXPECT_EQ(last.back().day, days.back().day);

    Confusions confusions;
    ASSERT_FALSE(history.confusions(confusions));
    EXPECT_FALSE(confusions.empty());
    int personsConfused = 0;
    // persons[asked][typed] counts tries where person `typed` was written for person `asked`; the
    // product leaves out asked == 1, so only person 1 typed for persons 2 to 6 adds up.
    for (std::size_t asked = 1; asked < 7; ++asked)
        personsConfused += confusions.persons[asked][1] * (asked != 1 ? 1 : 0);
    EXPECT_GT(personsConfused, 0) << "the first person's form was typed for others";
}

// A record of each earlier version: the same run kept by this version, copied into a file made
// by that version's schema (with what that version counted), then opened.
class OlderRecordTest : public HistoryTest, public testing::WithParamInterface<int> {};

// Each form as one text line, sorted, so two records compare regardless of the order forms()
// returns them in; precision 12 prints stability and difficulty to 12 significant digits, and the
// line ends with the relearning steps.
std::vector<std::string> formRows(History& history) {
    std::vector<FormMemory> forms;
    EXPECT_FALSE(history.forms(forms));
    std::vector<std::string> rows;
    for (const FormMemory& form : forms) {
        std::ostringstream row;
        row.precision(12);
        row << form.key.word << '|' << form.key.english << '|' << static_cast<int>(form.key.part)
            << '|' << form.key.number << '|' << form.state.stability << '|' << form.state.difficulty
            << '|' << form.lastReview << '|' << form.reviews << '|' << form.lapses << '|'
            << form.lastMissed << '|' << form.relearning;
        rows.push_back(row.str());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST_P(OlderRecordTest, IsBroughtUpToDateWithTheSameCountsAndForms) {
    const int version = GetParam();
    // The same 150-question run (seed 11) is first kept by the current schema; it supplies both
    // the rows copied below and the expected counts.
    History current(file());
    RecordingDrill drill(current, kNoon);
    drill.run(150, 11);
    // The older file lives in another folder, so opening it never touches the current record.
    const fs::path old = folder.path() / "old" / "history.sqlite";
    fs::create_directories(old.parent_path());
    {
        // The file is made empty before the connection opens it, as elsewhere in these tests.
        std::ofstream(old).close();
        sqlite::Database database(old, sqlite::Database::Access::ReadWrite);
        // Builds the tables of that version from its fixture script; the script also sets
        // user_version, which is checked below.
        database.execute(bytesOf(fs::path(QUENDRIL_FIXTURES) /
                                 ("history-v" + std::to_string(version) + "-schema.sql")));
        // The columns are named so that the copy takes just these, in this order, whatever else
        // the current answers table holds.
        database.execute("ATTACH '" + file().string() +
                         "' AS current;"
                         "INSERT INTO sessions SELECT * FROM current.sessions;"
                         "INSERT INTO answers SELECT id, time, session, number, folder, kind, "
                         "word, word_english, noun, noun_english, person, asked_case, question, "
                         "expected, typed, outcome, typed_person, typed_case, ms, repeat, "
                         "verb_wrong, noun_wrong FROM current.answers;");
        // Version 1 gets no count tables, so matching totals and confusions after opening can only
        // come from its answers.
        if (version >= 2)
            database.execute("INSERT INTO daily SELECT * FROM current.daily;"
                             "INSERT INTO totals SELECT * FROM current.totals;"
                             "INSERT INTO confusions SELECT * FROM current.confusions;");
        // Versions 3 and 4 store fewer columns of each form (4 adds last_missed), yet the form
        // rows compared below, relearning steps included, must come out the same; versions 1 and 2
        // get no forms at all.
        if (version == 3)
            database.execute("INSERT INTO forms SELECT word, english, part, number, stability, "
                             "difficulty, last_review, reviews, lapses FROM current.forms");
        if (version == 4)
            database.execute("INSERT INTO forms SELECT word, english, part, number, stability, "
                             "difficulty, last_review, reviews, lapses, last_missed "
                             "FROM current.forms");
        // Version 5's forms table takes every current column, so SELECT * copies whole rows.
        if (version == 5)
            database.execute("INSERT INTO forms SELECT * FROM current.forms");
        ASSERT_EQ(database.integer("PRAGMA user_version"), version);
    }

    // Opening the older file; the reads below must already give the current version's counts.
    History migrated(old);
    SessionStatistics expected;
    SessionStatistics found;
    ASSERT_FALSE(current.totals(expected));
    ASSERT_FALSE(migrated.totals(found));
    expectSameCounts(found, expected);
    Confusions expectedConfusions;
    Confusions foundConfusions;
    ASSERT_FALSE(current.confusions(expectedConfusions));
    ASSERT_FALSE(migrated.confusions(foundConfusions));
    EXPECT_EQ(foundConfusions.cases, expectedConfusions.cases);
    EXPECT_EQ(foundConfusions.persons, expectedConfusions.persons);
    const std::vector<std::string> forms = formRows(current);
    // More than 20 forms, so the comparison is not trivially between two short lists.
    EXPECT_GT(forms.size(), 20u);
    EXPECT_TRUE(std::any_of(forms.begin(), forms.end(), [](const std::string& row) {
        // The last character of a row is the relearning step count, so a nonzero last character is
        // a form still relearning.
        return row.back() != '0';
    })) << "some forms are still in their relearning steps";
    EXPECT_EQ(formRows(migrated), forms);
    // After a write the file must carry the current schema version and this program's application
    // id.
    ASSERT_TRUE(written(migrated.record(answer(kNoon, 1, TryOutcome::Correct))));
    sqlite::Database database(old, sqlite::Database::Access::ReadOnly);
    EXPECT_EQ(database.integer("PRAGMA user_version"), kHistorySchemaVersion);
    EXPECT_EQ(database.integer("PRAGMA application_id"), kHistoryApplicationId);
}

// Range is half-open: each version from 1 up to, but not including, kHistorySchemaVersion.
INSTANTIATE_TEST_SUITE_P(EachEarlierVersion, OlderRecordTest,
                         testing::Range(1, kHistorySchemaVersion));

// How a question's tries rate the forms it asked: each part on its own.
struct RatingCase {
    const char* name;
    QuestionKind kind;
    // One entry per try of the same question: its outcome, then whether the verb part and the noun
    // part were wrong.
    std::vector<std::pair<TryOutcome, std::pair<bool, bool>>> tries; // outcome, verb and noun wrong
    // Each form part the question must have reviewed, with its first rating; an empty list means
    // nothing is reviewed.
    std::vector<std::pair<FormPart, fsrs::Rating>> rated;

    friend std::ostream& operator<<(std::ostream& os, const RatingCase& c) { return os << c.name; }
};

class FormRatingTest : public HistoryTest, public testing::WithParamInterface<RatingCase> {};

TEST_P(FormRatingTest, RatesEachPartOfTheQuestion) {
    const RatingCase& c = GetParam();
    History history(file());
    std::int64_t time = kNoon;
    // All tries share question number 1 and follow each other one millisecond apart, so together
    // they are the tries of a single question.
    for (const auto& [outcome, wrong] : c.tries) {
        AnswerRecord record = answer(time++, 1, outcome, "typed");
        record.kind = c.kind;
        record.verbWrong = wrong.first;
        record.nounWrong = wrong.second;
        // Each kind asks for a different set of parts: verb alone and preposition alone have no
        // noun and no case, prepositions have no person, a preposition with a noun asks case 5, an
        // infinitive case 0, and a noun alone only case 1.
        if (c.kind == QuestionKind::VerbAlone || c.kind == QuestionKind::PrepositionAlone) {
            record.noun.clear();
            record.askedCase.reset();
        }
        if (c.kind == QuestionKind::PrepositionWithNoun ||
            c.kind == QuestionKind::PrepositionAlone) {
            record.word = "pelu";
            record.wordEnglish = "in front of";
            record.person.reset();
            if (c.kind == QuestionKind::PrepositionWithNoun)
                record.askedCase = 5;
        }
        if (c.kind == QuestionKind::VerbWithInfinitive)
            record.askedCase = 0;
        if (c.kind == QuestionKind::NounAlone) {
            record.word.clear();
            record.person.reset();
            record.askedCase = 1;
        }
        ASSERT_TRUE(written(history.record(record)));
    }
    std::vector<FormMemory> forms;
    ASSERT_FALSE(history.forms(forms));
    // As many forms as rated parts, so a part that the table leaves out must not have been
    // reviewed.
    ASSERT_EQ(forms.size(), c.rated.size());
    for (const auto& [part, rating] : c.rated) {
        const auto form = std::find_if(forms.begin(), forms.end(),
                                       [part = part](const auto& f) { return f.key.part == part; });
        ASSERT_NE(form, forms.end()) << static_cast<int>(part);
        // Each form has had one review from no earlier state, 0 days elapsed; its lapses are 1
        // exactly when that review was rated Again.
        const fsrs::MemoryState first = fsrs::nextState(std::nullopt, 0, rating);
        EXPECT_EQ(form->reviews, 1);
        EXPECT_EQ(form->lapses, rating == fsrs::Rating::Again ? 1 : 0);
        EXPECT_DOUBLE_EQ(form->state.stability, first.stability);
        EXPECT_DOUBLE_EQ(form->state.difficulty, first.difficulty);
    }
}

using Try = std::pair<TryOutcome, std::pair<bool, bool>>;
// Short names for the table below.
constexpr auto kRight = TryOutcome::Correct;
constexpr auto kWrong = TryOutcome::Wrong;
constexpr auto kShown = TryOutcome::Shown;
constexpr auto kGood = fsrs::Rating::Good;
constexpr auto kAgain = fsrs::Rating::Again;

// The table encodes one rule: a part is Again if it was wrong at the first try or the answer was
// shown, and Good otherwise; a part wrong only on a later try is Good, and tries that end neither
// right nor shown rate nothing.
const RatingCase kRatingCases[] = {
    {"right at once",
     QuestionKind::VerbWithNoun,
     {Try{kRight, {}}},
     {{FormPart::VerbForm, kGood}, {FormPart::NounForm, kGood}}},
    {"the verb form wrong, then right",
     QuestionKind::VerbWithNoun,
     {Try{kWrong, {true, false}}, Try{kRight, {}}},
     {{FormPart::VerbForm, kAgain}, {FormPart::NounForm, kGood}}},
    {"the case wrong, then right",
     QuestionKind::VerbWithNoun,
     {Try{kWrong, {false, true}}, Try{kWrong, {false, true}}, Try{kRight, {}}},
     {{FormPart::VerbForm, kGood}, {FormPart::NounForm, kAgain}}},
    {"shown",
     QuestionKind::VerbWithNoun,
     {Try{kShown, {}}},
     {{FormPart::VerbForm, kAgain}, {FormPart::NounForm, kAgain}}},
    {"a preposition wrong, then right",
     QuestionKind::PrepositionWithNoun,
     {Try{kWrong, {true, false}}, Try{kRight, {}}},
     {{FormPart::Preposition, kAgain}, {FormPart::NounForm, kGood}}},
    {"a verb with an infinitive",
     QuestionKind::VerbWithInfinitive,
     {Try{kRight, {}}},
     {{FormPart::VerbForm, kGood}}},
    {"a noun alone", QuestionKind::NounAlone, {Try{kRight, {}}}, {{FormPart::NounForm, kGood}}},
    {"wrong tries without an end",
     QuestionKind::VerbWithNoun,
     {Try{kWrong, {true, true}}, Try{kWrong, {true, false}}},
     {}},
    {"wrong, then shown",
     QuestionKind::VerbWithNoun,
     {Try{kWrong, {false, true}}, Try{kShown, {}}},
     {{FormPart::VerbForm, kAgain}, {FormPart::NounForm, kAgain}}},
    {"right at the first try, wrong later",
     QuestionKind::VerbWithNoun,
     {Try{kWrong, {false, true}}, Try{kWrong, {true, false}}, Try{kRight, {}}},
     {{FormPart::VerbForm, kGood}, {FormPart::NounForm, kAgain}}},
    {"a verb alone",
     QuestionKind::VerbAlone,
     {Try{kWrong, {true, true}}, Try{kRight, {}}},
     {{FormPart::VerbForm, kAgain}}},
    {"a preposition alone",
     QuestionKind::PrepositionAlone,
     {Try{kRight, {}}},
     {{FormPart::Preposition, kGood}}},
};
// One test per row, named by the row's name through its operator<<.
INSTANTIATE_TEST_SUITE_P(Table, FormRatingTest, testing::ValuesIn(kRatingCases));

// The relearning steps a form still needs, kept beside its state: two after a miss, one fewer
// after each right first try; the draw is given them only on the day of the last review.
TEST_F(HistoryTest, KeepsEachFormsRelearningStepsForTheDay) {
    // Each question below is about the same noun, so its noun form's relearning steps can be
    // followed from one review to the next.
    History history(file());
    std::int64_t time = kNoon;
    std::uint64_t number = 0;
    // A missed question is a wrong try with the noun wrong, then the right one; each call is a new
    // question number, and every answer moves the clock 1 ms.
    const auto question = [&](bool missed) {
        ++number;
        if (missed) {
            AnswerRecord wrong = answer(time++, number, TryOutcome::Wrong, "kalat piran");
            wrong.nounWrong = true;
            ASSERT_TRUE(written(history.record(wrong)));
        }
        ASSERT_TRUE(written(history.record(answer(time++, number, TryOutcome::Correct))));
    };
    // The steps of the noun form as seen at `now`, or −1 when the noun form is not there.
    const auto nounSteps = [&](std::int64_t now) {
        const std::vector<WordRef> words{{"pira", "the tower"}};
        std::vector<FormMemory> forms;
        EXPECT_FALSE(history.formsOf(words, now, forms));
        const auto noun = std::find_if(forms.begin(), forms.end(), [](const FormMemory& form) {
            return form.key.part == FormPart::NounForm;
        });
        return noun == forms.end() ? -1 : noun->relearning;
    };
    // missed, right, missed, right, right, right: the steps after each.
    const std::vector<std::pair<bool, int>> reviews{{true, 2},  {false, 1}, {true, 2},
                                                    {false, 1}, {false, 0}, {false, 0}};
    // Trace: a miss sets 2, each right first try takes one off, and at 0 it stays 0.
    for (const auto& [missed, steps] : reviews) {
        question(missed);
        EXPECT_EQ(nounSteps(time), steps) << "after review " << number;
    }
    // One more miss: a minute later it is still 2, but a day later the steps no longer count.
    question(true);
    EXPECT_EQ(nounSteps(time + 60'000), 2);
    EXPECT_EQ(nounSteps(time + kDay), 0) << "the next day the model alone decides";
    // Right the next day: yesterday's steps count no more, also in what is kept.
    time += kDay;
    // A right answer on the next day: the kept steps of every form must be 0, not the 2 left from
    // the day before.
    question(false);
    EXPECT_EQ(nounSteps(time), 0);
    std::vector<FormMemory> forms;
    ASSERT_FALSE(history.forms(forms));
    for (const FormMemory& form : forms)
        EXPECT_EQ(form.relearning, 0) << "through, or begun on another day";
}

// A show with no expected text reveals no form, so no form may be created or reviewed.
TEST_F(HistoryTest, AShowThatRevealsNothingReviewsNothing) {
    History history(file());
    AnswerRecord shown = answer(kNoon, 1, TryOutcome::Shown);
    shown.expected.clear();
    ASSERT_TRUE(written(history.record(shown)));
    std::vector<FormMemory> forms;
    ASSERT_FALSE(history.forms(forms));
    EXPECT_TRUE(forms.empty());
}

TEST_F(HistoryTest, DaysBetweenReviewsAreCalendarDays) {
    History history(file());
    // kNoon plus 11 h 30 min; the next answer, an hour later, falls on the following calendar day.
    const std::int64_t lateEvening = kNoon + 11 * 3600 * 1000 + 30 * 60 * 1000; // 23:30 UTC
    ASSERT_TRUE(written(history.record(answer(lateEvening, 1, TryOutcome::Correct))));
    // An hour later, but the next day.
    ASSERT_TRUE(written(history.record(answer(lateEvening + 3600 * 1000, 2, TryOutcome::Correct))));
    // From a window whose clock is behind: the same day as the last review, which stays.
    ASSERT_TRUE(written(history.record(answer(lateEvening - 3600 * 1000, 3, TryOutcome::Correct))));
    // The expected state after Good with 0 days, Good with 1 day (a calendar day, though only an
    // hour passed), then Good with 0 days for the answer dated earlier.
    fsrs::MemoryState expected = fsrs::nextState(std::nullopt, 0, fsrs::Rating::Good);
    expected = fsrs::nextState(expected, 1, fsrs::Rating::Good);
    expected = fsrs::nextState(expected, 0, fsrs::Rating::Good);
    std::vector<FormMemory> forms;
    ASSERT_FALSE(history.forms(forms));
    // One tower answer reviews two forms, its verb and its noun.
    ASSERT_EQ(forms.size(), 2u);
    for (const FormMemory& form : forms) {
        // The last review stays at the latest time; the answer dated an hour earlier does not move
        // it back.
        EXPECT_EQ(form.lastReview, lateEvening + 3600 * 1000);
        EXPECT_DOUBLE_EQ(form.state.stability, expected.stability);
        EXPECT_DOUBLE_EQ(form.state.difficulty, expected.difficulty);
    }
}

// Answers count under the learner's local day: far east of Greenwich, 11:00 UTC is already the
// next day.
TEST_F(HistoryTest, CountsAnswersUnderTheLocalDay) {
    // The previous zone is saved so that it can be restored, or unset if there was none, for the
    // tests that follow.
    const char* const zone = std::getenv("TZ");
    const std::optional<std::string> before =
        zone ? std::optional<std::string>(zone) : std::nullopt;
    ::setenv("TZ", "XXX-14", 1);
    ::tzset();
    // Declared outside the block so the results survive the History, which is destroyed before the
    // zone is restored.
    std::vector<DayStatistics> days;
    {
        History history(file());
        // In the zone set above, a POSIX offset of −14 meaning 14 hours east of UTC, 11:00 UTC is
        // 01:00 on the next day and 09:00 UTC is 23:00 on this one.
        const std::int64_t elevenUtc = kNoon - 3600 * 1000; // 2026-12-11 11:00 UTC
        EXPECT_TRUE(written(history.record(answer(elevenUtc, 1, TryOutcome::Correct))));
        EXPECT_TRUE(
            written(history.record(answer(elevenUtc - 2 * 3600 * 1000, 2, TryOutcome::Correct))));
        EXPECT_FALSE(history.progress(30, days));
    }
    // Restored before any ASSERT, because a failed ASSERT returns from the test and would leave
    // the zone changed for every later test.
    if (before)
        ::setenv("TZ", before->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // Two days, in order, one first-try answer each.
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].day, "2026-12-11"); // 09:00 UTC is 23:00 there
    EXPECT_EQ(days[0].counts.total.firstTry, 1);
    EXPECT_EQ(days[1].day, "2026-12-12");
    EXPECT_EQ(days[1].counts.total.firstTry, 1);
}

// A batch of answers is written whole or not at all: one refused halfway leaves the answers, the
// counts by day and in total, the confusions and the forms as they were.
TEST_F(HistoryTest, ABatchRefusedHalfwayLeavesTheRecordAsItWas) {
    // Every row of every table, in order.
    const auto contents = [this] {
        // Dumps every table of ours in name order, each row as its columns' quoted values joined
        // by '|', rows sorted, so any change in any table shows.
        sqlite::Database database(file(), sqlite::Database::Access::ReadOnly);
        std::string all;
        // group_concat follows the subquery's ORDER BY here, giving table names separated by
        // spaces.
        const std::string tables =
            database.text("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema "
                          "WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name)");
        std::istringstream names(tables);
        for (std::string table; names >> table;) {
            // For each table builds an expression like quote(a) || '|' || quote(b) from its column
            // list, so NULL, numbers and text stay apart.
            const std::string row =
                database.text("SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') FROM "
                              "pragma_table_info('" +
                              table + "')");
            // ORDER BY 1 sorts by the joined row text; coalesce turns an empty table's NULL into
            // an empty string.
            all += table + ":\n" +
                   database.text("SELECT coalesce(group_concat(r, char(10)), '') FROM (SELECT " +
                                 row + " AS r FROM " + table + " ORDER BY 1)") +
                   "\n";
        }
        return all;
    };
    History history(file());
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Wrong, "kalont piram"))));
    ASSERT_TRUE(written(history.record(answer(kNoon + 1000, 1, TryOutcome::Correct))));
    // The record as it stands after two answers, to compare against after the refused batch.
    const std::string kept = contents();
    {
        // A trigger added through a separate connection, closed at the end of the block: it aborts
        // any insert of an answer whose typed text is "refused".
        sqlite::Database refusing(file(), sqlite::Database::Access::ReadWrite);
        refusing.execute("CREATE TRIGGER refuse BEFORE INSERT ON answers WHEN NEW.typed = "
                         "'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // The third of four answers is the refused one, so the first two would already be in if the
    // batch were not written as a whole.
    const AnswerRecord batch[] = {
        answer(kNoon + kDay, 2, TryOutcome::Wrong, "kalo piran"),
        answer(kNoon + kDay + 1000, 2, TryOutcome::Correct),
        answer(kNoon + kDay + 2000, 3, TryOutcome::Wrong, "refused"),
        answer(kNoon + kDay + 3000, 3, TryOutcome::Correct),
    };
    // The whole batch must fail, not just the refused answer.
    EXPECT_FALSE(written(history.record(batch)));
    {
        sqlite::Database mended(file(), sqlite::Database::Access::ReadWrite);
        mended.execute("DROP TRIGGER refuse");
    }
    // Nothing of the batch may remain in any table, the first two answers included.
    EXPECT_EQ(contents(), kept);
    EXPECT_EQ(integrity(file()), "ok");
    // Once the record takes them, the whole batch is there.
    EXPECT_TRUE(written(history.record(batch)));
    EXPECT_EQ(answersIn(file()), 6);
}

TEST_F(HistoryTest, AFormsStateFollowsItsReviewsDayByDay) {
    History history(file());
    // Right on the first day, shown later that day, right two days later.
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Correct))));
    ASSERT_TRUE(written(history.record(answer(kNoon + 3600 * 1000, 2, TryOutcome::Shown))));
    ASSERT_TRUE(
        written(history.record(answer(kNoon + 2 * kDay + 60 * 1000, 3, TryOutcome::Correct))));
    // Good from no state, Again the same day (0 days), Good two calendar days later; three
    // reviews, one of them a lapse.
    fsrs::MemoryState expected = fsrs::nextState(std::nullopt, 0, fsrs::Rating::Good);
    expected = fsrs::nextState(expected, 0, fsrs::Rating::Again);
    expected = fsrs::nextState(expected, 2, fsrs::Rating::Good);
    std::vector<FormMemory> forms;
    ASSERT_FALSE(history.forms(forms));
    ASSERT_EQ(forms.size(), 2u);
    for (const FormMemory& form : forms) {
        EXPECT_EQ(form.reviews, 3);
        EXPECT_EQ(form.lapses, 1);
        EXPECT_EQ(form.lastReview, kNoon + 2 * kDay + 60 * 1000);
        EXPECT_DOUBLE_EQ(form.state.stability, expected.stability);
        EXPECT_DOUBLE_EQ(form.state.difficulty, expected.difficulty);
    }
}

TEST_F(HistoryTest, ReadsANewerRecordAndNeverWritesOrMovesIt) {
    // A file of the version-1 layout that claims version 99, with one answer left only in its
    // write-ahead log.
    fs::create_directories(file().parent_path());
    {
        std::ofstream(file()).close();
        sqlite::Database database(file(), sqlite::Database::Access::ReadWrite);
        database.execute("PRAGMA journal_mode = WAL");
        database.execute(bytesOf(fs::path(QUENDRIL_FIXTURES) / "history-v1-schema.sql"));
        database.execute("PRAGMA user_version = 99");
        database.execute("INSERT INTO answers (time, session, number, folder, kind, word, "
                         "word_english, noun, noun_english, question, expected, typed, outcome, "
                         "typed_person, typed_case, ms) VALUES (0, 1, 1, '', 'noun alone', '', "
                         "'', 'pira', 'the tower', 'the tower', 'pira', 'pira', 'correct', '', "
                         "'1', 10)");
        database.closeAsItIs(); // the answer stays in the log
    }
    // SQLite's write-ahead log beside the database, named by adding "-wal".
    const std::string log = file().string() + "-wal";
    ASSERT_GT(fs::file_size(log), 0u);
    // Snapshots of both files, to prove below that nothing changed them.
    const std::string before = bytesOf(file());
    const std::string logBefore = bytesOf(log);
    History history(file());
    // A newer file may not be written; ForGood says that trying again will not help.
    const std::optional<History::Error> refused =
        history.record(answer(kNoon, 1, TryOutcome::Correct));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->message.find("newer version"), std::string::npos);
    EXPECT_EQ(refused->kind, History::Error::Kind::ForGood);
    int read = 0;
    // Reading still works and sees the answer that is only in the log.
    EXPECT_FALSE(history.forEachAnswer([&](const AnswerRecord&) { ++read; }));
    EXPECT_EQ(read, 1);
    EXPECT_TRUE(history.forget()) << "forgetting a newer record is refused";
    // Neither the database nor its log changed by a single byte, and nothing was moved aside.
    EXPECT_EQ(bytesOf(file()), before);
    EXPECT_EQ(bytesOf(log), logBefore);
    EXPECT_TRUE(history.brokenCopies().empty());
}

TEST_F(HistoryTest, KeepsAnswersInTheJournalWhereTheFolderRefusesTheLog) {
    // Where the log's shared index cannot be made, as on some network homes.
    fs::create_directories(file().string() + "-shm");
    History history(file());
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Wrong))));
    ASSERT_TRUE(written(history.record(answer(kNoon + 1, 1, TryOutcome::Correct))));
    // Two History objects on the same file, as two windows would have, must both write through the
    // rollback journal.
    History another(file()); // a second window
    ASSERT_TRUE(written(another.record(answer(kNoon + 2, 1, TryOutcome::Correct))));
    sqlite::Database database(file(), sqlite::Database::Access::ReadOnly);
    EXPECT_EQ(database.text("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(database.integer("SELECT count(*) FROM answers"), 3);
    SessionStatistics totals;
    ASSERT_FALSE(history.totals(totals));
    // Three answers but two questions: the third, though numbered 1, comes from another History's
    // session.
    EXPECT_EQ(totals.total.questions(), 2);
}

struct BrokenCase {
    const char* name;
    // Writes the damaged file, and sometimes a log beside it, at the given path.
    std::function<void(const fs::path&)> make;
    // True where the damage shows only once a write has begun a log, which is then moved aside
    // with the file.
    bool logOnWrite = false; // found damaged only by a write, which begins a log

    friend std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }
};

class BrokenFileTest : public HistoryTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideWithItsLogAndANewRecordStarted) {
    fs::create_directories(file().parent_path());
    // Each case makes its own kind of damaged file before History opens it.
    GetParam().make(file());
    const std::string before = bytesOf(file());
    const bool withLog = fs::exists(file().string() + "-wal");
    const std::string logBefore = withLog ? bytesOf(file().string() + "-wal") : std::string();

    History history(file());
    SessionStatistics none;
    // A read must report the damage and must not move the file.
    EXPECT_TRUE(history.totals(none)) << "a read reports the damage";
    EXPECT_TRUE(history.brokenCopies().empty()) << "a read moves nothing";
    // The write moves the damaged file aside and starts a new record with this answer.
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Correct))));
    // The file and its log, under the same new name; the log's index (-shm) may go with them.
    std::vector<fs::path> copies = history.brokenCopies();
    // The shared index may or may not go with them, so it is left out of the count.
    std::erase_if(copies, [](const fs::path& copy) { return copy.string().ends_with("-shm"); });
    // Sorted so that the file comes before its log, whose name is the file's with "-wal" added.
    std::sort(copies.begin(), copies.end());
    // A log that a failed write began goes with the file too.
    ASSERT_EQ(copies.size(), withLog || GetParam().logOnWrite ? 2u : 1u);
    const std::string name = copies[0].filename().string();
    EXPECT_TRUE(name.starts_with("history.sqlite.broken-")) << name;
    // The copy moved aside holds exactly the bytes that were there before.
    EXPECT_EQ(bytesOf(copies[0]), before);
    if (copies.size() == 2) {
        EXPECT_EQ(copies[1].string(), copies[0].string() + "-wal");
    }
    if (withLog) {
        EXPECT_EQ(bytesOf(copies[1]), logBefore);
    }
    // The new file is sound and holds only the answer just written.
    EXPECT_EQ(answersIn(file()), 1);
    EXPECT_EQ(integrity(file()), "ok");
    // The news of it, once.
    EXPECT_EQ(history.takeMovedAside(), copies[0]);
    EXPECT_FALSE(history.takeMovedAside());
}

const BrokenCase kBrokenCases[] = {
    {"text, not a database",
     [](const fs::path& file) {
         // Plain text, not a database, with a log file beside it.
         std::ofstream(file) << "pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower\n";
         std::ofstream(file.string() + "-wal") << "a log that goes with it";
     }},
    {"another program's database",
     [](const fs::path& file) {
         std::ofstream(file).close();
         // A valid SQLite database, but with tables of its own and no application id set.
         sqlite::Database database(file, sqlite::Database::Access::ReadWrite);
         database.execute("CREATE TABLE bookmarks (url TEXT); INSERT INTO bookmarks VALUES ('x')");
     }},
    {"another application id",
     [](const fs::path& file) {
         std::ofstream(file).close();
         sqlite::Database database(file, sqlite::Database::Access::ReadWrite);
         // A database whose application id is not this program's.
         database.execute("PRAGMA application_id = 42; CREATE TABLE t (x)");
     }},
    {"a record of ours cut short",
     [](const fs::path& file) {
         {
             // A record of ours closed before the cut: 3000 answers of 200 typed characters make a
             // file large enough that halving it loses data.
             History history(file);
             std::vector<AnswerRecord> many;
             for (int i = 0; i < 3000; ++i)
                 many.push_back(answer(kNoon + i, static_cast<std::uint64_t>(i),
                                       TryOutcome::Correct, std::string(200, 'x')));
             ASSERT_TRUE(written(history.record(many)));
         }
         // Cut to half its size, so only a write finds the damage.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     true},
    {"another program's database with answers in its log",
     [](const fs::path& file) {
         std::ofstream(file).close();
         sqlite::Database database(file, sqlite::Database::Access::ReadWrite);
         // The other program's rows are only in its log, so the file alone looks nearly empty.
         database.execute("PRAGMA journal_mode = WAL; CREATE TABLE notes (text);"
                          "INSERT INTO notes VALUES ('only in the log')");
         database.closeAsItIs();
     }},
};
INSTANTIATE_TEST_SUITE_P(EachKind, BrokenFileTest, testing::ValuesIn(kBrokenCases));

// A file of ours whose version reads below zero (damaged by hand, say) is made from the first
// step, at once.
TEST_F(HistoryTest, AVersionBelowZeroIsMadeFromTheFirstStep) {
    fs::create_directories(file().parent_path());
    // The file exists but is empty, and opened as a database.
    std::ofstream{file()}; // an empty file is an empty database
    {
        sqlite::Database made(file(), sqlite::Database::Access::ReadWrite);
        // Our own application id, so the file reads as ours and is not moved aside.
        made.execute("PRAGMA application_id = " + std::to_string(kHistoryApplicationId));
        // The smallest 32-bit signed value; the record must build every table from the first
        // version rather than refuse it.
        made.execute("PRAGMA user_version = -2147483648");
    }
    History history(file());
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Correct))));
    sqlite::Database database(file(), sqlite::Database::Access::ReadOnly);
    EXPECT_EQ(database.integer("PRAGMA user_version"), kHistorySchemaVersion);
    EXPECT_EQ(answersIn(file()), 1);
}

TEST_F(HistoryTest, AFolderThatCannotBeMadeStopsNothing) {
    // A plain file named "state" stands where a folder is needed, so the folders above the record
    // cannot be made.
    const fs::path blocked = folder.write("state", "a file where the folder belongs");
    History history(blocked / "quendril" / "history.sqlite");
    const std::optional<History::Error> blockedError =
        history.record(answer(kNoon, 1, TryOutcome::Correct));
    ASSERT_TRUE(blockedError);
    // The message names the path part that blocked the write.
    EXPECT_NE(blockedError->message.find("state"), std::string::npos) << blockedError->message;
    EXPECT_EQ(blockedError->kind, History::Error::Kind::Passing) << "a folder may yet be mended";
    SessionStatistics none;
    // With no file there is nothing to read, so reading reports no error and no counts.
    EXPECT_FALSE(history.totals(none)) << "nothing to read is no error";
    EXPECT_TRUE(none.empty());

    // An empty path can never hold a record, so its error is ForGood, not Passing.
    History homeless{fs::path()};
    const std::optional<History::Error> homelessError =
        homeless.record(answer(kNoon, 1, TryOutcome::Correct));
    ASSERT_TRUE(homelessError);
    EXPECT_EQ(homelessError->kind, History::Error::Kind::ForGood);
}

// SQLite's own words name no file: the record's reasons do, with the system's reason where it
// gave one.
TEST_F(HistoryTest, AReasonNamesTheFile) {
    // A folder at the file's own path, so opening fails with the system's "Is a directory".
    fs::create_directories(file()); // a folder where the file belongs
    History history(file());
    const std::optional<History::Error> error =
        history.record(answer(kNoon, 1, TryOutcome::Correct));
    ASSERT_TRUE(error);
    // rfind from position 0 finds a match only at the start: the message must begin with the path
    // and ": ".
    EXPECT_EQ(error->message.rfind(file().string() + ": ", 0), 0u) << error->message;
    EXPECT_NE(error->message.find("(Is a directory)"), std::string::npos) << error->message;
}

// Runs `work` in a child process; its exit status.
template <typename Work>
pid_t inChild(Work work) {
    // _exit rather than exit, so the child skips exit handlers and static destructors copied from
    // the parent's test process; the parent gets the child's pid, not its status.
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    return child;
}

TEST_F(HistoryTest, TwoWritersAtOnceLoseNoAnswer) {
    constexpr int kEach = 300;
    // Each child opens its own History and exits with status 1 at the first failed answer.
    const auto writer = [this] {
        History history(file());
        for (int i = 0; i < kEach; ++i) {
            if (history.record(
                    answer(kNoon + i, static_cast<std::uint64_t>(i), TryOutcome::Correct)))
                _exit(1);
        }
    };
    // Both children run at once against the same file.
    const pid_t first = inChild(writer);
    const pid_t second = inChild(writer);
    for (const pid_t child : {first, second}) {
        int status = 0;
        // Each child must have exited on its own with status 0, so no write failed.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 2 × 300 = 600 answers, none lost.
    EXPECT_EQ(answersIn(file()), 2 * kEach);
    sqlite::Database database(file(), sqlite::Database::Access::ReadOnly);
    // Each child's History began its own session.
    EXPECT_EQ(database.integer("SELECT count(DISTINCT session) FROM answers"), 2);
    SessionStatistics totals;
    History reader(file());
    ASSERT_FALSE(reader.totals(totals));
    // Every answer is a correct first try of its own question, so 600 first tries.
    EXPECT_EQ(totals.total.firstTry, 2 * kEach);
}

TEST_F(HistoryTest, AKilledWriterLeavesASoundFileThatGoesOn) {
    { // the file exists before the child starts, so that the parent can watch it
        History history(file());
        ASSERT_TRUE(written(history.record(answer(kNoon, 0, TryOutcome::Correct))));
    }
    // The child writes until it is killed and ignores any errors.
    const pid_t child = inChild([this] {
        History history(file());
        for (std::uint64_t i = 1;; ++i)
            (void)history.record(answer(kNoon + static_cast<std::int64_t>(i), i, TryOutcome::Wrong,
                                        std::string(100, 'y')));
    });
    std::int64_t seen = 0;
    // Polls every 10 ms, up to 2000 times (20 s), until at least 300 answers are in the file.
    for (int wait = 0; wait < 2000 && seen < 300; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = answersIn(file());
    }
    // SIGKILL gives the child no chance to finish a write or close the file.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checked only after the child is reaped, so a failure here never leaves it running.
    ASSERT_GE(seen, 300) << "the child wrote too slowly to be killed while writing";

    EXPECT_EQ(integrity(file()), "ok");
    // The child may have written more after the last poll, so at least `seen`, not exactly.
    const std::int64_t kept = answersIn(file());
    EXPECT_GE(kept, seen);
    History after(file());
    // The record goes on after the kill, and nothing is moved aside as damaged.
    ASSERT_TRUE(written(after.record(answer(kNoon, 1, TryOutcome::Correct))));
    EXPECT_EQ(answersIn(file()), kept + 1);
    EXPECT_TRUE(after.brokenCopies().empty());
}

TEST_F(HistoryTest, ForgettingLeavesNoTypedTextInAnyFile) {
    const std::string marker = "Zwischenmarke";
    {
        History history(file());
        // 200 wrong answers, each with the marker in its typed text.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(
                written(history.record(answer(kNoon + i, static_cast<std::uint64_t>(i),
                                              TryOutcome::Wrong, marker + std::to_string(i)))));
    }
    // A damaged copy moved aside earlier holds typed text too.
    std::ofstream(file().string() + ".broken-20261201T000000Z") << "typed: " << marker;
    History history(file());
    // One more answer from a new session, after a copy with typed text has been left in the
    // folder.
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Wrong, marker))));
    // forget returns an error only on failure.
    ASSERT_FALSE(history.forget());

    // No file left in the folder, whatever its name, may still hold the marker.
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        EXPECT_EQ(bytesOf(entry.path()).find(marker), std::string::npos) << entry.path();
    EXPECT_TRUE(history.brokenCopies().empty());
    SessionStatistics totals;
    ASSERT_FALSE(history.totals(totals));
    EXPECT_TRUE(totals.empty());
    EXPECT_EQ(integrity(file()), "ok");
    // Once forgotten, the record starts afresh and takes new answers.
    ASSERT_TRUE(written(history.record(answer(kNoon, 1, TryOutcome::Correct))));
    EXPECT_EQ(answersIn(file()), 1);
}

TEST_F(HistoryTest, ForgettingWhileAnotherWindowReadsSaysSo) {
    History history(file());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(
            written(history.record(answer(kNoon + i, 1, TryOutcome::Wrong, "Zwischenmarke"))));
    {
        sqlite::Database reading(file(), sqlite::Database::Access::ReadOnly);
        // An open read transaction on another connection holds the file.
        reading.execute("BEGIN");
        EXPECT_EQ(reading.integer("SELECT count(*) FROM answers"), 50);
        const auto error = history.forget();
        ASSERT_TRUE(error);
        // forget must refuse while another connection reads, and say that another instance of the
        // program holds the record.
        EXPECT_NE(error->message.find("another Quendril"), std::string::npos) << error->message;
        // With the reader's transaction ended, forget must go through and leave no marker behind.
        reading.execute("COMMIT");
    }
    ASSERT_FALSE(history.forget());
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        EXPECT_EQ(bytesOf(entry.path()).find("Zwischenmarke"), std::string::npos) << entry.path();
}

TEST_F(HistoryTest, ExportsEveryAnswerAsTabSeparatedLines) {
    History history(file());
    const fs::path target = folder.path() / "export.tsv";
    QString message;
    // exportHistory returns 0 on success; with no record it writes the header line alone.
    ASSERT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 0);
    EXPECT_EQ(bytesOf(target), historyExportHeader() + "\n") << "no record: the header alone";

    AnswerRecord wrong = answer(kNoon + 123, 1, TryOutcome::Wrong, "kalont piram");
    wrong.typedPersons = {6};
    wrong.typedCases = {4};
    wrong.milliseconds = 2500;
    AnswerRecord right = answer(kNoon + 4123, 1, TryOutcome::Correct);
    right.typedPersons = {3};
    right.typedCases = {4};
    right.milliseconds = 6500;
    AnswerRecord shown;
    shown.time = kNoon + 9123;
    shown.number = 2;
    shown.folder = "/home/learner/words";
    shown.kind = QuestionKind::NounAlone;
    shown.noun = "tela";
    shown.nounEnglish = "the cloth";
    shown.askedCase = 1;
    shown.question = "the cloth";
    shown.expected = "tela";
    // Tab, backslash, line feed and carriage return, which the export must write in the form the
    // fixture holds.
    shown.typed = "a\tb\\c\nd\re";
    shown.outcome = TryOutcome::Shown;
    shown.milliseconds = 900;
    // A day later, with two typed persons and one typed case, so that lists of more than one value
    // appear in the export too.
    AnswerRecord alike = answer(kNoon + kDay + 123, 3, TryOutcome::Wrong, "sanas telad");
    alike.word = "sanon";
    alike.noun = "tela";
    alike.person = 2;
    alike.askedCase = 3;
    alike.question = "you (Sing.) say to the cloth";
    alike.expected = "sanas telan";
    alike.typedPersons = {2, 5};
    alike.typedCases = {5};
    alike.milliseconds = 1200;
    for (const AnswerRecord& record : {wrong, right, shown, alike})
        ASSERT_TRUE(written(history.record(record)));

    ASSERT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 0);
    // The whole export must equal the fixture byte for byte.
    EXPECT_EQ(bytesOf(target), bytesOf(fs::path(QUENDRIL_FIXTURES) / "history-export.tsv"));
}

// An answer right without the accent marks that may be left out: right (its forms rated Good),
// marked as such, counted by case and person, and exported as "correct without marks".
TEST_F(HistoryTest, KeepsAnswersRightWithoutTheirMarks) {
    History history(file());
    // towerAnswer's defaults give person 3 and asked case 4.
    AnswerRecord bare = answer(kNoon, 1, TryOutcome::Correct, "kalat piram");
    bare.withoutMarks = true;
    AnswerRecord exact = answer(kNoon + 1000, 2, TryOutcome::Correct);
    // Right with its marks, so counted in neither array below.
    exact.person = 5;
    AnswerRecord infinitive = answer(kNoon + 2000, 3, TryOutcome::Correct);
    infinitive.kind = QuestionKind::VerbWithInfinitive;
    infinitive.askedCase = 0;
    infinitive.noun.clear();
    infinitive.withoutMarks = true;
    for (const AnswerRecord& record : {bare, exact, infinitive})
        ASSERT_TRUE(written(history.record(record)));

    // Trace: the bare answer counts under case 4 and person 3, the infinitive under case 0 and
    // person 3 again, giving {1,0,0,0,1,0,0} by case and 2 at person 3.
    History::MarksLeftOut counted;
    ASSERT_FALSE(history.withoutMarks(counted));
    EXPECT_EQ(counted.byCase, (std::array<int, 7>{1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(counted.byPerson, (std::array<int, 7>{0, 0, 0, 2, 0, 0, 0}));
    SessionStatistics totals;
    ASSERT_FALSE(history.totals(totals));
    // All three are first tries of different questions.
    EXPECT_EQ(totals.total.firstTry, 3) << "right at the first try, as any right answer";
    std::vector<FormMemory> forms;
    ASSERT_FALSE(history.forms(forms));
    // No lapses on any form: an answer right without its marks is rated Good.
    for (const FormMemory& form : forms)
        EXPECT_EQ(form.lapses, 0) << form.key.word << " rated Good";

    const fs::path target = folder.path() / "export.tsv";
    QString message;
    ASSERT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 0);
    const std::string exported = bytesOf(target);
    std::vector<std::string> lines;
    // Splits the export at line feeds: a header and three answers, four lines.
    for (std::size_t at = 0; at < exported.size();) {
        const std::size_t end = exported.find('\n', at);
        lines.push_back(exported.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 15) << "16 fields: " << line;
    EXPECT_NE(lines[1].find("\tcorrect without marks\t"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\tcorrect\t"), std::string::npos) << lines[2];
}

// An export, which only reads, leaves the state folder as it found it: no log, no index.
TEST_F(HistoryTest, AnExportLeavesNoLogBehind) {
    {
        // The writer is closed at the end of the block, after which only the database file
        // remains.
        History writer(file());
        ASSERT_TRUE(written(writer.record(answer(kNoon, 1, TryOutcome::Correct))));
    }
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(file().parent_path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    ASSERT_EQ(names(), std::set<std::string>{"history.sqlite"});
    // A History that only exports must leave the folder with no log or index.
    History history(file());
    QString message;
    ASSERT_EQ(
        exportHistory(history, QString::fromStdString((folder.path() / "x.tsv").string()), message),
        0);
    EXPECT_EQ(names(), std::set<std::string>{"history.sqlite"});

    // While another program has it open, its log stays for it.
    History other(file());
    ASSERT_TRUE(written(other.record(answer(kNoon + 1, 2, TryOutcome::Correct))));
    ASSERT_EQ(
        exportHistory(history, QString::fromStdString((folder.path() / "x.tsv").string()), message),
        0);
    EXPECT_TRUE(names().contains("history.sqlite-wal"));
    EXPECT_TRUE(written(other.record(answer(kNoon + 2, 3, TryOutcome::Correct))));
    // Three answers from two History objects, none lost around the export.
    EXPECT_EQ(answersIn(file()), 3);
}

// Rows as the common readers of tab-separated text read them without options (Python's csv with
// its "excel-tab" dialect, LibreOffice's import with its defaults): fields split at tabs; a field
// that starts with a double quote runs to the next lone one, tabs and line breaks and doubled
// quotes within it; a row ends at a line break outside quotes.
std::vector<std::vector<std::string>> readExcelTab(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // Set when a field begins with a quote, so that a later quote in the same field is plain text.
    bool quoted = false;   // the field started with a quote
    bool inQuotes = false; // and its closing quote has not come yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes a doubled quote is one quote and a lone quote closes; tabs and line breaks
        // are kept as text.
        if (inQuotes) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                inQuotes = false;
        } else if (c == '"' && field.empty() && !quoted) {
            // A quote opens only at the start of an empty field; one after text or after the
            // closing quote is kept as text.
            quoted = inQuotes = true;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            // A tab, CR or LF ends the field; CR and LF also end the row. Trace: `"a<tab>b"<tab>c`
            // then LF gives one row of two fields, "a<tab>b" and "c".
            row.push_back(std::exchange(field, {}));
            quoted = false;
            if (c != '\t') {
                // CR LF is one line break, not a row and then an empty row.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                rows.push_back(std::exchange(row, {}));
            }
        } else {
            field += c;
        }
    }
    // A last row with no line break after it is still kept.
    if (!field.empty() || !row.empty()) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// 5,000 characters, a tab, a quote and a line feed among them.
std::string longAnswer() {
    // 2500 + 3 + 2497 = 5000 characters; the é are two bytes each in UTF-8, so 7497 bytes.
    std::string text(2500, 'x');
    text += "\t\"\n";
    for (int i = 0; i < 2497; ++i)
        text += "\u00E9";
    return text;
}

TEST_F(HistoryTest, AnExportReadsBackInAnyCommonReader) {
    // Quotes at the start, at the end and doubled, a lone quote, a tab, every kind of line break,
    // backslashes, a combining accent, emoji with a modifier, a long text and an empty one.
    const std::vector<std::string> typed = {
        "\"kalat piram",
        "kalat piram\"",
        "kalat \"piram\" and \"\"",
        "\"",
        "a\tb",
        "line\rcarriage\nfeed\r\nboth",
        "back\\slash \\t \\n \\",
        "\u0432\u043E\u0301\u0434\u0443 \u0432\u043E\u0434\u0430",
        "\U0001F600 \U0001F44D\U0001F3FD",
        longAnswer(),
        "",
    };
    History history(file());
    // Each text is its own question, numbered from 1, in the order above.
    for (std::size_t i = 0; i < typed.size(); ++i)
        ASSERT_TRUE(written(history.record(
            answer(kNoon + static_cast<std::int64_t>(i), i + 1, TryOutcome::Wrong, typed[i]))));
    const fs::path target = folder.path() / "export.tsv";
    QString message;
    ASSERT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 0);

    const auto rows = readExcelTab(bytesOf(target));
    // One header row and one row per answer, so no typed line break was read as a row end.
    ASSERT_EQ(rows.size(), typed.size() + 1);
    // Field 11 (from 0) is the typed text, as the header names it.
    EXPECT_EQ(rows[0][11], "typed");
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // Sixteen fields per row, so no typed tab split a field.
        ASSERT_EQ(rows[i + 1].size(), 16u) << "row " << i + 1;
        EXPECT_EQ(rows[i + 1][11], typed[i]) << "row " << i + 1;
        EXPECT_EQ(rows[i + 1][12], "wrong");
    }
}

TEST_F(HistoryTest, AnUnreadableRecordIsNoExport) {
    fs::create_directories(file().parent_path());
    // A file that is not a database at all.
    std::ofstream(file()) << "no database";
    const fs::path target = folder.write("export.tsv", "an earlier export");
    History history(file());
    QString message;
    // A record that cannot be read gives status 2 and a message, and no export.
    EXPECT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 2);
    EXPECT_TRUE(message.contains(QStringLiteral("cannot be read"))) << message.toStdString();
    EXPECT_EQ(bytesOf(target), "an earlier export") << "the file is replaced whole or not at all";
    // Unlike a write, an export leaves the damaged file where it was.
    EXPECT_EQ(bytesOf(file()), "no database") << "an export moves nothing aside";
}

// An export that the system refuses at any step, a full disk above all, leaves the export before
// it as it was and says why, naming the file.
TEST_F(HistoryTest, ARefusedExportLeavesTheFileBeforeIt) {
    History history(file());
    std::vector<AnswerRecord> answers;
    // 2000 answers so the export takes more than one write, and a second write can be made to
    // fail.
    for (int i = 0; i < 2000; ++i) // several of the writer's writes
        answers.push_back(answer(kNoon + i, static_cast<std::uint64_t>(i) + 1, TryOutcome::Wrong,
                                 "kalont piram " + std::to_string(i)));
    ASSERT_TRUE(written(history.record(answers)));
    const fs::path target = folder.write("export.tsv", "an earlier export");
    // Each pass makes the first or second write, the sync or the rename fail with "no space left";
    // the export after the loop runs with none and must succeed.
    for (const auto& [step, occurrence] : {std::pair{WriteStep::Write, 1},
                                           {WriteStep::Write, 2},
                                           {WriteStep::Sync, 1},
                                           {WriteStep::Rename, 1}}) {
        const WriteFault fault(step, ENOSPC, occurrence);
        QString message;
        EXPECT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 2);
        // The message is the path, ": " and the system's text for ENOSPC.
        EXPECT_EQ(message.toStdString(), target.string() + ": No space left on device");
        EXPECT_EQ(bytesOf(target), "an earlier export");
        // The folder holds only the state folder and the export; no temporary file may be left
        // behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2)
            << "the state folder and the export, no temporary file";
    }
    QString message;
    EXPECT_EQ(exportHistory(history, QString::fromStdString(target.string()), message), 0);
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    // The last answer appears, so the full export was written.
    EXPECT_NE(bytesOf(target).find("kalont piram 1999"), std::string::npos);
}

} // namespace
} // namespace quendril
