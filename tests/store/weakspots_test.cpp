// Practising weak spots with the record of answers: the forms are read through the record's index,
// and a learner meets the mode as they would in one run, on a vocabulary made for the test.
#include "core/drill.h"
#include "core/grammar.h"
#include "store/history.h"
#include "store/recordedlearner.h"
#include "store/sqlite.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/tempfolder.h"
#include "support/utf16.h"
#include "support/weaklearner.h"
#include "support/written.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <numeric>
#include <set>

namespace quendril {
namespace {

using test::written;

namespace fs = std::filesystem;
using test::MemoryView;
using test::SeededRandom;
using test::TempFolder;

// Times are in milliseconds, so a day is 86,400,000; kNoon is noon of day 20,000 counted from time
// zero, that is 20,000 × 86,400,000 + 43,200,000.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;
constexpr std::int64_t kNoon = 20'000LL * kDay + kDay / 2;

// Keeps every answer in the record, stamped with a clock that the test moves.
class ClockedSink final : public AnswerSink {
public:
    // The sink keeps a reference to the clock, not its value, so each answer is stamped with the
    // time the clock shows when it is recorded; the clock must outlive the sink.
    ClockedSink(History& history, const std::int64_t& clock)
        : m_history(history)
        , m_clock(clock) {}
    void record(AnswerRecord&& answer) override {
        // Whatever time the drill put in the answer is replaced by the test's clock.
        answer.time = m_clock;
        // A failed write fails the test, but ASSERT in a void function returns only from record,
        // so the drill goes on.
        ASSERT_TRUE(written(m_history.record(answer)));
    }

private:
    History& m_history;
    const std::int64_t& m_clock;
};

// A vocabulary of made-up words, not the sample: 30 verbs and 8 prepositions with cases mixed
// otherwise than the sample's, 24 nouns (the first without its dative, as a learner's file may
// be).
void writeVocabulary(const TempFolder& folder, unsigned seed) {
    // The same seed gives the same words, so a test's vocabulary is the same in every run.
    SeededRandom random(seed);
    const std::vector<std::string> syllables{"ba", "de", "ki", "lo", "mu", "ne", "ra", "si",
                                             "to", "vu", "ga", "fe", "zo", "pi", "ha", "ju"};
    std::set<std::string> used;
    // Each word is three of the 16 syllables (4,096 possible), drawn again until unused, so no two
    // of the 62 words are alike.
    const auto word = [&] {
        std::string made;
        do {
            made.clear();
            for (int i = 0; i < 3; ++i)
                made += syllables[static_cast<std::size_t>(random.InRange(0, 15))];
        } while (!used.insert(made).second);
        return made;
    };
    std::u16string verbs = u"' verbs\r\n";
    // The 15 cases are cycled over the 30 verbs, so each pattern comes twice: verb 17, for one,
    // takes entry 17 % 15 = 2, case 4.
    const std::vector<int> verbCases{4, 4, 4, 2, 3, 3, 5, 6, 6, 1, 0, 0, 4, 2, 5};
    for (int i = 0; i < 30; ++i) {
        const std::string stem = word();
        // The line is laid out as the sample's verbs are: infinitive, six person forms, the case
        // and the English "verb i".
        std::string line = stem + "an";
        for (const char* ending : {"u", "as", "at", "ume", "ete", "unt"})
            line += "\t" + stem + ending;
        line += "\t" + std::to_string(verbCases[static_cast<std::size_t>(i) % verbCases.size()]) +
                "\tverb " + std::to_string(i);
        verbs += QString::fromStdString(line).toStdU16String() + u"\r\n";
    }
    // Prepositions go into the verbs file after the verbs, each as word, case and English.
    const std::vector<int> prepositionCases{2, 3, 4, 5, 5, 6, 6, 1};
    for (std::size_t i = 0; i < prepositionCases.size(); ++i) {
        const std::string line = word() + "\t" + std::to_string(prepositionCases[i]) +
                                 "\tpreposition " + std::to_string(i);
        verbs += QString::fromStdString(line).toStdU16String() + u"\r\n";
    }
    std::u16string nouns = u"' nouns\r\n";
    for (int i = 0; i < 24; ++i) {
        const std::string stem = word();
        // Six case forms, stem+"o" and five endings; for noun 0 the third form, "an", case 3, is
        // left as an empty field.
        std::string line = stem + "o";
        for (const char* ending : {"os", "an", "am", "ad", "ae"})
            line += "\t" + (i == 0 && std::string_view(ending) == "an" ? "" : stem + ending);
        line += "\tthing " + std::to_string(i);
        nouns += QString::fromStdString(line).toStdU16String() + u"\r\n";
    }
    // Both files are written as little-endian UTF-16 after a byte-order mark, with CRLF line ends.
    folder.write("verbs.txt", test::utf16WithMark(verbs));
    folder.write("nouns.txt", test::utf16WithMark(nouns));
}

// state holds the record file and words the vocabulary; both folders go with the fixture after
// each test.
class RecordedWeakSpots : public testing::Test {
protected:
    fs::path file() const { return state.path() / "history.sqlite"; }

    TempFolder state;
    TempFolder words;
};

TEST_F(RecordedWeakSpots, FormsAreReadThroughTheIndexOrAllAtOnce) {
    writeVocabulary(words, 5);
    History history(file());
    std::int64_t clock = kNoon;
    ClockedSink sink(history, clock);
    MemoryView view;
    SeededRandom random(5);
    Drill drill(view, random, words.path());
    drill.setAnswerSink(&sink);
    // The asserts here take false as success, for Init as for forms and formsOf.
    ASSERT_FALSE(drill.Init());
    // No learner record is set, so the drill draws as usual while every answer, 10 seconds apart,
    // goes into the record.
    test::answerWithWeakDative(drill, view, 40, [&] { clock += 10'000; });

    std::vector<FormMemory> all;
    ASSERT_FALSE(history.forms(all));
    ASSERT_GT(all.size(), 20u);
    // Forms are compared as sets of strings from their key fields and lastMissed, so the order in
    // which they come back does not matter.
    const auto keys = [](const std::vector<FormMemory>& forms) {
        std::set<std::string> result;
        for (const FormMemory& form : forms)
            result.insert(form.key.word + "|" + form.key.english + "|" +
                          std::to_string(static_cast<int>(form.key.part)) + "|" +
                          std::to_string(form.key.number) + "|" + std::to_string(form.lastMissed));
        return result;
    };

    // A few words: their forms alone.
    std::vector<WordRef> few{{all[0].key.word, all[0].key.english},
                             {all[1].key.word, all[1].key.english},
                             {"no such word", "nothing"}};
    std::vector<FormMemory> found;
    // Only forms of the first two words are expected; the unknown word adds nothing and fails
    // nothing.
    ASSERT_FALSE(history.formsOf(few, kNoon, found));
    std::vector<FormMemory> expected;
    std::copy_if(all.begin(), all.end(), std::back_inserter(expected), [&](const FormMemory& form) {
        return std::any_of(few.begin(), few.end(), [&](const WordRef& word) {
            return word.word == form.key.word && word.english == form.key.english;
        });
    });
    EXPECT_EQ(keys(found), keys(expected));
    // Many words: every form met, in one read.
    const std::vector<WordRef> many(5000, WordRef{"no such word", "nothing"});
    // None of the 5,000 references names a real word, so getting every form back shows that for
    // this many words formsOf reads the whole record rather than only the matches; a caller must
    // take forms it did not ask for.
    ASSERT_FALSE(history.formsOf(many, kNoon, found));
    EXPECT_EQ(keys(found), keys(all));

    // The lookup by word is a search of the forms' key, not a scan.
    sqlite::Database database(file(), sqlite::Database::Access::ReadOnly);
    sqlite::Statement plan = database.prepare(
        "EXPLAIN QUERY PLAN SELECT stability FROM forms WHERE word = ?1 AND english = ?2");
    ASSERT_TRUE(plan.step());
    // Column 3 of an EXPLAIN QUERY PLAN row is its detail text; it names the primary key only when
    // word and english lead that key, and a table scan fails the check. The detail is printed on
    // failure.
    EXPECT_NE(std::string(plan.text(3)).find("SEARCH forms USING PRIMARY KEY"), std::string::npos)
        << plan.text(3);
}

// What the drill learns as it goes is what the record keeps: the weights it draws by after a run
// are those of the record read afresh at the same moment.
TEST_F(RecordedWeakSpots, TheDrillLearnsWhatTheRecordKeeps) {
    writeVocabulary(words, 9);
    History history(file());
    std::int64_t clock = kNoon;
    ClockedSink sink(history, clock);
    // The learner is given functions rather than values, so it reads the record, at the time the
    // clock shows, whenever it is asked.
    RecordedLearner learner([&] { return &history; }, [&] { return clock; });
    MemoryView view;
    SeededRandom random(9);
    Drill drill(view, random, words.path());
    drill.setAnswerSink(&sink);
    // With the learner set before Init, the drill draws by the record from the first question on.
    drill.setLearnerRecord(&learner);
    ASSERT_FALSE(drill.Init());
    test::answerWithWeakDative(drill, view, 80, [&] { clock += 12'000; });
    for (int i = 0; i < 10; ++i) { // shown, both parts missed
        clock += 12'000;
        drill.ShowAnswer();
        drill.NextQuestion();
    }
    // A minute after the last answer, both the drill's weights and the fresh read are taken at
    // this one moment.
    clock += 60'000;
    WeakSpots* learned = drill.weakSpots();
    ASSERT_NE(learned, nullptr);
    // The indices 0 to size − 1 of every verb line, given as the lines the fresh WeakSpots may
    // draw from.
    std::vector<std::int32_t> all(drill.listVerbs.size());
    std::iota(all.begin(), all.end(), 0);
    // Built afresh from the record, with no memory of the run.
    WeakSpots read(learner, random, drill.listVerbs, drill.listNouns, "\t", all);
    int met = 0;
    for (std::int32_t noun = 0; noun < static_cast<std::int32_t>(drill.listNouns.size()); ++noun) {
        for (int caseNumber = 1; caseNumber <= 6; ++caseNumber) {
            // Weights must agree within 1e-12 for every noun in cases 1 to 6, every verb line in
            // persons 1 to 6, and the case offsets 0 to 6.
            EXPECT_NEAR(learned->nounWeight(noun, caseNumber), read.nounWeight(noun, caseNumber),
                        1e-12)
                << noun << " in case " << caseNumber;
            // A pair counts as met when its weight read from the record is zero or more; over 20
            // must be.
            met += read.nounWeight(noun, caseNumber) >= 0 ? 1 : 0;
        }
    }
    for (std::int32_t line = 0; line < static_cast<std::int32_t>(drill.listVerbs.size()); ++line) {
        for (int person = 1; person <= 6; ++person)
            EXPECT_NEAR(learned->personWeight(line, person), read.personWeight(line, person), 1e-12)
                << line << " for person " << person;
    }
    for (int caseNumber = 0; caseNumber <= 6; ++caseNumber)
        EXPECT_NEAR(learned->caseOffset(caseNumber), read.caseOffset(caseNumber), 1e-12);
    EXPECT_GT(met, 20);
    // The forms still in their relearning steps, as a restart finds them.
    EXPECT_GT(read.relearning().size(), 0u);
    EXPECT_EQ(read.relearning().size(), learned->relearning().size());
    for (std::int32_t noun = 0; noun < static_cast<std::int32_t>(drill.listNouns.size()); ++noun) {
        for (std::int32_t caseNumber = 1; caseNumber <= 6; ++caseNumber)
            EXPECT_EQ(read.relearning().waits({true, noun, caseNumber}),
                      learned->relearning().waits({true, noun, caseNumber}));
    }
    for (std::int32_t line = 0; line < static_cast<std::int32_t>(drill.listVerbs.size()); ++line) {
        for (std::int32_t person = 0; person <= 6; ++person)
            EXPECT_EQ(read.relearning().waits({false, line, person}),
                      learned->relearning().waits({false, line, person}));
    }
    // The next day, the model alone decides.
    clock += 24 * 3600 * 1000;
    WeakSpots tomorrow(learner, random, drill.listVerbs, drill.listNouns, "\t", all);
    EXPECT_EQ(tomorrow.relearning().size(), 0u);
}

// As a learner meets it in one run: 60 questions with the mode off, then 60 with it on, the
// record kept all along; 40 runs, each on a vocabulary of its own.
TEST_F(RecordedWeakSpots, AHeldOutLearnerMeetsTheDativeMoreOftenOnceTheModeIsOn) {
    constexpr int kRuns = 40;
    int dativeOff = 0;
    int dativeOn = 0;
    for (unsigned run = 1; run <= kRuns; ++run) {
        // Each run has its own vocabulary (seed 1000 + run), record folder and random seed, so
        // runs share nothing.
        TempFolder vocabulary;
        writeVocabulary(vocabulary, 1000 + run);
        const fs::path record = state.path() / std::to_string(run) / "history.sqlite";
        History history(record);
        std::int64_t clock = kNoon;
        ClockedSink sink(history, clock);
        RecordedLearner learner([&] { return &history; }, [&] { return clock; });
        MemoryView view;
        SeededRandom random(run);
        Drill drill(view, random, vocabulary.path());
        drill.setAnswerSink(&sink);
        ASSERT_FALSE(drill.Init());
        const auto tick = [&] {
            clock += 12'000;
        };
        // Counts the questions whose case is 3, the one answerWithWeakDative always misses.
        const auto dative = [](const std::vector<test::AskedQuestion>& asked) {
            return static_cast<int>(std::count_if(asked.begin(), asked.end(),
                                                  [](const auto& q) { return q.caseNumber == 3; }));
        };
        // The first 60 questions are drawn without the learner, yet their answers are recorded, so
        // when the learner is set for the next 60 the record already holds the dative misses.
        dativeOff += dative(test::answerWithWeakDative(drill, view, 60, tick));
        drill.setLearnerRecord(&learner);
        dativeOn += dative(test::answerWithWeakDative(drill, view, 60, tick));
    }
    const double ratio = static_cast<double>(dativeOn) / dativeOff;
    std::cout << "Held out: dative questions with the mode on / off " << dativeOn << " / "
              << dativeOff << " = " << ratio << " (" << kRuns << " runs of 60 + 60)\n";
    // With the mode on, the runs must meet the dative at least 1.5 times as often: 200 dative
    // questions off, for one, needs at least 300 on.
    EXPECT_GE(ratio, 1.5);
}

} // namespace
} // namespace quendril
