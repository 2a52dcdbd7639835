// The record of a try: what each kind of question asked, what the analysis found in the typed
// text, and which tries the drill hands to the record; and the sentence naming a confusion.
#include "core/answerrecord.h"
#include "core/confusions.h"
#include "support/handmadeexercise.h"
#include "support/samplelines.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quendril {
namespace {

using test::Kinds;
using test::kKalon;
using test::kMozon;
using test::kPelu;
using test::kPira;
using Field = ExerciseView::Field;

// An answer sink that keeps what it is handed.
class Kept final : public AnswerSink {
public:
    // Checks how an answer record is built and handed on. Rows of exercises and typed texts go
    // through judgeAnswer and makeAnswerRecord, and each record's kind, words, persons, cases and
    // wrong flags are compared. A second set of tests drives the drill through answers and Shows,
    // with Kept moving each record it is handed into its list, so exactly the records the drill
    // passes can be counted. The rest check the sentence naming the most frequent confusion of
    // cases or persons, the practice choice built from such a confusion, and the comma lists the
    // record writes.
    void record(AnswerRecord&& record) override { records.push_back(std::move(record)); }
    std::vector<AnswerRecord> records;
};

// One row: the exercise to set (verb line, noun line, person, kinds), the typed text and its
// outcome, then each field the record must hold. An empty word or list means the record carries
// none.
struct RecordCase {
    const char* name;
    std::string verb;
    std::string noun;
    std::int32_t person;
    Kinds kinds;
    const char* typed;
    TryOutcome outcome;
    QuestionKind kind;
    const char* word;
    const char* nounWord;
    // The person the record says was asked. It is nullopt for prepositions and for nouns alone,
    // while a verb alone records 0.
    std::optional<int> person_;
    std::optional<int> askedCase;
    // Each person or case whose form matches the typed text. A form shared by two gives both
    // numbers, and text matching nothing gives none.
    std::vector<int> typedPersons;
    std::vector<int> typedCases;
    bool verbWrong;
    bool nounWrong;

    // Lets failure output show the row's name; the test names themselves stay numbered.
    friend std::ostream& operator<<(std::ostream& os, const RecordCase& c) { return os << c.name; }
};

class RecordTest : public test::HandMadeExercise, public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, NamesWhatWasAskedAndWhatWasTyped) {
    const RecordCase& c = GetParam();
    setExercise(c.verb, c.noun, c.person, c.kinds);
    const Exercise exercise = drill.exercise();
    // Only Wrong and Shown rows are judged. A Correct row passes a default judgement, yet its
    // typed persons and cases are still expected.
    const AnswerJudgement judgement =
        c.outcome == TryOutcome::Correct ? AnswerJudgement{} : judgeAnswer(exercise, c.typed);
    const AnswerRecord record =
        makeAnswerRecord(exercise, "the question", c.typed, c.outcome, judgement);
    EXPECT_EQ(record.kind, c.kind);
    EXPECT_EQ(record.word, c.word);
    EXPECT_EQ(record.noun, c.nounWord);
    EXPECT_EQ(record.person, c.person_);
    EXPECT_EQ(record.askedCase, c.askedCase);
    EXPECT_EQ(record.typedPersons, c.typedPersons);
    EXPECT_EQ(record.typedCases, c.typedCases);
    EXPECT_EQ(record.verbWrong, c.verbWrong);
    EXPECT_EQ(record.nounWrong, c.nounWrong);
    EXPECT_EQ(record.typed, c.typed);
    // The expected answer is taken from the exercise rather than the row, so every row checks it
    // against expectedAnswer.
    EXPECT_EQ(record.expected, exercise.expectedAnswer());
    // An English gloss is present exactly when its word is, for the verb and the noun alike.
    EXPECT_EQ(record.wordEnglish.empty(), record.word.empty());
    EXPECT_EQ(record.nounEnglish.empty(), record.noun.empty());
}

// Lines whose forms coincide: the dative and the locative of this noun, and "you" of both
// numbers of this verb.
const std::string kAlike = "tela\ttelas\ttelan\ttelam\ttelad\ttelan\tthe cloth";
// A verb line shaped like the sample verbs: the infinitive, six person forms, the governed case
// (3, the dative) and the English. Here sanas fills both person 2 and person 5.
const std::string kLike = "sanon\tsano\tsanas\tsanat\tsanome\tsanas\tsanont\t3\tsay(s) to";

// Rows follow RecordCase order. In the two-case rows, telan is both case 3 and case 6. In the
// preposition row, pelu asks case 5 and the typed piram is case 4, so only the noun is wrong. The
// infinitive row records no noun and case 0 even though a noun line is set.
const RecordCase kRecordCases[] = {
    {"verb with noun, right",
     kKalon,
     kPira,
     3,
     Kinds::All,
     "kalat piram",
     TryOutcome::Correct,
     QuestionKind::VerbWithNoun,
     "kalon",
     "pira",
     3,
     4,
     {3},
     {4},
     false,
     false},
    {"verb with noun, the wrong person",
     kKalon,
     kPira,
     3,
     Kinds::All,
     "kalont piram",
     TryOutcome::Wrong,
     QuestionKind::VerbWithNoun,
     "kalon",
     "pira",
     3,
     4,
     {6},
     {4},
     true,
     false},
    {"verb with noun, the wrong case",
     kKalon,
     kPira,
     1,
     Kinds::All,
     "kalo pirad",
     TryOutcome::Wrong,
     QuestionKind::VerbWithNoun,
     "kalon",
     "pira",
     1,
     4,
     {1},
     {5},
     false,
     true},
    {"verb with noun, nothing known",
     kKalon,
     kPira,
     1,
     Kinds::All,
     "xyz",
     TryOutcome::Wrong,
     QuestionKind::VerbWithNoun,
     "kalon",
     "pira",
     1,
     4,
     {},
     {},
     true,
     true},
    {"a form of two cases",
     kLike,
     kAlike,
     2,
     Kinds::All,
     "sanas telan",
     TryOutcome::Correct,
     QuestionKind::VerbWithNoun,
     "sanon",
     "tela",
     2,
     3,
     {2, 5},
     {3, 6},
     false,
     false},
    {"a wrong form of two cases",
     kKalon,
     kAlike,
     1,
     Kinds::All,
     "kalo telan",
     TryOutcome::Wrong,
     QuestionKind::VerbWithNoun,
     "kalon",
     "tela",
     1,
     4,
     {1},
     {3, 6},
     false,
     true},
    {"preposition with noun",
     kPelu,
     kPira,
     0,
     Kinds::All,
     "pelu piram",
     TryOutcome::Wrong,
     QuestionKind::PrepositionWithNoun,
     "pelu",
     "pira",
     std::nullopt,
     5,
     {},
     {4},
     false,
     true},
    {"preposition alone",
     kPelu,
     "",
     0,
     Kinds::All,
     "pelu",
     TryOutcome::Correct,
     QuestionKind::PrepositionAlone,
     "pelu",
     "",
     std::nullopt,
     std::nullopt,
     {},
     {},
     false,
     false},
    {"verb with infinitive",
     kMozon,
     kPira,
     4,
     Kinds::All,
     "mozome",
     TryOutcome::Correct,
     QuestionKind::VerbWithInfinitive,
     "mozon",
     "",
     4,
     0,
     {4},
     {},
     false,
     false},
    {"verb alone, the infinitive",
     kKalon,
     "",
     0,
     Kinds::VerbsAlone,
     "kalo",
     TryOutcome::Wrong,
     QuestionKind::VerbAlone,
     "kalon",
     "",
     0,
     std::nullopt,
     {1},
     {},
     true,
     true},
    {"noun alone, shown",
     "",
     kPira,
     0,
     Kinds::NounsAlone,
     "piras",
     TryOutcome::Shown,
     QuestionKind::NounAlone,
     "",
     "pira",
     std::nullopt,
     1,
     {},
     {2},
     false,
     false},
};
INSTANTIATE_TEST_SUITE_P(EachKindAndOutcome, RecordTest, testing::ValuesIn(kRecordCases));

// The drill hands the record every judged try and the first Show, and nothing else.
class DrillRecords : public test::HandMadeExercise, public testing::Test {
protected:
    DrillRecords() {
        // The sink is set before the first question, so every record from then on lands in kept.
        drill.setAnswerSink(&kept);
        drill.listVerbs.push_back(kKalon);
        drill.listNouns.push_back(kPira);
        // The draws give person 3 and the first verb and noun, so the expected answer is kalat
        // piram.
        random.script({{1, 6, 3}, {0, 0, 0}, {0, 0, 0}});
        drill.GetQuestion(); // "he sees the tower": kalat piram
    }

    // Next is where the drill judges a try and, if it is right, moves on to a new question.
    void answer(const char* typed) {
        view.setText(Field::editAnswer, typed);
        drill.NextQuestion();
    }

    // The outcomes in the order the sink received them.
    std::vector<TryOutcome> outcomes() const {
        std::vector<TryOutcome> result;
        for (const AnswerRecord& record : kept.records)
            result.push_back(record.outcome);
        return result;
    }

    Kept kept;
};

TEST_F(DrillRecords, KeepsEachJudgedTryAndMarksARepeat) {
    // An empty answer is never judged, so it leaves no record.
    answer(""); // no answer: nothing judged
    answer("kalo piram");
    // The same wrong text a second time is recorded again, now marked as a repeat.
    answer("kalo piram");
    // A right answer draws a new question, so its draws must be scripted first.
    random.script({{1, 6, 1}, {0, 0, 0}, {0, 0, 0}});
    answer("kalat piram");
    ASSERT_EQ(outcomes(), (std::vector{TryOutcome::Wrong, TryOutcome::Wrong, TryOutcome::Correct}));
    EXPECT_FALSE(kept.records[0].repeat);
    EXPECT_TRUE(kept.records[1].repeat);
    for (const AnswerRecord& record : kept.records) {
        // All three tries belong to the first question, so each carries number 1 and the same
        // question and expected answer.
        EXPECT_EQ(record.number, 1u);
        EXPECT_EQ(record.question, "he sees the tower");
        EXPECT_EQ(record.expected, "kalat piram");
    }
    // kalo is the first-person form, so the wrong try names person 1.
    EXPECT_EQ(kept.records[0].typedPersons, std::vector<int>{1});
}

TEST_F(DrillRecords, KeepsTheFirstShowWithWhatStoodBeforeIt) {
    view.setText(Field::editAnswer, "kalo");
    // The first Show records the text that stood before it, kalo, as a Shown try; the second Show
    // adds nothing.
    drill.ShowAnswer();
    drill.ShowAnswer();
    random.script({{1, 6, 1}, {0, 0, 0}, {0, 0, 0}});
    // Next after a Show moves on without recording another try.
    drill.NextQuestion(); // leaves the shown answer: nothing more
    ASSERT_EQ(outcomes(), std::vector{TryOutcome::Shown});
    EXPECT_EQ(kept.records[0].typed, "kalo");
    EXPECT_EQ(kept.records[0].typedPersons, std::vector<int>{1});
    // The try at the second question carries number 2.
    random.script({{1, 6, 1}, {0, 0, 0}, {0, 0, 0}});
    answer("kalo piram"); // the next question, right
    EXPECT_EQ(outcomes(), (std::vector{TryOutcome::Shown, TryOutcome::Correct}));
    EXPECT_EQ(kept.records[1].number, 2u);
}

struct SentenceCase {
    const char* name;
    // Each entry sets one cell: how many times the typed number was written where the asked one
    // was asked.
    std::vector<std::array<int, 3>> cases;   // asked, typed, count
    std::vector<std::array<int, 3>> persons; // asked, typed, count
    const char* casesSentence;               // "": none
    const char* personsSentence;

    friend std::ostream& operator<<(std::ostream& os, const SentenceCase& c) {
        return os << c.name;
    }
};

class ConfusionSentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(ConfusionSentenceTest, NamesTheMostFrequentConfusionOfEachKind) {
    const SentenceCase& c = GetParam();
    Confusions confusions;
    // Cells where asked equals typed are right answers; the rows show these never make a sentence.
    for (const auto& [asked, typed, count] : c.cases)
        confusions.cases[static_cast<std::size_t>(asked)][static_cast<std::size_t>(typed)] = count;
    for (const auto& [asked, typed, count] : c.persons)
        confusions.persons[static_cast<std::size_t>(asked)][static_cast<std::size_t>(typed)] =
            count;
    // An empty string stands for no confusion, matching the empty expectations in the table.
    const auto sentence = [&](ConfusionOf kind) {
        const std::optional<Confusion> most = mostFrequentConfusion(confusions, kind);
        return most ? confusionSentence(*most, kind) : std::string();
    };
    EXPECT_EQ(sentence(ConfusionOf::Cases), c.casesSentence);
    EXPECT_EQ(sentence(ConfusionOf::Persons), c.personsSentence);
}

// Cases read 1 nominative, 2 genitive, 3 dative and 4 accusative; persons read 1 I, 4 we and 6
// they. In the tie row, three cells hold 4: asked 2 beats asked 6, then typed 4 beats typed 5. A
// count of 1 reads "time", any other count reads "times".
const SentenceCase kSentenceCases[] = {
    {"nothing yet", {}, {}, "", ""},
    {"only right answers", {{3, 3, 40}}, {{1, 1, 9}}, "", ""},
    {"the accusative for the dative",
     {{3, 3, 40}, {3, 4, 12}, {4, 1, 2}},
     {{1, 6, 3}},
     "You most often write the accusative where the dative is asked: 12 times.",
     "You most often write the form for \u201Cthey\u201D where the form for \u201CI\u201D is "
     "asked: 3 times."},
    {"once",
     {{2, 1, 1}},
     {},
     "You most often write the nominative where the genitive is asked: "
     "1 time.",
     ""},
    {"a tie goes to the first asked, then the first written",
     {{6, 3, 4}, {2, 5, 4}, {2, 4, 4}},
     {{5, 2, 1}, {4, 6, 1}},
     "You most often write the accusative where the genitive is asked: 4 times.",
     "You most often write the form for \u201Cthey\u201D where the form for \u201Cwe\u201D is "
     "asked: 1 time."},
};
INSTANTIATE_TEST_SUITE_P(Table, ConfusionSentenceTest, testing::ValuesIn(kSentenceCases));

TEST(ConfusionChoice, PractisesTheTwoCasesOrTheTwoPersonsKeepingTheRest) {
    Choice chosen;
    chosen.persons = {false, true, true, false, false, false, false};
    // Confusing cases 3 and 4 ticks those two cases alone and clears slot 0, the infinitive, while
    // the persons stay as chosen.
    const Choice cases = choiceFor({3, 4, 12}, ConfusionOf::Cases, chosen);
    EXPECT_EQ(cases.cases, (std::array{false, false, false, true, true, false, false}))
        << "the two cases alone, without verbs followed by an infinitive";
    EXPECT_EQ(cases.persons, chosen.persons);
    // A person confusion ticks persons 3 and 6 alone and leaves the cases as chosen.
    const Choice persons = choiceFor({6, 3, 2}, ConfusionOf::Persons, chosen);
    EXPECT_EQ(persons.persons, (std::array{false, false, false, true, false, false, true}));
    EXPECT_EQ(persons.cases, chosen.cases) << "the cases kept, with the infinitive's tick";
    // Narrowed from a default Choice, the result is no longer everything.
    EXPECT_EQ(choiceFor({3, 4, 1}, ConfusionOf::Cases, Choice{}).everything(), false);
}

TEST(NumberList, JoinsAndSplitsAsTheRecordWritesThem) {
    // An empty list joins to an empty string and splits back to an empty list. Splitting drops any
    // piece that is not a number, so 1,x,3 gives 1 and 3.
    EXPECT_EQ(joinNumbers({}), "");
    EXPECT_EQ(joinNumbers({2, 4}), "2,4");
    EXPECT_EQ(splitNumbers("2,4"), (std::vector{2, 4}));
    EXPECT_EQ(splitNumbers(""), std::vector<int>{});
    EXPECT_EQ(splitNumbers("1,x,3"), (std::vector{1, 3}));
}

} // namespace
} // namespace quendril
