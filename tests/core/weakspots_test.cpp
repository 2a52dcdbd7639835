// Practising weak spots: the weights of the forms, cases and persons, the draws they make, the
// choice of cases and persons, and a learner who always misses the dative.
#include "core/drill.h"
#include "core/memorymodel.h"
#include "core/weakspots.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/tempfolder.h"
#include "support/weaklearner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <set>

namespace quendril {
namespace {

using test::MemoryView;
using test::SeededRandom;

constexpr std::int64_t kDay = 24LL * 3600 * 1000;
constexpr std::int64_t kNoon = 20'000LL * kDay + kDay / 2;

// What a record holds, in memory; its clock moves only when told.
class MemoryRecord final : public LearnerRecord {
public:
    std::vector<FormMemory> forms;
    SessionStatistics counts;
    std::int64_t clock = kNoon;

    std::vector<FormMemory> formsOf(std::span<const WordRef>) override { return forms; }
    SessionStatistics questions() override { return counts; }
    std::int64_t now() override { return clock; }
};

FormMemory form(std::string word, std::string english, FormPart part, int number, double stability,
                std::int64_t lastReview, bool missed = false) {
    FormMemory memory;
    memory.key = {std::move(word), std::move(english), part, number};
    memory.state = {stability, 5};
    memory.lastReview = lastReview;
    memory.reviews = 1;
    memory.lastMissed = missed;
    return memory;
}

// Names each row of a table by its `name`.
struct ByName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

double forgotten(double days, double stability) {
    return 1 - fsrs::retrievability(days, stability);
}

// A small vocabulary: two verbs, two prepositions, three nouns.
const WordList kVerbs{
    "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)",
    "helpon\thelpo\thelpas\thelpat\thelpome\thelpete\thelpont\t3\thelp(s)",
    "ad\t3\tto",
    "tra\t4\tthrough",
};
const WordList kNouns{
    "piro\tpiros\tpiran\tpiram\tpirad\tpirae\tthe tower",
    "ŝton\tŝtonos\tŝtonan\tŝtonam\tŝtonad\tŝtonae\tthe stone",
    "domo\tdomos\tdoman\tdomam\tdomad\tdomae\tthe house",
};
constexpr std::int32_t kKalon = 0;
constexpr std::int32_t kHelpon = 1;
constexpr std::int32_t kPiro = 0;
constexpr std::int32_t kSton = 1;
constexpr std::int32_t kDomo = 2;
const std::vector<std::int32_t> kAllLines{0, 1, 2, 3};

// A record a day after: "see" met in the first person, "the tower" missed in the dative and
// "the stone" right in it; the dative missed 8 times in 10, the accusative never in 10.
MemoryRecord handMadeRecord() {
    MemoryRecord record;
    const std::int64_t yesterday = kNoon - kDay;
    record.forms = {
        form("kalon", "see(s)", FormPart::VerbForm, 1, 2.3065, yesterday),
        form("piro", "the tower", FormPart::NounForm, 3, 0.212, yesterday, true),
        form("ŝton", "the stone", FormPart::NounForm, 3, 2.3065, yesterday),
        form("elsewhere", "a word of no line", FormPart::NounForm, 3, 0.5, yesterday),
    };
    record.counts.byCase[3] = {2, 6, 2};
    record.counts.byCase[4] = {10, 0, 0};
    return record;
}

TEST(WeakSpotWeights, FollowTheModelAndTheRecordsCounts) {
    MemoryRecord record = handMadeRecord();
    SeededRandom random;
    WeakSpots spots(record, random, kVerbs, kNouns, "\t", kAllLines);

    // The dative, missed 8 times in 10, against all questions: (8 + 1) / (10 + 2) over
    // (8 + 1) / (20 + 2); the accusative (0 + 1) / (10 + 2) over the same.
    const double all = 9.0 / 22;
    EXPECT_NEAR(spots.caseOffset(3), (9.0 / 12) / all, 1e-12);
    EXPECT_NEAR(spots.caseOffset(4), (1.0 / 12) / all, 1e-12);
    EXPECT_NEAR(spots.caseOffset(2), (1.0 / 2) / all, 1e-12); // never asked
    EXPECT_GT(spots.caseOffset(3), 5 * spots.caseOffset(4));

    // A form missed weighs more than one answered right the same day before; the nouns not met
    // share the weight of those answered right.
    EXPECT_NEAR(spots.nounWeight(kPiro, 3), forgotten(1, 0.212), 1e-12);
    EXPECT_NEAR(spots.nounWeight(kSton, 3), forgotten(1, 2.3065), 1e-12);
    EXPECT_GT(spots.nounWeight(kPiro, 3), 4 * spots.nounWeight(kSton, 3));
    EXPECT_EQ(spots.nounWeight(kDomo, 3), -1);
    EXPECT_NEAR(spots.newNounWeight(3), spots.nounWeight(kSton, 3), 1e-12);
    EXPECT_EQ(spots.newNounWeight(4), 0); // nothing met in the accusative: every noun is new

    // A line weighs its forms' mean times its case's offset, a form not met as the mean form
    // met: "see" has one person met, the only form met; a line not met weighs as the mean form.
    const double seen = forgotten(1, 2.3065);
    EXPECT_NEAR(spots.lineWeight(kKalon), spots.caseOffset(4) * seen, 1e-12);
    EXPECT_NEAR(spots.lineWeight(kHelpon), spots.caseOffset(3) * seen, 1e-12);
    // A person met weighs by its form; the others as the line's mean.
    EXPECT_NEAR(spots.personWeight(kKalon, 1), seen * spots.personOffset(1), 1e-12);
    EXPECT_NEAR(spots.personWeight(kKalon, 4), seen * spots.personOffset(4), 1e-12);

    // Answered right now, a form weighs next to nothing; missed, its case weighs more.
    spots.review({.line = kKalon,
                  .person = 1,
                  .noun = kSton,
                  .caseNumber = 4,
                  .countedCase = 4,
                  .countedPerson = 1});
    EXPECT_LT(spots.personWeight(kKalon, 1), 1e-9);
    const double dativeOverAccusative = spots.caseOffset(3) / spots.caseOffset(4);
    spots.review({.line = kHelpon,
                  .person = 2,
                  .noun = kDomo,
                  .caseNumber = 3,
                  .nounMissed = true,
                  .countedCase = 3,
                  .caseMissed = true,
                  .countedPerson = 2});
    EXPECT_GT(spots.caseOffset(3) / spots.caseOffset(4), dativeOverAccusative);
    EXPECT_EQ(spots.newNounWeight(3), 0); // every noun is met in the dative now
}

// A line whose forms were reviewed lately is worked out again each time the time since the review
// has grown by a twentieth: its weight is then its case's offset times its forms' mean (1 - R),
// to within the 1% by which a weight may move before the trees take the change. Among thousands
// of lines, it is not the turn of the line's slice to be brought up to date.
TEST(WeakSpotWeights, ALineReviewedLatelyFollowsItsFormsForgetting) {
    constexpr int kMany = 3000;
    WordList verbs;
    MemoryRecord record;
    for (int i = 0; i < kMany; ++i) {
        const std::string english = "do " + std::to_string(i);
        verbs.push_back("von\tvo\tvas\tvat\tvome\tvete\tvont\t4\t" + english);
        record.forms.push_back(
            form("von", english, FormPart::VerbForm, 1, 10'000, kNoon - 2 * kDay));
    }
    verbs.push_back(kVerbs[kKalon]);
    const std::int32_t see = kMany;
    std::vector<std::int32_t> drawable(kMany + 1);
    std::iota(drawable.begin(), drawable.end(), 0);
    SeededRandom random(5);
    WeakSpots spots(record, random, verbs, kNouns, "\t", drawable);
    for (int person = 1; person <= 6; ++person) {
        WeakSpots::Review missed;
        missed.line = see;
        missed.person = person;
        missed.lineMissed = true;
        spots.review(missed);
    }
    const double stability = fsrs::nextState(std::nullopt, 0, fsrs::Rating::Again).stability;
    std::int64_t since = 10 * 60'000;
    for (int step = 0; step < 5; ++step) {
        record.clock = kNoon + since;
        const double expected =
            spots.caseOffset(4) * forgotten(static_cast<double>(since) / kDay, stability);
        EXPECT_NEAR(spots.lineWeight(see) / expected, 1, 0.01 + 1e-9) << "step " << step;
        since = since * 106 / 100; // a little more than a twentieth later
    }
}

struct OffsetCase {
    const char* name;
    std::map<int, OutcomeCounts> counts;
    std::map<int, double> expected;
};

class CaseOffsetTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(CaseOffsetTest, IsTheShareMissedOverAllAndAtMostThree) {
    MemoryRecord record;
    for (const auto& [caseNumber, counts] : GetParam().counts)
        record.counts.byCase[static_cast<std::size_t>(caseNumber)] = counts;
    SeededRandom random;
    const WeakSpots spots(record, random, kVerbs, kNouns, "\t", kAllLines);
    for (const auto& [caseNumber, offset] : GetParam().expected)
        EXPECT_NEAR(spots.caseOffset(caseNumber), offset, 1e-12) << "case " << caseNumber;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CaseOffsetTest,
    testing::Values(
        OffsetCase{"NothingAskedYet", {}, {{1, 1.0}, {3, 1.0}, {6, 1.0}}},
        OffsetCase{"AllAlike", {{1, {5, 5, 0}}, {3, {5, 5, 0}}}, {{1, 1.0}, {3, 1.0}, {2, 1.0}}},
        // All: (4 + 1) / (16 + 2); the dative (4 + 1) / (8 + 2), the accusative 1 / 10, the
        // others 1 / 2.
        OffsetCase{"ShownAndWrongAreMisses",
                   {{3, {4, 2, 2}}, {4, {8, 0, 0}}},
                   {{3, 0.5 / (5.0 / 18)}, {4, 0.1 / (5.0 / 18)}, {1, 0.5 / (5.0 / 18)}}},
        OffsetCase{"CappedAtThree",
                   {{3, {0, 100, 0}}, {1, {100, 0, 0}}, {4, {100, 0, 0}}, {5, {100, 0, 0}}},
                   {{3, 3.0}, {1, (1.0 / 102) / (101.0 / 402)}}}),
    ByName());

// The draw follows the weights: one draw in four new, the rest by weight.
TEST(WeakSpotDraws, FollowTheWeightsWithOneInFourNew) {
    MemoryRecord record = handMadeRecord();
    // "through" met too, long ago and weak: it should be drawn most among the lines met.
    record.forms.push_back(form("tra", "through", FormPart::Preposition, 0, 0.5, kNoon - 3 * kDay));
    SeededRandom random(7);
    WeakSpots spots(record, random, kVerbs, kNouns, "\t", kAllLines);
    std::array<double, 4> weights{};
    double total = 0;
    for (std::int32_t line = 0; line < 4; ++line)
        total += weights[static_cast<std::size_t>(line)] = spots.lineWeight(line);
    // Lines not met: "help" and "to"; the others by weight.
    std::array<double, 4> expected{};
    for (std::size_t line = 0; line < 4; ++line) {
        const bool unmet = line == kHelpon || line == 2;
        expected[line] = (unmet ? 0.25 / 2 : 0) + 0.75 * weights[line] / total;
    }
    constexpr int kDraws = 40000;
    std::array<int, 4> drawn{};
    for (int i = 0; i < kDraws; ++i)
        ++drawn[static_cast<std::size_t>(spots.drawLine())];
    for (std::size_t line = 0; line < 4; ++line)
        EXPECT_NEAR(static_cast<double>(drawn[line]) / kDraws, expected[line], 0.01) << line;

    // Nouns in the dative: "the tower" missed, "the stone" right, "the house" new, weighing as
    // the stone; and, as the only noun none of whose forms is met, drawn one time in four.
    const double tower = spots.nounWeight(kPiro, 3);
    const double stone = spots.nounWeight(kSton, 3);
    std::array<int, 3> nouns{};
    for (int i = 0; i < kDraws; ++i)
        ++nouns[static_cast<std::size_t>(spots.drawNoun(3))];
    EXPECT_NEAR(static_cast<double>(nouns[kPiro]) / kDraws, 0.75 * tower / (tower + 2 * stone),
                0.01);
    EXPECT_NEAR(static_cast<double>(nouns[kDomo]) / kDraws,
                0.25 + 0.75 * stone / (tower + 2 * stone), 0.01);
}

// One draw in four goes to the lines not met, the rest by weight, where a line not met weighs as
// the mean form: with one line not met among ten, it comes up 1/4 + 3/4 of its weighted share of
// the time, far from what one draw in five would give.
TEST(WeakSpotDraws, OneInFourGoesToTheLinesNotMet) {
    constexpr int kMet = 10;
    WordList verbs;
    MemoryRecord record;
    for (int i = 0; i <= kMet; ++i) {
        const std::string english = "do " + std::to_string(i);
        verbs.push_back("von\tvo\tvas\tvat\tvome\tvete\tvont\t4\t" + english);
        if (i < kMet) // met some days ago, some better than others
            record.forms.push_back(
                form("von", english, FormPart::VerbForm, 1, 1.0 + i, kNoon - 3 * kDay));
    }
    std::vector<std::int32_t> drawable(kMet + 1);
    std::iota(drawable.begin(), drawable.end(), 0);
    SeededRandom random(3);
    WeakSpots spots(record, random, verbs, kNouns, "\t", drawable);
    double total = 0;
    for (const std::int32_t line : drawable)
        total += spots.lineWeight(line);
    const double share = spots.lineWeight(kMet) / total;
    const double oneInFour = 0.25 + 0.75 * share;
    ASSERT_GT(oneInFour - (0.2 + 0.8 * share), 0.04); // the two can be told apart
    constexpr int kDraws = 40000;
    int drawn = 0;
    for (int i = 0; i < kDraws; ++i)
        drawn += spots.drawLine() == kMet ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(drawn) / kDraws, oneInFour, 0.01) << share;
}

TEST(WeakSpotDraws, ANewLineBringsANewNoun) {
    MemoryRecord record = handMadeRecord();
    // The first draw's value 0 is the one in four: a line not met, then a noun not met in its
    // case (the dative lines are the only ones not met, and the house the only noun).
    test::ScriptedRandom random(std::deque<std::int32_t>{0});
    WeakSpots spots(record, random, kVerbs, kNouns, "\t", kAllLines);
    const std::int32_t line = spots.drawLine();
    EXPECT_TRUE(line == kHelpon || line == 2) << line;
    EXPECT_EQ(spots.drawNoun(3), kDomo);
}

// Beyond a few hundred forms met, the weights of old ones are brought up to date a slice at a
// time; a form reviewed in this run is up to date at every draw, the first one included, whether
// the noun comes after a line or alone.
class LargeRecordTest : public testing::TestWithParam<bool> {};

TEST_P(LargeRecordTest, AFormReviewedNowIsUpToDateAtTheNextDraw) {
    const bool alone = GetParam();
    const int caseNumber = alone ? 1 : 4;
    constexpr int kMany = 3000;
    constexpr std::int32_t kNew = 7;
    std::vector<std::string> lines;
    MemoryRecord record;
    for (int i = 0; i < kMany; ++i) {
        const std::string english = "thing " + std::to_string(i);
        lines.push_back("nom\tgen\tdat\tacc\tabl\tloc\t" + english);
        if (i != kNew) // met long ago, and well known
            record.forms.push_back(
                form("nom", english, FormPart::NounForm, caseNumber, 10'000, kNoon - kDay));
    }
    WordList nouns;
    for (const std::string& line : lines)
        nouns.push_back(line);
    SeededRandom random(11);
    constexpr int kRuns = 500;
    int drawn = 0;
    double share = 0;
    for (int run = 0; run < kRuns; ++run) {
        record.clock = kNoon;
        WeakSpots spots(record, random, kVerbs, nouns, "\t", kAllLines);
        WeakSpots::Review missedNow;
        missedNow.noun = kNew;
        missedNow.caseNumber = caseNumber;
        missedNow.nounMissed = true;
        spots.review(missedNow);
        record.clock += 10 * 60'000;
        if (alone) {
            drawn += spots.drawNounAlone() == kNew ? 1 : 0;
        } else {
            (void)spots.drawLine(); // as each question does, bringing weights up to date
            drawn += spots.drawNoun(caseNumber) == kNew ? 1 : 0;
        }
        if (run == 0) {
            double others = 0;
            for (int noun = 0; noun < kMany; ++noun)
                others += noun == kNew ? 0 : spots.nounWeight(noun, caseNumber);
            const double missed = spots.nounWeight(kNew, caseNumber);
            share = missed / (missed + others);
        }
    }
    ASSERT_GT(share, 0.05);
    EXPECT_NEAR(static_cast<double>(drawn) / kRuns, share, 0.03) << share;
}

INSTANTIATE_TEST_SUITE_P(AfterALineAndAlone, LargeRecordTest, testing::Bool());

// The forms the record holds as still in their relearning steps come back first, in the order
// they were missed; a form of a line no longer in the lists is dropped.
TEST(WeakSpotRelearning, FormsWaitingInTheRecordComeBackFirst) {
    MemoryRecord record = handMadeRecord();
    FormMemory seen = form("kalon", "see(s)", FormPart::VerbForm, 5, 0.212, kNoon - 60'000, true);
    seen.relearning = 2;
    FormMemory tower =
        form("domo", "the house", FormPart::NounForm, 4, 0.212, kNoon - 90'000, true);
    tower.relearning = 1;
    FormMemory gone =
        form("elsewhere", "gone", FormPart::NounForm, 3, 0.212, kNoon - 120'000, true);
    gone.relearning = 2;
    record.forms.insert(record.forms.end(), {seen, tower, gone});
    SeededRandom random(4);
    WeakSpots spots(record, random, kVerbs, kNouns, "\t", kAllLines);
    EXPECT_EQ(spots.relearning().size(), 2u);
    // The verb form is a first step, the noun a second one: the verb form first, with a noun in
    // the accusative, which its line governs; the noun, due too and in that case, comes along.
    ASSERT_EQ(spots.drawLine(), kKalon);
    EXPECT_EQ(spots.drawPerson(kKalon), 5);
    EXPECT_EQ(spots.drawNoun(4), kDomo);
    WeakSpots::Review right;
    right.line = kKalon;
    right.person = 5;
    right.noun = kDomo;
    right.caseNumber = 4;
    spots.review(right);
    EXPECT_FALSE(spots.relearning().waits({true, kDomo, 4})) << "through its steps";
    EXPECT_TRUE(spots.relearning().waits({false, kKalon, 5})) << "one step to go";
}

// Driving the whole drill with the mode on.
class WeakSpotDrill : public testing::Test {
protected:
    void start(unsigned seed) {
        random = std::make_unique<SeededRandom>(seed);
        drill = std::make_unique<Drill>(view, *random, applicationFolder());
        drill->setLearnerRecord(&record);
        const auto error = drill->Init();
        ASSERT_FALSE(error) << error->message();
    }

    MemoryView view;
    MemoryRecord record;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<Drill> drill;
};

TEST_F(WeakSpotDrill, DrawsTheWeakestLineFirst) {
    // Every line of the sample met an hour ago and answered right, but "help" missed.
    std::set<std::string> seen;
    {
        MemoryView loading;
        SeededRandom any;
        Drill reader(loading, any, applicationFolder());
        ASSERT_FALSE(reader.Init());
        for (std::size_t i = 0; i < reader.listVerbs.size(); ++i) {
            const Exercise line{reader.listVerbs[i], {}, 0, false, "\t"};
            const std::string word(NthField(line.verbLine, "\t", 1));
            const std::string english(line.verbEnglish());
            if (line.isPreposition()) {
                record.forms.push_back(
                    form(word, english, FormPart::Preposition, 0, 100, kNoon - 3600'000));
                continue;
            }
            for (int person = 1; person <= 6; ++person)
                record.forms.push_back(form(word, english, FormPart::VerbForm, person,
                                            word == "helpon" ? 0.001 : 100, kNoon - 3600'000,
                                            word == "helpon"));
        }
    }
    int help = 0;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        start(seed);
        help += NthField(drill->strCurrentVerb, "\t", 1) == "helpon" ? 1 : 0;
    }
    // Nothing is new, so every draw goes by weight: "help" weighs thousands of times as much as a
    // line known for a hundred days.
    EXPECT_GE(help, 45);
}

struct ChoiceCase {
    const char* name;
    std::vector<int> cases;
    std::vector<int> persons;
    bool nounsAlone = false;
    bool nothing = false;
};

class WeakSpotChoiceTest : public WeakSpotDrill, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(WeakSpotChoiceTest, DrawsOnlyWhatIsChosen) {
    const ChoiceCase& row = GetParam();
    Choice choice;
    choice.cases.fill(false);
    choice.persons.fill(false);
    for (const int each : row.cases)
        choice.cases[static_cast<std::size_t>(each)] = true;
    for (const int each : row.persons)
        choice.persons[static_cast<std::size_t>(each)] = true;
    if (row.nounsAlone) {
        view.check(ExerciseView::Box::chkVerbs, false);
        view.check(ExerciseView::Box::chkPrepositions, false);
    }
    start(3);
    drill->CheckConfiguration();
    ASSERT_FALSE(drill->ReloadVocabFiles());
    drill->setChoice(choice);
    drill->GetQuestion();
    ASSERT_EQ(drill->nothingChosen(), row.nothing);
    if (row.nothing)
        return;
    for (int i = 0; i < 300; ++i) {
        const Exercise exercise = drill->exercise();
        const Exercise::Expected expected = exercise.expected();
        if (!expected.noun.empty() || (!exercise.isPreposition() && expected.caseNumber == 0)) {
            EXPECT_TRUE(choice.cases[static_cast<std::size_t>(expected.caseNumber)])
                << drill->strCurrentVerb;
        }
        if (!exercise.isPreposition() && !row.nounsAlone) {
            EXPECT_TRUE(choice.persons[static_cast<std::size_t>(exercise.person)])
                << exercise.person;
        }
        if (i % 3 == 0) { // missed, so that forms come back through their relearning steps
            view.setText(ExerciseView::Field::editAnswer, "qqq qqq");
            drill->NextQuestion();
        }
        view.setText(ExerciseView::Field::editAnswer, exercise.expectedAnswer());
        record.clock += 10'000;
        drill->NextQuestion();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, WeakSpotChoiceTest,
    testing::Values(ChoiceCase{"AblativeOnly", {5}, {1, 2, 3, 4, 5, 6}},
                    ChoiceCase{"DativeAndWe", {3}, {4}},
                    ChoiceCase{"NominativeWithNounsAlone", {1}, {}, true},
                    // Verbs followed by an infinitive ask a person and no case.
                    ChoiceCase{"NoCaseLeavesVerbsWithAnInfinitive", {0}, {1, 2, 3, 4, 5, 6}},
                    ChoiceCase{"NeitherCaseNorInfinitive", {}, {1, 2, 3, 4, 5, 6}, false, true},
                    ChoiceCase{"NothingAtAll", {}, {}, false, true},
                    ChoiceCase{"NounsAloneWithoutNominative", {2, 3}, {1}, true, true}),
    ByName());

// The learner who always misses the dative, 200 runs of 60 questions on the sample, each from an
// empty record: the mode on against the mode off.
TEST(WeakSpotSimulation, ReturnsToTheDativeAndToTheFormsMissed) {
    constexpr int kRuns = 200;
    constexpr int kQuestions = 60;
    std::vector<std::vector<test::AskedQuestion>> off;
    std::vector<std::vector<test::AskedQuestion>> on;
    for (const bool weakSpots : {false, true}) {
        for (unsigned seed = 1; seed <= kRuns; ++seed) {
            MemoryView view;
            SeededRandom random(seed);
            MemoryRecord record;
            Drill drill(view, random, applicationFolder());
            if (weakSpots)
                drill.setLearnerRecord(&record);
            ASSERT_FALSE(drill.Init());
            // A question every 12 seconds.
            (weakSpots ? on : off)
                .push_back(test::answerWithWeakDative(drill, view, kQuestions,
                                                      [&] { record.clock += 12'000; }));
        }
    }
    const test::DrawMeasures without = test::measure(off);
    const test::DrawMeasures with = test::measure(on);
    std::cout << "Dative share, mode on / off: " << with.caseShare[3] << " / "
              << without.caseShare[3] << " = " << with.caseShare[3] / without.caseShare[3]
              << "\nLeast other case, on / off:";
    double least = 10;
    for (int each = 1; each <= 6; ++each) {
        if (each == 3)
            continue;
        const double ratio = with.caseShare[static_cast<std::size_t>(each)] /
                             without.caseShare[static_cast<std::size_t>(each)];
        std::cout << ' ' << kCases[static_cast<std::size_t>(each)].name << ' ' << ratio;
        least = std::min(least, ratio);
    }
    std::cout << "\nForms missed asked again within 10 questions: " << with.missedBackWithin10
              << " (mode off " << without.missedBackWithin10 << ")"
              << "\nForms right at the first try not asked within 20: " << with.rightNotBackWithin20
              << " (mode off " << without.rightNotBackWithin20 << ")\n";
    EXPECT_GE(with.caseShare[3], 2 * without.caseShare[3]);
    EXPECT_GE(least, 0.5);
    EXPECT_GE(with.missedBackWithin10, 0.8);
    EXPECT_GE(with.rightNotBackWithin20, 0.8);
}

// Every line of the held-out vocabulary met in the last hour, one form in three missed, each noun
// in one case, then a noun added between two loads: in at least 95 runs in 100 it is asked within
// 20 questions. (By the weights alone, it would be one of the many nouns not met in the case.)
TEST(WeakSpotSimulation, ANounAddedIsAskedWithinTwentyQuestions) {
    const std::string heldOut = QUENDRIL_FIXTURES "/vocab-heldout/";
    const auto bytesOf = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    MemoryRecord record;
    {
        MemoryView loading;
        SeededRandom any;
        Drill reader(loading, any, heldOut);
        ASSERT_FALSE(reader.Init());
        int count = 0;
        // Met in the last hour; every third form missed.
        const auto met = [&](std::string word, std::string english, FormPart part, int number) {
            const bool missed = ++count % 3 == 0;
            record.forms.push_back(form(std::move(word), std::move(english), part, number,
                                        missed ? 0.212 : 3, kNoon - 60'000 * (count % 60), missed));
        };
        for (std::size_t i = 0; i < reader.listVerbs.size(); ++i) {
            const Exercise line{reader.listVerbs[i], {}, 0, false, "\t"};
            const std::string word(NthField(line.verbLine, "\t", 1));
            if (line.isPreposition()) {
                met(word, std::string(line.verbEnglish()), FormPart::Preposition, 0);
                continue;
            }
            for (int person = 1; person <= 6; ++person)
                met(word, std::string(line.verbEnglish()), FormPart::VerbForm, person);
        }
        for (std::size_t i = 0; i < reader.listNouns.size(); ++i) {
            const Exercise noun{{}, reader.listNouns[i], 0, false, "\t"};
            met(std::string(NthField(noun.nounLine, "\t", 1)), std::string(noun.nounEnglish()),
                FormPart::NounForm, static_cast<int>(i % 6) + 1);
        }
    }
    int asked = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        test::TempFolder folder;
        folder.write("verbs.txt", bytesOf(heldOut + "verbs.txt"));
        folder.write("nouns.txt", bytesOf(heldOut + "nouns.txt"));
        MemoryView view;
        SeededRandom random(seed);
        Drill drill(view, random, folder.path());
        drill.setLearnerRecord(&record);
        ASSERT_FALSE(drill.Init());
        folder.write("nouns.txt", bytesOf(heldOut + "nouns.txt") +
                                      "zelna\tzelnes\tzelnir\tzelnu\tzelnoth\tzelnem\tthe owl\n");
        ASSERT_FALSE(drill.ReloadVocabFiles());
        drill.GetQuestion();
        bool met = false;
        for (int question = 0; question < 20 && !met; ++question) {
            met = NthField(drill.strCurrentNoun, "\t", 1) == "zelna";
            view.setText(ExerciseView::Field::editAnswer, drill.exercise().expectedAnswer());
            record.clock += 12'000;
            drill.NextQuestion();
        }
        asked += met ? 1 : 0;
    }
    std::cout << "A noun added, asked within 20 questions: in " << asked << " runs of 100\n";
    EXPECT_GE(asked, 95);
}

// A learner who misses one question in four on a vocabulary the draw was never tuned on, 100 runs
// of 80 questions from an empty record: each form missed comes back through its relearning steps
// within a few questions.
TEST(WeakSpotSimulation, BringsAMissBackWithinAFewQuestions) {
    constexpr int kRuns = 100;
    constexpr int kQuestions = 80;
    std::vector<std::vector<test::AskedQuestion>> runs;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
        MemoryView view;
        SeededRandom random(seed);
        MemoryRecord record;
        Drill drill(view, random, QUENDRIL_FIXTURES "/vocab-heldout");
        drill.setLearnerRecord(&record);
        ASSERT_FALSE(drill.Init());
        runs.push_back(test::answerMissingOneInFour(drill, view, kQuestions, seed + 1000,
                                                    [&] { record.clock += 12'000; }));
    }
    const test::DrawMeasures measures = test::measure(runs);
    std::cout << "Forms missed: " << measures.misses
              << ", asked again within 10 questions: " << measures.missedBackWithin10
              << ", median wait " << measures.medianWaitOfMissed << " questions\n";
    EXPECT_GT(measures.misses, 1000);
    EXPECT_GE(measures.missedBackWithin10, 0.8);
    EXPECT_LE(measures.medianWaitOfMissed, 6);
}

} // namespace
} // namespace quendril
