// The cases and persons chosen: everything chosen draws as the drill always has; a narrower choice
// draws only questions that ask a chosen case and person; a choice that fits no line draws nothing.
#include "core/answerrecord.h"
#include "core/choice.h"
#include "core/drill.h"
#include "platform/text.h"
#include "support/memoryview.h"
#include "support/random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quendril {
namespace {

using Field = ExerciseView::Field;
using Box = ExerciseView::Box;

// A drill on the basic fixture: verbs governing the accusative (kalon) and followed by an
// infinitive (mozon), prepositions governing the ablative (pelu), the dative (ad) and the locative
// (a line without its preposition).
struct ChosenDrill {
    explicit ChosenDrill(unsigned seed, bool nouns = true, bool verbs = true,
                         bool prepositions = true)
        : random(seed) {
        view.check(Box::chkNouns, nouns);
        view.check(Box::chkVerbs, verbs);
        view.check(Box::chkPrepositions, prepositions);
        drill.CheckConfiguration();
        if (drill.Init())
            throw std::runtime_error("the fixture did not load");
    }

    test::MemoryView view;
    test::SeededRandom random;
    Drill drill{view, random, QUENDRIL_FIXTURES "/vocab-basic"};
};

TEST(Choice, EverythingChosenDrawsAsAlways) {
    ChosenDrill plain(5);
    ChosenDrill chosen(5);
    chosen.drill.setChoice(Choice());
    for (int question = 0; question < 200; ++question) {
        plain.drill.GetQuestion();
        chosen.drill.GetQuestion();
        ASSERT_EQ(chosen.view.text(Field::editQuestion), plain.view.text(Field::editQuestion));
    }
}

class Kept final : public AnswerSink {
public:
    void record(AnswerRecord&& answer) override { outcomes.push_back(answer.outcome); }
    std::vector<TryOutcome> outcomes;
};

// With nothing chosen the question stays on screen; once decided it counts no more, in the score
// or in the record, whatever keys follow, until a new question comes.
TEST(Choice, AQuestionThatStaysCountsOnce) {
    ChosenDrill chosen(3);
    Kept kept;
    chosen.drill.setAnswerSink(&kept);
    Choice none;
    none.cases.fill(false);
    none.persons.fill(false);
    chosen.drill.setChoice(none);
    const std::string expected = chosen.drill.exercise().expectedAnswer();

    chosen.view.setText(Field::editAnswer, expected);
    for (int presses = 0; presses < 3; ++presses) // Return, and Return again
        chosen.drill.NextQuestion();
    ASSERT_TRUE(chosen.drill.nothingChosen());
    EXPECT_EQ(chosen.drill.score().correct, 1);
    chosen.drill.ShowAnswer(); // Escape on a question already decided
    chosen.view.setText(Field::editAnswer, "not it");
    chosen.drill.NextQuestion(); // nor does a wrong try on it
    chosen.view.setText(Field::editAnswer, expected);
    chosen.drill.NextQuestion();
    EXPECT_EQ(chosen.drill.score().correct, 1);
    EXPECT_EQ(chosen.drill.score().shown, 0);
    EXPECT_EQ(chosen.drill.score().wrongTries, 0);
    EXPECT_EQ(chosen.drill.statistics().total.firstTry, 1);
    EXPECT_EQ(kept.outcomes, std::vector<TryOutcome>{TryOutcome::Correct});

    // Shown, then Return after Return: one question shown.
    chosen.drill.setChoice(Choice());
    chosen.drill.GetQuestion();
    chosen.drill.setChoice(none);
    chosen.drill.ShowAnswer();
    for (int presses = 0; presses < 3; ++presses)
        chosen.drill.NextQuestion();
    EXPECT_EQ(chosen.drill.score().shown, 1);
    EXPECT_EQ(chosen.drill.score().correct, 1);
    EXPECT_EQ(kept.outcomes, (std::vector<TryOutcome>{TryOutcome::Correct, TryOutcome::Shown}));
}

struct ChoiceCase {
    const char* name;
    std::vector<int> cases;   // chosen; the others not
    std::vector<int> persons; // chosen; the others not
    bool nouns, verbs, prepositions;
    bool nothing;               // nothing can be drawn
    std::set<int> governed;     // the cases that questions asking a noun govern; 0: a verb
                                // followed by an infinitive was asked
    std::set<int> personsAsked; // the persons asked of verbs

    friend std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }
};

class ChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, DrawsOnlyWhatIsChosen) {
    const ChoiceCase& c = GetParam();
    ChosenDrill chosen(11, c.nouns, c.verbs, c.prepositions);
    Choice choice;
    choice.cases.fill(false);
    choice.persons.fill(false);
    for (const int number : c.cases)
        choice.cases[static_cast<std::size_t>(number)] = true;
    for (const int number : c.persons)
        choice.persons[static_cast<std::size_t>(number)] = true;
    chosen.drill.setChoice(choice);
    const std::string before = chosen.view.text(Field::editQuestion);
    std::set<int> governed;
    std::set<int> persons;
    for (int question = 0; question < 300; ++question) {
        chosen.drill.GetQuestion();
        ASSERT_EQ(chosen.drill.nothingChosen(), c.nothing);
        if (c.nothing) {
            EXPECT_EQ(chosen.view.text(Field::editQuestion), before) << "the question stays";
            continue;
        }
        const Exercise exercise = chosen.drill.exercise();
        const Exercise::Expected expected = exercise.expected();
        if (!exercise.verbLine.empty() && !exercise.isPreposition())
            persons.insert(exercise.person);
        if (!exercise.nounLine.empty() && !exercise.nounsAlone && expected.caseNumber != 0)
            governed.insert(expected.caseNumber);
        if (!exercise.verbLine.empty() && !exercise.isPreposition() && expected.caseNumber == 0)
            governed.insert(0); // a verb followed by an infinitive

        if (exercise.nounsAlone)
            governed.insert(1);
    }
    if (!c.nothing) {
        EXPECT_EQ(governed, c.governed);
        EXPECT_EQ(persons, c.personsAsked);
    }
}

// Case 0 among the cases: verbs followed by an infinitive.
const ChoiceCase kChoiceCases[] = {
    // Here only a preposition governs the dative: without verbs followed by an infinitive, no
    // person is asked.
    {"the dative alone", {3}, {1, 2, 3, 4, 5, 6}, true, true, true, false, {3}, {}},
    {"the dative and verbs followed by an infinitive",
     {0, 3},
     {1, 2, 3, 4, 5, 6},
     true,
     true,
     true,
     false,
     {0, 3},
     {1, 2, 3, 4, 5, 6}},
    {"the accusative and they", {0, 4}, {6}, true, true, true, false, {0, 4}, {6}},
    {"the ablative, no person", {0, 5}, {}, true, true, true, false, {5}, {}},
    {"the locative, and a verb followed by an infinitive",
     {0, 6},
     {1, 2, 3, 4, 5, 6},
     true,
     true,
     true,
     false,
     {0, 6},
     {1, 2, 3, 4, 5, 6}},
    {"verbs followed by an infinitive alone", {0}, {2}, true, true, true, false, {0}, {2}},
    {"the genitive, no person: no line fits", {0, 2}, {}, true, true, true, true, {}, {}},
    {"nouns alone, the nominative", {1}, {}, true, false, false, false, {1}, {}},
    {"nouns alone without the nominative",
     {0, 2, 3},
     {1, 2, 3, 4, 5, 6},
     true,
     false,
     false,
     true,
     {},
     {}},
    {"verbs alone, we", {0}, {4}, false, true, false, false, {0}, {0, 4}},
    {"verbs alone, we, none followed by an infinitive",
     {},
     {4},
     false,
     true,
     false,
     false,
     {},
     {0, 4}},
};
INSTANTIATE_TEST_SUITE_P(Table, ChoiceTest, testing::ValuesIn(kChoiceCases));

} // namespace
} // namespace quendril
