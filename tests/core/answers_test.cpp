// The question cycle: the expected answer, judging what was typed, the verdicts, revealing the
// answer, and starting the drill.
#include "core/drill.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/samplelines.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

using test::kKalon;
using test::kPelu;
using test::kPira;

using test::MemoryView;
using test::ScriptedRandom;
using Field = ExerciseView::Field;

// Drives the Drill's question cycle through an in-memory view and scripted draws. The helpers set
// the current verb line, noun line and person directly, and read the expected answer by pressing
// Show. The tests then call CheckQuestion, NextQuestion and ShowAnswer and inspect the answer,
// result and question fields. A table covers how the verb line's case field picks the noun form;
// later tests cover exact judging, verdicts, and Init and reload from a fixture folder.
const std::string kLuma = "lúma\tlúmas\tlúman\tlúmam\tlúmad\tlúmae\tthe moon";

class Answers : public testing::Test {
protected:
    // Init is what sets tab (see the Init test), so a drill used without Init needs it set here to
    // split the lines.
    Answers() { drill.tab = "\t"; }

    void exercise(std::string verb, std::string noun, std::int32_t person) {
        drill.strCurrentVerb = std::move(verb);
        drill.strCurrentNoun = std::move(noun);
        drill.currentPerson = person;
    }

    // Reads the answer by pressing Show, then puts the typed text back, so the answer field is
    // left as it was.
    std::string expected() {
        const std::string typed = view.text(Field::editAnswer);
        drill.ShowAnswer();
        const std::string answer = view.text(Field::editAnswer);
        view.setText(Field::editAnswer, typed);
        return answer;
    }

    MemoryView view;
    ScriptedRandom random;
    // The last argument is the folder Init loads from; the tests that use this drill set their
    // lines by hand and never call Init.
    Drill drill{view, random, "."};
};

struct ExpectedCase {
    const char* name;
    std::string verb;
    std::string noun;
    std::int32_t person;
    bool nounsAlone;
    std::string_view answer;

    friend std::ostream& operator<<(std::ostream& os, const ExpectedCase& c) {
        return os << c.name;
    }
};

class ExpectedAnswerTest : public Answers, public testing::WithParamInterface<ExpectedCase> {};

TEST_P(ExpectedAnswerTest, IsTheVerbFormThenTheNounInTheGovernedCase) {
    const ExpectedCase& c = GetParam();
    exercise(c.verb, c.noun, c.person);
    // With verbs and prepositions off, the answer is the verb's infinitive, if any, and the noun's
    // first form, whatever person and case the verb line holds.
    if (c.nounsAlone)
        drill.tfVerbs = drill.tfPrepositions = false;
    EXPECT_EQ(expected(), c.answer);
}

// The sample verb with its eighth field, the case, replaced, to test how that field is read.
std::string verbWithCase(std::string_view caseField) {
    return "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t" + std::string(caseField) +
           "\tsee(s)";
}

// Case 0 or an unreadable field gives the verb form alone. A number after a leading blank or
// before a trailing letter still counts. 8, -1 and a number too large give no noun. A line too
// short to reach the case field gives only the person form.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExpectedAnswerTest,
    testing::Values(
        ExpectedCase{"VerbAndNoun", kKalon, kPira, 3, false, "kalat piram"},
        ExpectedCase{"VerbWithoutNoun", kKalon, "", 0, false, "kalon"},
        ExpectedCase{"PrepositionAndNoun", kPelu, kPira, 0, false, "pelu pirad"},
        ExpectedCase{"NounsAlone", "", kPira, 0, true, "pira"},
        ExpectedCase{"NounsAloneIgnoreTheVerbCase", kKalon, kPira, 0, true, "kalon pira"},
        ExpectedCase{"PersonOne", kKalon, kPira, 1, false, "kalo piram"},
        ExpectedCase{"PersonSix", kKalon, kPira, 6, false, "kalont piram"},
        ExpectedCase{"Infinitive", verbWithCase("0"), kPira, 2, false, "kalas"},
        ExpectedCase{"CaseNotANumber", verbWithCase("x"), kPira, 2, false, "kalas"},
        // Past the six cases the noun line's own later fields answer: 7 is its English field.
        ExpectedCase{"CaseSeven", verbWithCase("7"), kPira, 2, false, "kalas the tower"},
        ExpectedCase{"CaseEight", verbWithCase("8"), kPira, 2, false, "kalas"},
        ExpectedCase{"CaseNegative", verbWithCase("-1"), kPira, 2, false, "kalas"},
        ExpectedCase{"CaseHuge", verbWithCase("99999999999"), kPira, 2, false, "kalas"},
        ExpectedCase{"CaseWithLeadingBlank", verbWithCase(" 4"), kPira, 2, false, "kalas piram"},
        ExpectedCase{"CaseWithTrailingLetter", verbWithCase("4x"), kPira, 2, false, "kalas piram"},
        ExpectedCase{"CaseOne", verbWithCase("1"), kPira, 2, false, "kalas pira"},
        ExpectedCase{"CaseSix", verbWithCase("6"), kPira, 2, false, "kalas pirae"},
        ExpectedCase{"NothingDrawn", "", "", 0, false, ""},
        ExpectedCase{"ShortLineGivesWhatItHas", "kalon\tkalo\t4", kPira, 1, false, "kalo"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Answers, JudgesTheTypedTextExactly) {
    exercise(kKalon, kLuma, 3);
    // Only a different composition of the same letters passes. An extra or leading space, a
    // missing word, a capital or a dropped accent all fail.
    const std::pair<std::string_view, bool> table[] = {
        {"kalat lúmam", true},
        {"kalat lu\u0301mam", true}, // the same letters, composed differently
        {"kalat  lúmam", false},
        {"kalat lúmam ", false},
        {" kalat lúmam", false},
        {"kalat", false},
        {"Kalat lúmam", false},
        {"kalat lumam", false},
        {"", false},
    };
    for (const auto& [typed, right] : table) {
        view.setText(Field::editAnswer, std::string(typed));
        // With false, CheckQuestion judges without writing anything into the field.
        EXPECT_EQ(drill.CheckQuestion(false), right) << '"' << typed << '"';
        EXPECT_EQ(view.text(Field::editAnswer), typed) << "checking leaves the answer as typed";
    }
}

TEST_F(Answers, RevealingJudgesWhatWasTypedBefore) {
    exercise(kKalon, kPira, 3);
    view.setText(Field::editAnswer, "kalat");
    // With true, the typed text is judged first and the answer written in after, so a second call
    // judges the revealed answer right.
    EXPECT_FALSE(drill.CheckQuestion(true));
    EXPECT_EQ(view.text(Field::editAnswer), "kalat piram");
    EXPECT_TRUE(drill.CheckQuestion(true));
}

TEST_F(Answers, NextWithAnEmptyAnswerChangesNothing) {
    exercise(kKalon, kPira, 3);
    view.setText(Field::editQuestion, "he sees the tower");
    view.setText(Field::editResult, "Wrong!");
    // With nothing typed, Next neither judges nor draws, so the question and the old verdict stay.
    drill.NextQuestion();
    EXPECT_EQ(view.text(Field::editQuestion), "he sees the tower");
    EXPECT_EQ(view.text(Field::editResult), "Wrong!");
}

TEST_F(Answers, NextWithAWrongAnswerSaysSoAndKeepsTheExercise) {
    exercise(kKalon, kPira, 3);
    view.setText(Field::editQuestion, "he sees the tower");
    view.setText(Field::editAnswer, "kalat piram ");
    drill.NextQuestion();
    EXPECT_EQ(view.text(Field::editResult), "Wrong!");
    EXPECT_EQ(view.text(Field::editQuestion), "he sees the tower");
    EXPECT_EQ(view.text(Field::editAnswer), "kalat piram ");
}

TEST_F(Answers, NextWithTheRightAnswerSaysSoAndMovesOn) {
    drill.listVerbs = {kKalon, kPelu};
    drill.listNouns = {kPira};
    exercise(kKalon, kPira, 3);
    view.setText(Field::editAnswer, "kalat piram");
    // The draws give person 1 and the second verb, pelu, so the new question asks the preposition.
    random.script({{1, 6, 1}, {0, 1, 1}, {0, 0, 0}});
    drill.NextQuestion();
    EXPECT_EQ(view.text(Field::editResult), "Last answer was correct.");
    EXPECT_EQ(view.text(Field::editQuestion), "in front of the tower");
    EXPECT_EQ(view.text(Field::editAnswer), "");
}

TEST_F(Answers, ShowThenNextCountsAsCorrect) {
    drill.listVerbs = {kKalon};
    drill.listNouns = {kPira};
    exercise(kKalon, kPira, 4);
    view.setText(Field::editResult, "Wrong!");
    drill.ShowAnswer();
    EXPECT_EQ(view.text(Field::editAnswer), "kalome piram");
    EXPECT_EQ(view.text(Field::editResult), "Wrong!") << "Show writes no verdict";
    // Draws person 2 for the question that follows the shown one.
    random.script({{1, 6, 2}, {0, 0, 0}, {0, 0, 0}});
    drill.NextQuestion();
    EXPECT_EQ(view.text(Field::editResult), "Last answer was correct.");
    EXPECT_EQ(view.text(Field::editQuestion), "you (Sing.) see the tower");
}

TEST_F(Answers, InitLoadsAndShowsTheFirstExercise) {
    Drill started(view, random, QUENDRIL_FIXTURES "/vocab-basic");
    random.script({{1, 6, 3}, {0, 7, 0}, {0, 3, 0}});
    // Init returns false once it has loaded and asked the first question; it sets tab itself and
    // enables the exercise buttons.
    ASSERT_FALSE(started.Init());
    EXPECT_EQ(started.tab, "\t");
    EXPECT_EQ(view.text(Field::editQuestion), "he sees the tower");
    EXPECT_EQ(view.text(Field::editResult), "");
    EXPECT_TRUE(view.exerciseButtonsEnabled());
}

TEST_F(Answers, FirstNextAfterReloadAsksWithoutAVerdict) {
    Drill started(view, random, QUENDRIL_FIXTURES "/vocab-basic");
    random.script({{1, 6, 3}, {0, 7, 0}, {0, 3, 0}});
    ASSERT_FALSE(started.Init());
    view.setText(Field::editResult, "Wrong!");
    ASSERT_FALSE(started.ReloadVocabFiles());

    // After a reload, the first Next draws a question without judging, so the Wrong! set before it
    // stays.
    random.script({{1, 6, 1}, {0, 7, 1}, {0, 3, 3}});
    started.NextQuestion();
    EXPECT_EQ(view.text(Field::editQuestion), "in front of the book");
    EXPECT_EQ(view.text(Field::editResult), "Wrong!");
}

} // namespace
} // namespace quendril
