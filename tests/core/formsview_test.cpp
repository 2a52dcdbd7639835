// What Show Forms shows after a miss: the forms asked hidden until the question is decided, the
// forms written marked, words of other lines named; a malformed line shows what it has.
#include "core/exercise.h"
#include "core/formsview.h"
#include "core/wordlist.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

const WordList kVerbs{"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)",
                      "pelu\t5\tin front of"};
const WordList kNouns{"pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower",
                      "doma\tdomas\tdoman\tdomam\tdomad\tdomae\tthe house"};

// A table's cells as "label=form[asked][wrote]".
std::vector<std::string> cells(const FormTable& table) {
    std::vector<std::string> result;
    for (const FormCell& cell : table.cells)
        result.push_back(cell.label + "=" + cell.form + (cell.asked ? "[asked]" : "") +
                         (cell.written ? "[wrote]" : ""));
    return result;
}

TEST(ShownForms, NothingBeforeAWrongAnswer) {
    const Exercise asked{kVerbs[0], kNouns[0], 3, false, "\t"};
    EXPECT_TRUE(shownForms(asked, "", false, nullptr).empty());
}

TEST(ShownForms, HideTheFormsAskedUntilDecidedAndMarkTheOnesWritten) {
    const Exercise asked{kVerbs[0], kNouns[0], 3, false, "\t"};
    const ShownForms before = shownForms(asked, "kalont piran", false, nullptr);
    ASSERT_EQ(before.tables.size(), 2u);
    EXPECT_EQ(before.tables[0].title, "see(s)");
    EXPECT_EQ(before.tables[0].governs, "governs the accusative");
    EXPECT_EQ(
        cells(before.tables[0]),
        (std::vector<std::string>{"Infinitive=kalon", "I=kalo", "you (Sing.)=kalas", "he=[asked]",
                                  "we=kalome", "you (Pl.)=kalete", "they=kalont[wrote]"}));
    EXPECT_EQ(cells(before.tables[1]),
              (std::vector<std::string>{"Nominative=pira", "Genitive=piras", "Dative=piran[wrote]",
                                        "Accusative=[asked]", "Ablative=pirad", "Locative=pirae"}));
    const ShownForms after = shownForms(asked, "kalont piran", true, nullptr);
    EXPECT_EQ(cells(after.tables[1])[3], "Accusative=piram[asked]");
}

TEST(ShownForms, HideAPrepositionAskedUntilDecided) {
    const Exercise asked{kVerbs[1], kNouns[1], 0, false, "\t"};
    const ShownForms before = shownForms(asked, "pelu domam", false, nullptr);
    ASSERT_EQ(before.tables.size(), 2u);
    EXPECT_EQ(before.tables[0].title, "in front of");
    EXPECT_EQ(before.tables[0].governs, "governs the ablative");
    EXPECT_EQ(cells(before.tables[0]), std::vector<std::string>{"Preposition=[asked][wrote]"});
    EXPECT_EQ(shownForms(asked, "pelu domam", true, nullptr).tables[0].title,
              "pelu \u2014 in front of");
}

TEST(ShownForms, NameTheWordsOfOtherLinesThroughAnIndexMadeWhenNeeded) {
    FormIndex index(kVerbs, kNouns, "\t");
    const Exercise asked{kVerbs[0], kNouns[0], 1, false, "\t"};
    EXPECT_TRUE(shownForms(asked, "kalo piran", false, &index).notes.empty());
    EXPECT_FALSE(index.built()) << "every word written was a form of the question's lines";
    const ShownForms shown = shownForms(asked, "kalo domam pelu", false, &index);
    EXPECT_TRUE(index.built());
    EXPECT_EQ(shown.notes, (std::vector<std::string>{"'domam' is the accusative of 'the house'.",
                                                     "'pelu' is the preposition 'in front of'."}));
}

TEST(ShownForms, AMalformedLineShowsWhatItHas) {
    const WordList shortNouns{"pira\tpiras\tthe tower"};
    const WordList shortVerbs{"kalon\tkalo\t4"};
    FormIndex index(shortVerbs, shortNouns, "\t");
    const Exercise asked{shortVerbs[0], shortNouns[0], 3, false, "\t"};
    const ShownForms shown = shownForms(asked, "kalo pira zzz", false, &index);
    // The verb's three fields read as a preposition's whose case is no number: nothing of it is
    // asked, and its one form shows; the noun's accusative is missing, so no noun is shown.
    ASSERT_EQ(shown.tables.size(), 1u);
    EXPECT_EQ(cells(shown.tables[0]), std::vector<std::string>{"Preposition=kalon"});
    EXPECT_TRUE(shown.notes.empty());
}

} // namespace
} // namespace quendril
