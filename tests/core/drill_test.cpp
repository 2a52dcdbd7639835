// The exercise state before the drill starts, field counting, and how the word-kind check boxes
// and the loads enable and disable the exercise buttons.
#include "core/drill.h"
#include "support/memoryview.h"
#include "support/random.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

using test::MemoryView;
using test::ScriptedRandom;
using Box = ExerciseView::Box;
using Button = ExerciseView::Button;
using Field = ExerciseView::Field;

// Adjacent string literals join at compile time, so this path is the fixture folder under the
// QUENDRIL_FIXTURES root, and it only compiles when that macro is a string literal.
const std::filesystem::path kBasic = QUENDRIL_FIXTURES "/vocab-basic";

// Init is never called, so no file is read and these are the constructor's own defaults: no tab,
// no lists, no current words, person 0, and all three word-kind switches on.
TEST(DrillState, StartsEmptyWithEveryWordKindOn) {
    MemoryView view;
    ScriptedRandom random;
    const Drill drill(view, random, kBasic);
    EXPECT_EQ(drill.tab, "");
    EXPECT_TRUE(drill.listNouns.empty());
    EXPECT_TRUE(drill.listVerbs.empty());
    EXPECT_EQ(drill.currentPerson, 0);
    EXPECT_EQ(drill.strCurrentVerb, "");
    EXPECT_EQ(drill.strCurrentNoun, "");
    EXPECT_TRUE(drill.tfNouns && drill.tfVerbs && drill.tfPrepositions);
    EXPECT_TRUE(drill.fitemNounsFile.empty());
    EXPECT_TRUE(drill.fitemVerbsFile.empty());
}

// CountSymbols counts non-overlapping occurrences of a whole symbol, multi-byte ones such as "ŝ"
// included. An empty symbol yields 0 instead of matching everywhere, and empty text yields 0.
TEST(DrillState, CountSymbolsCountsFieldSeparators) {
    EXPECT_EQ(Drill::CountSymbols("\t", ""), 0);
    EXPECT_EQ(Drill::CountSymbols("\t", "no tabs here"), 0);
    EXPECT_EQ(Drill::CountSymbols("\t", "pelu\t5\tin front of"), 2);
    EXPECT_EQ(Drill::CountSymbols("\t", "a\tb\tc\td\te\tf\tg\th\ti"), 8);
    EXPECT_EQ(Drill::CountSymbols("\t", "\t\t\t"), 3);
    EXPECT_EQ(Drill::CountSymbols("ŝ", "ŝalon ŝalas"), 2);
    EXPECT_EQ(Drill::CountSymbols("", "anything"), 0);
    EXPECT_EQ(Drill::CountSymbols("\t", "\t\t"), 2);
    EXPECT_EQ(Drill::CountSymbols(" - ", "a - b - c"), 2); // longer symbols do not overlap
}

// Each test starts from the basic fixture loaded by Init. An empty optional from Init means the
// load succeeded, and the exercise buttons are then enabled.
class CheckConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        // The scripted draws make Init pick a known first exercise, so the tests can compare what
        // is on screen before and after a change of boxes.
        random.script({{1, 6, 3}, {0, 7, 0}, {0, 3, 0}});
        ASSERT_FALSE(drill.Init());
        ASSERT_TRUE(view.exerciseButtonsEnabled());
    }

    MemoryView view;
    ScriptedRandom random;
    Drill drill{view, random, kBasic};
};

TEST_F(CheckConfigurationTest, ReadsAllThreeBoxesAndDisablesTheExerciseButtons) {
    // These copies are taken while the drill is still in play, to show below that
    // CheckConfiguration leaves them untouched.
    const WordList nouns = drill.listNouns;
    const WordList verbs = drill.listVerbs;
    const std::string question = view.text(Field::editQuestion);

    view.check(Box::chkVerbs, false);
    view.check(Box::chkPrepositions, false);
    drill.CheckConfiguration();

    EXPECT_TRUE(drill.tfNouns);
    EXPECT_FALSE(drill.tfVerbs);
    EXPECT_FALSE(drill.tfPrepositions);
    EXPECT_FALSE(view.exerciseButtonsEnabled());
    // Neither the lists nor the exercise on screen change until Reload.
    EXPECT_EQ(drill.listNouns, nouns);
    EXPECT_EQ(drill.listVerbs, verbs);
    EXPECT_EQ(view.text(Field::editQuestion), question);
    // The person chosen by SetUp's Init is kept as well.
    EXPECT_EQ(drill.currentPerson, 3);
}

// Checking a box again restores the switch but not the buttons. Only a reload that succeeds
// enables them again.
TEST_F(CheckConfigurationTest, ABoxClickedBackKeepsTheButtonsDisabledUntilReload) {
    view.check(Box::chkNouns, false);
    drill.CheckConfiguration();
    view.check(Box::chkNouns, true);
    drill.CheckConfiguration();
    EXPECT_TRUE(drill.tfNouns && drill.tfVerbs && drill.tfPrepositions);
    EXPECT_FALSE(view.exerciseButtonsEnabled());

    ASSERT_FALSE(drill.ReloadVocabFiles());
    EXPECT_TRUE(view.exerciseButtonsEnabled());
}

// All three switches are stored as false even though that leaves nothing to drill, and the buttons
// are disabled like for any other change.
TEST_F(CheckConfigurationTest, AllBoxesUncheckedStoresThreeFalseSwitches) {
    for (const Box box : {Box::chkNouns, Box::chkVerbs, Box::chkPrepositions})
        view.check(box, false);
    drill.CheckConfiguration();
    EXPECT_FALSE(drill.tfNouns || drill.tfVerbs || drill.tfPrepositions);
    EXPECT_FALSE(view.exerciseButtonsEnabled());
}

// A reload enables every exercise button, the Random one included, even after PickRandomWords has
// run and that button was turned off.
TEST_F(CheckConfigurationTest, ReloadEnablesEvenAfterSubset) {
    // These ten values feed the draws made by PickRandomWords(5). The test checks only what the
    // reload does afterwards, not which words were picked.
    random.script({{0, 7, 1},
                   {0, 7, 2},
                   {0, 7, 1},
                   {0, 7, 2},
                   {0, 7, 1},
                   {0, 3, 0},
                   {0, 3, 1},
                   {0, 3, 0},
                   {0, 3, 1},
                   {0, 3, 0}});
    drill.PickRandomWords(5);
    view.setEnabled(Button::pushRandom, false); // what the Subset button does to itself
    ASSERT_FALSE(drill.ReloadVocabFiles());
    EXPECT_TRUE(view.exerciseButtonsEnabled());
}

} // namespace
} // namespace quendril
