// Making exercises: the order and ranges of the random draws, the phrase for every combination of
// word kinds, the pronouns, and the random sample of the word lists.
#include "core/drill.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/samplelines.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

using test::kDoma;
using test::kKalon;
using test::kMozon;
using test::kPelu;
using test::kPira;

using test::MemoryView;
using test::ScriptedRandom;
using Draw = ScriptedRandom::Draw;
using Field = ExerciseView::Field;

const std::string kSkribon = "skribon\tskribo\tskribas\tskribat\tskribome\tskribete\tskribont\t4\tw"
                             "rite(s)/note(s) (by hand)";

class Questions : public testing::Test {
protected:
    // Sets the tab separator the drill splits its lines on. `view` and `random` are declared
    // before `drill` so that they are built before the drill that is given them.
    Questions() { drill.tab = "\t"; }

    // Turns the noun, verb and preposition kinds on or off; the fixture never calls it itself, so
    // tests that skip it run with the drill's own settings.
    void switches(bool nouns, bool verbs, bool prepositions) {
        drill.tfNouns = nouns;
        drill.tfVerbs = verbs;
        drill.tfPrepositions = prepositions;
    }

    MemoryView view;
    ScriptedRandom random;
    Drill drill{view, random, "."};
};

// Three draws: the person from 1 to 6, then an index into each two-line list. Person 3 gives "he",
// and index 1 picks kKalon and kPira, so the phrase reads "he sees the tower". The answer box is
// emptied and the last verdict stays.
TEST_F(Questions, WorkedExample) {
    drill.listVerbs = {kPelu, kKalon};
    drill.listNouns = {kDoma, kPira};
    view.setText(Field::editAnswer, "left over");
    view.setText(Field::editResult, "Wrong!");
    random.script({{1, 6, 3}, {0, 1, 1}, {0, 1, 1}});

    drill.GetQuestion();

    EXPECT_EQ(view.text(Field::editQuestion), "he sees the tower");
    EXPECT_EQ(view.text(Field::editAnswer), "");
    EXPECT_EQ(view.text(Field::editResult), "Wrong!") << "the verdict is not touched";
    EXPECT_EQ(drill.currentPerson, 3);
    EXPECT_EQ(drill.strCurrentVerb, kKalon);
    EXPECT_EQ(drill.strCurrentNoun, kPira);
}

// One exercise per row: the switches, the lists as a load under them leaves them, the draws in
// order with their ranges, and what the learner sees.
struct PhraseCase {
    const char* name;
    bool nouns, verbs, prepositions;
    WordList listVerbs;
    WordList listNouns;
    // Each draw is written as its lowest value, its highest value and the value it returns.
    // Drawing a range other than the one given fails the test.
    std::vector<Draw> draws;
    std::string_view phrase;
    // The person the exercise leaves set, which is 0 wherever the phrase carries no pronoun.
    std::int32_t person;

    friend std::ostream& operator<<(std::ostream& os, const PhraseCase& c) { return os << c.name; }
};

class PhraseTest : public Questions, public testing::WithParamInterface<PhraseCase> {};

// The draws are queued one at a time. `exhausted()` then checks that the drill took every one of
// them, so a missing or extra draw fails the row.
TEST_P(PhraseTest, BuildsThePhraseFromTheDrawnLines) {
    const PhraseCase& c = GetParam();
    switches(c.nouns, c.verbs, c.prepositions);
    drill.listVerbs = c.listVerbs;
    drill.listNouns = c.listNouns;
    for (const Draw& draw : c.draws)
        random.script({draw});

    drill.GetQuestion();

    EXPECT_EQ(view.text(Field::editQuestion), c.phrase);
    EXPECT_EQ(drill.currentPerson, c.person);
    EXPECT_TRUE(random.exhausted());
}

// One empty line, not an empty list: an index from 0 to 0 is still drawn from it. An empty list
// (see DrawsNothingFromAnEmptyList) draws nothing.
const WordList kEmpty{""};

// The verb index chooses between verb and preposition: index 1 falls on kPelu, and the person
// drawn is then dropped to 0 ("AllPreposition", person 4 drawn). kMozon takes no noun. With nouns
// alone, only the first meaning is shown, so "the house/the home" becomes "the house". With verbs
// alone a fourth draw from 0 to 6 sets the person, and 0 gives the infinitive, which holds the
// meaning before the slash ("to write (by hand)"). With all kinds off the same three draws still
// happen and the phrase is empty.
INSTANTIATE_TEST_SUITE_P(Questions, PhraseTest,
                         testing::Values(PhraseCase{"AllVerb",
                                                    true,
                                                    true,
                                                    true,
                                                    {kKalon, kPelu},
                                                    {kPira},
                                                    {{1, 6, 1}, {0, 1, 0}, {0, 0, 0}},
                                                    "I see the tower",
                                                    1},
                                         PhraseCase{"AllPreposition",
                                                    true,
                                                    true,
                                                    true,
                                                    {kKalon, kPelu},
                                                    {kPira},
                                                    {{1, 6, 4}, {0, 1, 1}, {0, 0, 0}},
                                                    "in front of the tower",
                                                    0},
                                         PhraseCase{"AllInfinitiveVerb",
                                                    true,
                                                    true,
                                                    true,
                                                    {kMozon},
                                                    {kPira},
                                                    {{1, 6, 2}, {0, 0, 0}, {0, 0, 0}},
                                                    "you (Sing.) can",
                                                    2},
                                         PhraseCase{
                                             "NounsVerbs",
                                             true,
                                             true,
                                             false,
                                             {kKalon, kSkribon},
                                             {kPira, kDoma},
                                             {{1, 6, 5}, {0, 1, 1}, {0, 1, 1}},
                                             "you (Pl.) write/note (by hand) the house/the home",
                                             5},
                                         PhraseCase{"NounsPrepositions",
                                                    true,
                                                    false,
                                                    true,
                                                    {kPelu},
                                                    {kDoma},
                                                    {{1, 6, 6}, {0, 0, 0}, {0, 0, 0}},
                                                    "in front of the house/the home",
                                                    0},
                                         PhraseCase{"NounsAlone",
                                                    true,
                                                    false,
                                                    false,
                                                    kEmpty,
                                                    {kPira, kDoma},
                                                    {{1, 6, 3}, {0, 0, 0}, {0, 1, 1}},
                                                    "the house",
                                                    0},
                                         PhraseCase{"VerbsPrepositionsVerb",
                                                    false,
                                                    true,
                                                    true,
                                                    {kKalon, kPelu},
                                                    kEmpty,
                                                    {{1, 6, 6}, {0, 1, 0}, {0, 0, 0}},
                                                    "they see",
                                                    6},
                                         PhraseCase{"VerbsPrepositionsPreposition",
                                                    false,
                                                    true,
                                                    true,
                                                    {kKalon, kPelu},
                                                    kEmpty,
                                                    {{1, 6, 6}, {0, 1, 1}, {0, 0, 0}},
                                                    "in front of",
                                                    0},
                                         // Verbs alone draw the person a second time, from 0 to 6.
                                         PhraseCase{"VerbsAlonePerson",
                                                    false,
                                                    true,
                                                    false,
                                                    {kKalon},
                                                    kEmpty,
                                                    {{1, 6, 1}, {0, 0, 0}, {0, 0, 0}, {0, 6, 4}},
                                                    "we see",
                                                    4},
                                         PhraseCase{"VerbsAloneInfinitive",
                                                    false,
                                                    true,
                                                    false,
                                                    {kKalon},
                                                    kEmpty,
                                                    {{1, 6, 1}, {0, 0, 0}, {0, 0, 0}, {0, 6, 0}},
                                                    "to see",
                                                    0},
                                         PhraseCase{"VerbsAloneInfinitiveFirstMeaning",
                                                    false,
                                                    true,
                                                    false,
                                                    {kSkribon},
                                                    kEmpty,
                                                    {{1, 6, 1}, {0, 0, 0}, {0, 0, 0}, {0, 6, 0}},
                                                    "to write (by hand)",
                                                    0},
                                         PhraseCase{"VerbsAloneModalWord",
                                                    false,
                                                    true,
                                                    false,
                                                    {kMozon},
                                                    kEmpty,
                                                    {{1, 6, 1}, {0, 0, 0}, {0, 0, 0}, {0, 6, 0}},
                                                    "can",
                                                    0},
                                         PhraseCase{"PrepositionsAlone",
                                                    false,
                                                    false,
                                                    true,
                                                    {kPelu},
                                                    kEmpty,
                                                    {{1, 6, 2}, {0, 0, 0}, {0, 0, 0}},
                                                    "in front of",
                                                    0},
                                         PhraseCase{"Nothing",
                                                    false,
                                                    false,
                                                    false,
                                                    kEmpty,
                                                    kEmpty,
                                                    {{1, 6, 2}, {0, 0, 0}, {0, 0, 0}},
                                                    "",
                                                    0}),
                         [](const auto& row) { return std::string(row.param.name); });

// The noun line is still drawn and kept as the current noun, even though kMozon leaves it out of
// the phrase.
TEST_F(Questions, AnInfinitiveVerbDropsTheNounButKeepsItsLine) {
    drill.listVerbs = {kMozon};
    drill.listNouns = {kPira};
    random.script({{1, 6, 3}, {0, 0, 0}, {0, 0, 0}});
    drill.GetQuestion();
    EXPECT_EQ(view.text(Field::editQuestion), "he can");
    EXPECT_EQ(drill.strCurrentNoun, kPira);
}

// Both lists hold only the empty line, so each draw lands on it and the current verb and noun
// lines stay empty.
TEST_F(Questions, AllWordKindsOffKeepTheVerbLineOfTheLastReload) {
    switches(false, false, false);
    drill.listVerbs = kEmpty;
    drill.listNouns = kEmpty;
    drill.strCurrentVerb = "";
    random.script({{1, 6, 5}, {0, 0, 0}, {0, 0, 0}});
    drill.GetQuestion();
    EXPECT_EQ(view.text(Field::editQuestion), "");
    EXPECT_EQ(drill.strCurrentVerb, "");
    EXPECT_EQ(drill.strCurrentNoun, "");
}

// Each pass empties one list while the other holds a line. The question text set beforehand must
// survive both passes unchanged.
TEST_F(Questions, DrawsNothingFromAnEmptyList) {
    view.setText(Field::editQuestion, "he sees the tower");
    for (const bool nounsEmpty : {true, false}) {
        drill.listNouns = nounsEmpty ? WordList{} : WordList{kPira};
        drill.listVerbs = nounsEmpty ? WordList{kKalon} : WordList{};
        drill.GetQuestion();
        EXPECT_EQ(view.text(Field::editQuestion), "he sees the tower");
    }
    // The scripted source fails the test on any draw.
}

// Persons 1 to 6 give a pronoun with a trailing space. 0, 7 and -1 all give a single space.
// `currentPerson` takes the argument in every case, even when it is out of range.
TEST_F(Questions, PronounsSetThePerson) {
    const std::pair<std::int32_t, std::string_view> table[] = {
        {0, " "},     {1, "I "},  {2, "you (Sing.) "},
        {3, "he "},   {4, "we "}, {5, "you (Pl.) "},
        {6, "they "}, {7, " "},   {-1, " "}};
    for (const auto& [person, pronoun] : table) {
        EXPECT_EQ(drill.GetEnglishPronoun(person), pronoun) << person;
        EXPECT_EQ(drill.currentPerson, person);
    }
}

// All five verb indices are drawn before any noun index, and each list is rebuilt in draw order
// with repeats allowed. Verbs 1,0,1,1,0 give Pelu, Kalon, Pelu, Pelu, Kalon. Nouns 2,1,1,0,2 give
// Pira, Doma, Doma, Pira, Pira, because kPira sits at both index 0 and index 2.
TEST_F(Questions, SubsetDrawsVerbsFirstThenNounsInDrawOrder) {
    drill.listVerbs = {kKalon, kPelu};
    drill.listNouns = {kPira, kDoma, kPira};
    random.script({{0, 1, 1},
                   {0, 1, 0},
                   {0, 1, 1},
                   {0, 1, 1},
                   {0, 1, 0}, // verbs
                   {0, 2, 2},
                   {0, 2, 1},
                   {0, 2, 1},
                   {0, 2, 0},
                   {0, 2, 2}}); // nouns
    drill.PickRandomWords(5);
    EXPECT_EQ(drill.listVerbs, (WordList{kPelu, kKalon, kPelu, kPelu, kKalon}));
    EXPECT_EQ(drill.listNouns, (WordList{kPira, kDoma, kDoma, kPira, kPira}));
}

// Only the verbs are on: their single line is drawn twice (range 0 to 0), while the nouns list,
// which is off, keeps its one empty line.
TEST_F(Questions, SubsetLeavesSwitchedOffAndEmptyListsAlone) {
    switches(false, true, false);
    drill.listVerbs = {kKalon};
    drill.listNouns = kEmpty;
    random.script({{0, 0, 0}, {0, 0, 0}});
    drill.PickRandomWords(2);
    EXPECT_EQ(drill.listVerbs, (WordList{kKalon, kKalon}));
    EXPECT_EQ(drill.listNouns, kEmpty);

    switches(true, true, true);
    drill.listVerbs = {};
    drill.listNouns = {};
    drill.PickRandomWords(5); // any draw would fail the test
    EXPECT_TRUE(drill.listVerbs.empty());
    EXPECT_TRUE(drill.listNouns.empty());

    drill.listVerbs = {kKalon};
    drill.PickRandomWords(0);
    EXPECT_EQ(drill.listVerbs, (WordList{kKalon})) << "a count below 1 changes nothing";
}

// The subset keeps kPelu twice as the verbs and kPira twice as the nouns. The next question then
// draws from 0 to 1, the subset's size, not the original 0 to 2, and index 1 gives the
// preposition.
TEST_F(Questions, TheNextQuestionDrawsFromTheSubset) {
    drill.listVerbs = {kKalon, kPelu, kMozon};
    drill.listNouns = {kPira, kDoma};
    random.script({{0, 2, 1}, {0, 2, 1}, {0, 1, 0}, {0, 1, 0}});
    drill.PickRandomWords(2);
    random.script({{1, 6, 2}, {0, 1, 1}, {0, 1, 0}});
    drill.GetQuestion();
    EXPECT_EQ(view.text(Field::editQuestion), "in front of the tower");
}

} // namespace
} // namespace quendril
