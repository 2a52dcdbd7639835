// Letters as a reader sees them: which characters make one letter (a grapheme cluster), composed
// and decomposed spellings, alphabetical order, and the names of characters.
#include "platform/text.h"
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quendril {
namespace {

struct GraphemeCase {
    const char* name;
    std::string text;
    std::vector<std::string> letters; // the clusters beyond ASCII, in order

    friend std::ostream& operator<<(std::ostream& os, const GraphemeCase& c) {
        return os << c.name;
    }
};

class GraphemeTest : public testing::TestWithParam<GraphemeCase> {};

TEST_P(GraphemeTest, FindsEachLetterBeyondAscii) {
    std::vector<std::string> found;
    forEachNonAsciiGrapheme(GetParam().text,
                            [&](std::string_view cluster) { found.emplace_back(cluster); });
    EXPECT_EQ(found, GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Unicode, GraphemeTest,
    testing::Values(
        GraphemeCase{"AsciiOnly", "kalon\tkalo", {}},
        GraphemeCase{"OneBetweenAscii", "\u011Duat se", {"\u011D"}},
        GraphemeCase{"CyrillicWord", "\u0434\u043E\u043C", {"\u0434", "\u043E", "\u043C"}},
        // A combining mark belongs to the letter before it, ASCII or not.
        GraphemeCase{"MarkOnAscii", "lu\u0301ma", {"u\u0301"}},
        GraphemeCase{
            "MarkOnCyrillic", "\u0434\u043E\u0301\u043C", {"\u0434", "\u043E\u0301", "\u043C"}},
        GraphemeCase{"TwoMarks", "e\u0301\u0302x", {"e\u0301\u0302"}},
        GraphemeCase{"DecomposedHangul", "\u1100\u1161\u11A8", {"\u1100\u1161\u11A8"}},
        GraphemeCase{"Flag", "\U0001F1E9\U0001F1EA!", {"\U0001F1E9\U0001F1EA"}},
        GraphemeCase{"SpacingMark", "\u0915\u093F", {"\u0915\u093F"}},
        GraphemeCase{"CarriageReturnApart", "\r\u00E9", {"\u00E9"}}),
    testing::PrintToStringParamName());

TEST(Unicode, TellsWhichCharactersStandAloneBetweenAscii) {
    for (const char32_t alone : {U'\u00E7', U'\u0131', U'\u0451', U'\u0436', U'\u0915'})
        EXPECT_TRUE(standsAlone(alone)) << static_cast<unsigned>(alone);
    // A combining mark, a joiner, a spacing mark, a Hangul jamo, half a flag.
    for (const char32_t joins : {U'\u0301', U'\u200D', U'\u093F', U'\u1100', U'\U0001F1E9'})
        EXPECT_FALSE(standsAlone(joins)) << static_cast<unsigned>(joins);
}

TEST(Unicode, ShowsOnlyLettersThatCanBeSeen) {
    for (const char* seen : {"\u015F", "u\u0301", "\u0416", "\u0301"})
        EXPECT_TRUE(isVisibleGrapheme(seen)) << seen;
    // Nothing, a no-break space, a zero-width space, a control, what invalid bytes read as.
    for (const char* unseen : {"", "\u00A0", "\u200B", "\u0085", "\uFFFD"})
        EXPECT_FALSE(isVisibleGrapheme(unseen)) << unseen;
}

TEST(Unicode, ComposesWhatIsWrittenDecomposed) {
    const std::pair<const char*, const char*> table[] = {
        {"\u0438\u0306", "\u0439"},       // й
        {"\u0435\u0308", "\u0451"},       // ё
        {"s\u0327", "\u015F"},            // ş
        {"\u1100\u1161", "\uAC00"},       // 가
        {"\u043E\u0301", "\u043E\u0301"}, // no composed form: the mark stays
    };
    for (const auto& [written, composed] : table)
        EXPECT_EQ(normalizeNfc(written), composed) << written;
}

TEST(Unicode, SortsAlphabeticallyLowerCaseFirst) {
    std::vector<std::string> letters{"\u00FC", "\u015E", "\u00E7", "\u015F", "\u0451", "\u0430"};
    sortAlphabetically(letters);
    EXPECT_EQ(letters, (std::vector<std::string>{"\u00E7", "\u015F", "\u015E", "\u00FC", "\u0430",
                                                 "\u0451"}));
}

TEST(Unicode, NamesEachCharacter) {
    EXPECT_EQ(characterNames("\u015F"), "LATIN SMALL LETTER S WITH CEDILLA");
    EXPECT_EQ(characterNames("\u043E\u0301"), "CYRILLIC SMALL LETTER O + COMBINING ACUTE ACCENT");
    EXPECT_EQ(characterNames("\u0378"), "U+0378"); // not assigned: no name
}

} // namespace
} // namespace quendril
