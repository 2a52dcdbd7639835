// The session's statistics: under which case and person each question that Next leaves counts,
// and how, judged on the part of the answer that the case or the person concerns.
#include "core/drill.h"
#include "support/handmadeexercise.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/samplelines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ranges>
#include <string_view>

namespace quendril {
namespace {

using test::kKalon;
using test::kMozon;
using test::kPelu;
using test::kPira;

using test::MemoryView;
using test::ScriptedRandom;
using Field = ExerciseView::Field;

using test::Kinds;

// Steps on one question, separated by "|": an answer followed by Next, or "[show]" for the Show
// button.
constexpr std::string_view kShow = "[show]";

const std::string kKalonGovernsSeven =
    "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t7\tsee(s)";

struct SessionCase {
    const char* name;
    std::string verb;
    std::string noun;
    std::int32_t person;
    Kinds kinds;
    std::string_view steps;         // the last one leaves the question
    std::optional<int> countedCase; // none: counted under no case
    Outcome caseOutcome;
    std::optional<int> countedPerson;
    Outcome personOutcome;
    Outcome totalOutcome;

    friend std::ostream& operator<<(std::ostream& os, const SessionCase& c) { return os << c.name; }
};

class SessionStatisticsTest : public testing::TestWithParam<SessionCase>,
                              protected test::HandMadeExercise {};

// One question of that outcome, written out field by field (not by the code under test).
OutcomeCounts once(Outcome outcome) {
    return {outcome == Outcome::FirstTry ? 1 : 0, outcome == Outcome::AfterWrongTries ? 1 : 0,
            outcome == Outcome::Shown ? 1 : 0};
}

TEST_P(SessionStatisticsTest, CountsTheQuestionUnderItsCaseAndPerson) {
    const SessionCase& c = GetParam();
    setExercise(c.verb, c.noun, c.person, c.kinds);
    for (const auto part : std::views::split(c.steps, '|')) {
        const std::string step(part.begin(), part.end());
        EXPECT_TRUE(drill.statistics().empty()) << "counted before Next left it, at " << step;
        if (step == kShow) {
            drill.ShowAnswer();
        } else {
            view.setText(Field::editAnswer, step);
            drill.NextQuestion();
        }
    }

    const SessionStatistics& statistics = drill.statistics();
    EXPECT_EQ(statistics.total, once(c.totalOutcome));
    EXPECT_EQ(statistics.total.count(c.totalOutcome), 1); // as the window reads it
    for (int number = 0; number < SessionStatistics::kCases; ++number)
        EXPECT_EQ(statistics.byCase[static_cast<std::size_t>(number)],
                  number == c.countedCase ? once(c.caseOutcome) : OutcomeCounts{})
            << "case " << number;
    for (int number = 0; number < SessionStatistics::kPersons; ++number)
        EXPECT_EQ(statistics.byPerson[static_cast<std::size_t>(number)],
                  number == c.countedPerson ? once(c.personOutcome) : OutcomeCounts{})
            << "person " << number;
}

constexpr auto First = Outcome::FirstTry;
constexpr auto After = Outcome::AfterWrongTries;
constexpr auto Shown = Outcome::Shown;
constexpr std::optional<int> None;

// "we see the tower": kalome piram (the accusative, 4; 'we', 4).
INSTANTIATE_TEST_SUITE_P(
    Drill, SessionStatisticsTest,
    testing::Values(
        SessionCase{"RightAtOnce", kKalon, kPira, 4, Kinds::All, "kalome piram", 4, First, 4, First,
                    First},
        SessionCase{"EmptyNextsAreNoTries", kKalon, kPira, 4, Kinds::All, "||kalome piram", 4,
                    First, 4, First, First},
        SessionCase{"WrongPersonOnly", kKalon, kPira, 4, Kinds::All, "kalont piram|kalome piram", 4,
                    First, 4, After, After},
        SessionCase{"WrongCaseOnly", kKalon, kPira, 4, Kinds::All, "kalome piran|kalome piram", 4,
                    After, 4, First, After},
        SessionCase{"EachPartWrongOnce", kKalon, kPira, 4, Kinds::All,
                    "kalont piram|kalome piran|kalome piram", 4, After, 4, After, After},
        SessionCase{"NounMissingIsWrong", kKalon, kPira, 4, Kinds::All, "kalome|kalome piram", 4,
                    After, 4, First, After},
        SessionCase{"UnknownVerbIsWrong", kKalon, kPira, 4, Kinds::All, "xyz piram|kalome piram", 4,
                    First, 4, After, After},
        // Both words right, the blanks wrong: a wrong try of the whole answer only.
        SessionCase{"ExtraBlank", kKalon, kPira, 4, Kinds::All, "kalome  piram|kalome piram", 4,
                    First, 4, First, After},
        SessionCase{"ShownAfterWrongTries", kKalon, kPira, 4, Kinds::All,
                    "kalont piram|[show]|kalome piram", 4, Shown, 4, Shown, Shown},
        SessionCase{"ShownWins", kKalon, kPira, 4, Kinds::All, "[show]|kalome|kalome piram", 4,
                    Shown, 4, Shown, Shown},
        // A preposition has a case and no person.
        SessionCase{"Preposition", kPelu, kPira, 0, Kinds::All, "pelu piram|pelu pirad", 5, After,
                    None, First, After},
        // A verb followed by an infinitive: no noun to judge, so the case is judged on the whole.
        SessionCase{"InfinitiveFollows", kMozon, kPira, 3, Kinds::All, "mozont|mozat", 0, After, 3,
                    After, After},
        SessionCase{"InfinitiveFollowsRightAtOnce", kMozon, kPira, 3, Kinds::All, "mozat", 0, First,
                    3, First, First},
        SessionCase{"VerbAlone", kKalon, "", 2, Kinds::VerbsAlone, "kalat|kalas", None, First, 2,
                    After, After},
        SessionCase{"VerbAloneInInfinitive", kKalon, "", 0, Kinds::VerbsAlone, "kalon", None, First,
                    0, First, First},
        SessionCase{"NounAlone", "", kPira, 0, Kinds::NounsAlone, "piram|pira", None, First, None,
                    First, After},
        // A case field beyond the six cases asks no case that the statistics know.
        SessionCase{"CaseSeven", kKalonGovernsSeven, kPira, 2, Kinds::All, "kalas the tower", None,
                    First, 2, First, First}),
    [](const auto& row) { return std::string(row.param.name); });

// A question left by Reload is not counted, and what was tried on it is forgotten.
TEST(SessionStatistics, CountsOnlyWhatNextLeaves) {
    MemoryView view;
    ScriptedRandom random({{1, 6, 3}, {0, 7, 0}, {0, 3, 0}});
    Drill drill(view, random, QUENDRIL_FIXTURES "/vocab-basic");
    ASSERT_FALSE(drill.Init());
    ASSERT_EQ(view.text(Field::editQuestion), "he sees the tower");
    view.setText(Field::editAnswer, "kalont piran");
    drill.NextQuestion();
    drill.ShowAnswer();
    ASSERT_FALSE(drill.ReloadVocabFiles());

    random.script({{1, 6, 1}, {0, 7, 1}, {0, 3, 3}});
    drill.NextQuestion(); // the empty answer after a reload: the first question, nothing counted
    ASSERT_EQ(view.text(Field::editQuestion), "in front of the book");
    EXPECT_TRUE(drill.statistics().empty());

    random.script({{1, 6, 3}, {0, 7, 0}, {0, 3, 0}});
    view.setText(Field::editAnswer, "pelu libred");
    drill.NextQuestion();
    const SessionStatistics& statistics = drill.statistics();
    EXPECT_EQ(statistics.total, once(Outcome::FirstTry));
    EXPECT_EQ(statistics.byCase[5], once(Outcome::FirstTry));
    for (const OutcomeCounts& counts : statistics.byPerson)
        EXPECT_EQ(counts.questions(), 0);
}

} // namespace
} // namespace quendril
