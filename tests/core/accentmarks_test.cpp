// Accent marks: a wrong answer that is right but for its combining marks is named so, the marks
// ticked may be left out of a right answer, and a vocabulary's answer fields are counted for the
// marks they use.
#include "core/accentmarks.h"
#include "core/drill.h"
#include "platform/text.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

using Field = ExerciseView::Field;
using test::MemoryView;
using test::SeededRandom;
using test::TempFolder;

// These are Unicode combining marks: U+0301 acute, U+0304 macron, U+0306 breve, U+030C caron and
// U+0328 ogonek. The rows tick them as marks that may be left out of an answer.
constexpr char32_t kAcute = 0x301;
constexpr char32_t kMacron = 0x304;
constexpr char32_t kBreve = 0x306;
constexpr char32_t kCaron = 0x30C;
constexpr char32_t kOgonek = 0x328;

// Each row gives the nominative asked, the text typed, the marks ticked, and the verdict and hint
// expected; an empty hint means none is given.
struct JudgingCase {
    const char* name;
    const char* expected; // a noun's nominative, asked alone
    const char* typed;
    std::vector<char32_t> leftOut;
    bool right;
    const char* hint;
    // Left at x2, the genitive matches nothing typed. Two rows set it to rosa, so that a typed
    // rosa is truly another case of the noun.
    const char* genitive = "x2"; // another form of the same noun
};

class AccentMarkJudgingTest : public testing::TestWithParam<JudgingCase> {};

// The drill with nouns alone on a vocabulary of one noun: its nominative is asked every time.
TEST_P(AccentMarkJudgingTest, GivesTheVerdictAndTheHint) {
    const JudgingCase& row = GetParam();
    TempFolder folder;
    // One noun line is written: six forms and the English. Only the nominative and the genitive
    // change from row to row.
    folder.write("nouns.txt",
                 std::string(row.expected) + "\t" + row.genitive + "\tx3\tx4\tx5\tx6\tthe thing\n");
    folder.write("verbs.txt", "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)\n");
    MemoryView view;
    // Unticking verbs and prepositions is what leaves nouns alone, although a verb file is still
    // written beside the nouns.
    view.check(ExerciseView::Box::chkVerbs, false);
    view.check(ExerciseView::Box::chkPrepositions, false);
    SeededRandom random;
    Drill drill(view, random, folder.path());
    drill.setLeftOutMarks(row.leftOut);
    // Init and ReloadVocabFiles report failure with a true result, so ASSERT_FALSE stops the row
    // on any error in setting up.
    ASSERT_FALSE(drill.Init());
    drill.CheckConfiguration();
    ASSERT_FALSE(drill.ReloadVocabFiles());
    drill.GetQuestion();
    // The expected answer keeps the row's nominative byte for byte; for example, rosa with a
    // combining macron stays decomposed. So the equality of café and cafe with a combining acute
    // comes from the judging, not from loading.
    ASSERT_EQ(drill.exercise().expectedAnswer(), row.expected);
    view.setText(Field::editAnswer, row.typed);
    drill.NextQuestion();
    EXPECT_EQ(view.text(Field::editResult), row.right ? "Last answer was correct." : "Wrong!");
    EXPECT_EQ(drill.hint(), row.hint);
    // An answer is right with a ticked mark left out. It still scores as correct, and only its
    // hint says to mind the marks.
    EXPECT_EQ(drill.score().correct, row.right ? 1 : 0);
}

// The rows trace the judging. Precomposed and decomposed spellings are equal, and a mark left out
// is forgiven only when ticked. A mark typed on the wrong letter, or where the answer has none, is
// wrong even when ticked. Й and ё decompose to и and е with a breve or a diaeresis, so the acute
// alone excuses neither. Of two marks on one letter, only the ticked ones may go. A wrong letter,
// or a form of another case, is named instead of the marks.
INSTANTIATE_TEST_SUITE_P(
    Table, AccentMarkJudgingTest,
    testing::Values(
        JudgingCase{"DecomposedTypedForPrecomposed", "café", "cafe\u0301", {}, true, ""},
        JudgingCase{"PrecomposedTypedForDecomposed", "rosa\u0304", "rosā", {}, true, ""},
        JudgingCase{"StressLeftOutNotTicked",
                    "во\u0301ду",
                    "воду",
                    {},
                    false,
                    "Right but for the accent marks in 'воду'."},
        JudgingCase{
            "StressLeftOutTicked", "во\u0301ду", "воду", {kAcute}, true, "Mind the accent marks."},
        JudgingCase{"StressOnAnotherLetterTicked",
                    "во\u0301ду",
                    "воду\u0301",
                    {kAcute},
                    false,
                    "Right but for the accent marks in 'воду\u0301'."},
        JudgingCase{"StressWhereNoneIsTicked",
                    "voda",
                    "vóda",
                    {kAcute},
                    false,
                    "Right but for the accent marks in 'vóda'."},
        JudgingCase{"BreveOfShortINotTicked",
                    "чай",
                    "чаи",
                    {kAcute},
                    false,
                    "Right but for the accent marks in 'чаи'."},
        JudgingCase{"BreveOfShortITicked", "чай", "чаи", {kBreve}, true, "Mind the accent marks."},
        JudgingCase{"DiaeresisOfYoNotTicked",
                    "ёлка",
                    "елка",
                    {kAcute, kBreve},
                    false,
                    "Right but for the accent marks in 'елка'."},
        JudgingCase{
            "CaronNotTicked", "čaj", "caj", {}, false, "Right but for the accent marks in 'caj'."},
        JudgingCase{"CaronTicked", "čaj", "caj", {kCaron}, true, "Mind the accent marks."},
        JudgingCase{"OgonekTicked", "mąka", "maka", {kOgonek}, true, "Mind the accent marks."},
        JudgingCase{"GreekTonosNotTicked",
                    "λόγος",
                    "λογος",
                    {},
                    false,
                    "Right but for the accent marks in 'λογος'."},
        JudgingCase{"GreekTonosTicked", "λόγος", "λογος", {kAcute}, true, "Mind the accent marks."},
        JudgingCase{"TwoMarksOnALetterTheTickedOneLeftOut",
                    "r\u1E53sa",
                    "rōsa",
                    {kAcute},
                    true,
                    "Mind the accent marks."},
        JudgingCase{"TwoMarksOnALetterTheOtherLeftOut",
                    "r\u1E53sa",
                    "rósa",
                    {kAcute},
                    false,
                    "Right but for the accent marks in 'rósa'."},
        JudgingCase{"TwoMarksOnALetterBothTicked",
                    "r\u1E53sa",
                    "rosa",
                    {kAcute, kMacron},
                    true,
                    "Mind the accent marks."},
        JudgingCase{"ALetterWrongTooTicked",
                    "во\u0301ду",
                    "вода",
                    {kAcute},
                    false,
                    "That is not a form of this noun."},
        // Without its macron, the form is another case of the word: a confusion of cases.
        JudgingCase{"AnotherFormOfTheWordTicked",
                    "rosā",
                    "rosa",
                    {kMacron},
                    false,
                    "That is the genitive; a noun alone is asked in the nominative.",
                    "rosa"},
        JudgingCase{"AnotherFormOfTheWordNotTicked",
                    "rosā",
                    "rosa",
                    {},
                    false,
                    "That is the genitive; a noun alone is asked in the nominative.",
                    "rosa"}),
    [](const auto& row) { return std::string(row.param.name); });

// The typed text comes first and the expected one second. The result names the typed words that
// differ only in their marks. One word wrong in its letters, as вода for во́ду, empties the whole
// result, and so does an exact match.
TEST(AccentMarks, WordsWrongOnlyInMarksNameTheTypedWords) {
    EXPECT_EQ(wordsWrongOnlyInMarks("видит воду", "ви\u0301дит во\u0301ду"),
              (std::vector<std::string>{"видит", "воду"}));
    EXPECT_EQ(wordsWrongOnlyInMarks("ви\u0301дит воду", "ви\u0301дит во\u0301ду"),
              std::vector<std::string>{"воду"});
    EXPECT_TRUE(wordsWrongOnlyInMarks("видит вода", "ви\u0301дит во\u0301ду").empty());
    EXPECT_TRUE(wordsWrongOnlyInMarks("во\u0301ду", "во\u0301ду").empty());
}

TEST(AccentMarks, AreCountedInTheAnswerFieldsWithTheLettersTheyMake) {
    const WordList nouns{"вода\u0301\tводы\u0301\tводе\u0301\tво\u0301ду\tводо\u0301й\tводе\u0301"
                         "\tthe water",
                         "чай\tчая\tчаю\tчай\tчаем\tчае\tthe tea (ё in the English: no answer)"};
    const WordList verbs{"ви\u0301деть\tви\u0301жу\tви\u0301дишь\tви\u0301дит\tви\u0301дим"
                         "\tви\u0301дите\tви\u0301дят\t4\tsee(s)",
                         "čez\t4\tthrough"};
    // Only answer fields are read: the second noun's English holds a ё, yet adds nothing to the
    // counts.
    const std::vector<MarkUse> marks = marksUsed(verbs, nouns, "\t");
    // There are three marks, in the order acute, breve, caron.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].mark, kAcute);
    EXPECT_EQ(marks[0].forms, 13); // six nouns, seven verb forms
    EXPECT_EQ(marks[0].example, "вода\u0301");
    EXPECT_TRUE(marks[0].letters.empty()) << "no Cyrillic letter has the acute of its own";
    EXPECT_EQ(marks[1].mark, kBreve);
    EXPECT_EQ(marks[1].forms, 3); // водо\u0301й, and чай twice
    // A precomposed й is found as и with a breve, so it counts for the breve and is listed as a
    // letter that mark makes.
    EXPECT_EQ(marks[1].letters, std::vector<std::string>{"й"});
    EXPECT_EQ(marks[2].mark, kCaron);
    // The preposition-like line čez gives the caron, with č listed as the letter it makes.
    EXPECT_EQ(marks[2].letters, std::vector<std::string>{"č"});
    // Lines with no marks in any field, and an empty noun list, give an empty result.
    EXPECT_TRUE(marksUsed(WordList{"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee"},
                          WordList{}, "\t")
                    .empty());
}

} // namespace
} // namespace quendril
