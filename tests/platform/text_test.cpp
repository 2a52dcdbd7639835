// The text functions: character positions over UTF-8, fields, replacing, trimming, numbers and
// comparison.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quendril {
namespace {

// "ŝ" and "é" take two bytes, "𝄞" four: positions must count characters, not bytes.
constexpr std::string_view kMixed = "aŝé𝄞b";

TEST(Text, LengthCountsCharacters) {
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("kalon"), 5);
    // Five characters, though the bytes number 1 + 2 + 2 + 4 + 1 = 10.
    EXPECT_EQ(Len(kMixed), 5);
}

TEST(Text, ExtractsByCharacterPosition) {
    // Counts are characters, so Left by 3 ends after "é" at byte 5 and never splits a sequence; a
    // count past the end gives the whole text, and 0 gives none.
    EXPECT_EQ(Left(kMixed, 3), "aŝé");
    EXPECT_EQ(Left(kMixed, 0), "");
    EXPECT_EQ(Left(kMixed, 99), kMixed);
    EXPECT_EQ(Right(kMixed, 2), "𝄞b");
    EXPECT_EQ(Right(kMixed, 99), kMixed);
    EXPECT_EQ(Right(kMixed, 0), "");
    // Mid counts from 1: a start of 2 begins at "ŝ", a start of 5 with length 10 clips to the one
    // remaining character, and a start past the end gives empty text.
    EXPECT_EQ(Mid(kMixed, 2, 2), "ŝé");
    EXPECT_EQ(Mid(kMixed, 4), "𝄞b");
    EXPECT_EQ(Mid(kMixed, 5, 10), "b");
    EXPECT_EQ(Mid(kMixed, 6, 1), "");
    EXPECT_EQ(Mid(kMixed, 0, 1), "a");
    EXPECT_EQ(Mid(kMixed, 2, 0), "");
}

TEST(Text, FindsByCharacterPosition) {
    // Results are character positions from 1, with 0 for not found: "é𝄞" starts at character 3
    // though at byte 4, and an empty search text also gives 0.
    EXPECT_EQ(InStr(kMixed, "b"), 5);
    EXPECT_EQ(InStr(kMixed, "é𝄞"), 3);
    EXPECT_EQ(InStr(kMixed, "x"), 0);
    EXPECT_EQ(InStr(kMixed, ""), 0);
    EXPECT_EQ(InStr("a/b/c", "/"), 2);
    // With a start position, searching begins at that character: from 3 in "a/b/c" the slash at 4
    // is found; from 5, or far past the end, nothing is.
    EXPECT_EQ(InStr(3, "a/b/c", "/"), 4);
    EXPECT_EQ(InStr(5, "a/b/c", "/"), 0);
    EXPECT_EQ(InStr(99, "a/b/c", "/"), 0);
    EXPECT_EQ(InStr("See", "s"), 0) << "finding is case-sensitive";
}

struct FieldCase {
    std::string_view text;
    std::int64_t n;
    std::string_view field;

    friend std::ostream& operator<<(std::ostream& os, const FieldCase& c) {
        return os << '"' << c.text << "\" field " << c.n;
    }
};

class NthFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(NthFieldTest, PicksFieldOrEmpty) {
    const FieldCase& c = GetParam();
    // Fields are split on tabs and numbered from 1; a number of 0, below 0 or past the last field
    // gives empty text, and two tabs together hold an empty field.
    EXPECT_EQ(NthField(c.text, "\t", c.n), c.field);
}

INSTANTIATE_TEST_SUITE_P(Text, NthFieldTest,
                         testing::Values(FieldCase{"pelu\t5\tin front of", 1, "pelu"},
                                         FieldCase{"pelu\t5\tin front of", 3, "in front of"},
                                         FieldCase{"pelu\t5\tin front of", 4, ""},
                                         FieldCase{"pelu\t5\tin front of", 0, ""},
                                         FieldCase{"pelu\t5\tin front of", -1, ""},
                                         FieldCase{"a\t\tc", 2, ""}, FieldCase{"a\t\tc", 3, "c"},
                                         FieldCase{"\ta", 1, ""},
                                         FieldCase{"no tabs", 1, "no tabs"}, FieldCase{"", 1, ""}));

TEST(Text, ReplacesFirstOrEveryOccurrence) {
    // Only the first occurrence changes; text without the search text comes back as it was.
    EXPECT_EQ(Replace("3 and 3", "3", "(Dative)"), "(Dative) and 3");
    EXPECT_EQ(Replace("none", "3", "x"), "none");
    EXPECT_EQ(ReplaceAll("a\tb\t\tc", "\t", " - "), "a - b -  - c");
    // Left to right without rescanning what was put in.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("a", "a", "aa"), "aa");
    EXPECT_EQ(ReplaceAll("go(es)", "", "x"), "go(es)");
    EXPECT_EQ(ReplaceAll("See see", "see", "x"), "See x") << "replacing is case-sensitive";
}

TEST(Text, TrimRemovesSpacesOnly) {
    // Only the space character is trimmed, and only at the ends: a tab stops the trimming, so " \t
    // x \t " loses just its outer spaces.
    EXPECT_EQ(Trim("  kalat piram  "), "kalat piram");
    EXPECT_EQ(Trim("     "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\tfield\t"), "\tfield\t");
    EXPECT_EQ(Trim(" \t x \t "), "\t x \t");
    EXPECT_EQ(Trim("a  b"), "a  b");
}

struct ValCase {
    std::string_view text;
    double value;

    friend std::ostream& operator<<(std::ostream& os, const ValCase& c) {
        return os << '"' << c.text << '"';
    }
};

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(Val(GetParam().text), GetParam().value) << "Val(\"" << GetParam().text << "\")";
}

// Rows show spaces but not tabs skipped before the number, a sign, fraction and exponent read,
// anything after the number ignored, and 0 for no number, for "nan" and "inf", and for an exponent
// so small it underflows.
INSTANTIATE_TEST_SUITE_P(
    Text, ValTest,
    testing::Values(ValCase{"4", 4}, ValCase{"0", 0}, ValCase{"4x", 4}, ValCase{" 4", 4},
                    ValCase{"-1", -1}, ValCase{"+5", 5}, ValCase{"2.5", 2.5}, ValCase{".5", 0.5},
                    ValCase{"1e3", 1000}, ValCase{"99999999999", 99999999999.0}, ValCase{"x4", 0},
                    ValCase{"", 0}, ValCase{"-", 0}, ValCase{"nan", 0}, ValCase{"inf", 0},
                    ValCase{"\t4", 0}, ValCase{"1e-999", 0}));

TEST(Text, ValOfAHugeNumberIsInfinite) {
    // An exponent too large gives an infinity of the number's sign, not the 0 that the
    // underflowing "1e-999" row gives.
    EXPECT_TRUE(std::isinf(Val("1e999")));
    EXPECT_LT(Val("-1e999"), 0);
}

TEST(Text, CodePointsAndCharacters) {
    // Asc gives the first character's code point: a leading byte order mark counts as that
    // character rather than being skipped, an invalid first byte gives U+FFFD, and empty text 0.
    EXPECT_EQ(Asc("\t"), 9u);
    EXPECT_EQ(Asc("ŝalon"), 0x15Du);
    EXPECT_EQ(Asc("𝄞"), 0x1D11Eu);
    EXPECT_EQ(Asc("\xEF\xBB\xBFx"), 0xFEFFu);
    EXPECT_EQ(Asc(""), 0u);
    EXPECT_EQ(Asc("\xFF"), 0xFFFDu);
    EXPECT_EQ(Chr(9), "\t");
    EXPECT_EQ(Chr(0x15D), "ŝ");
    EXPECT_EQ(Chr(0x1D11E), "𝄞");
    // Chr encodes a code point as UTF-8; a surrogate or a value one past U+10FFFF gives the three
    // bytes of U+FFFD instead.
    EXPECT_EQ(Chr(0xD800), "\xEF\xBF\xBD") << "a surrogate is no character";
    EXPECT_EQ(Chr(0x110000), "\xEF\xBF\xBD");
}

struct EqualityCase {
    std::string_view a;
    std::string_view b;
    bool equal;

    friend std::ostream& operator<<(std::ostream& os, const EqualityCase& c) {
        return os << '"' << c.a << "\" vs \"" << c.b << '"';
    }
};

class TextEqualsTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(TextEqualsTest, ComparesExactlyUpToComposition) {
    const EqualityCase& c = GetParam();
    // Each row is checked both ways round, so a comparison that held in one order only would fail.
    EXPECT_EQ(textEquals(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
    EXPECT_EQ(textEquals(c.b, c.a), c.equal) << "comparison is symmetric";
}

// Case, a trailing space and a doubled space all make texts differ; a precomposed letter equals
// its base letter followed by the combining mark.
INSTANTIATE_TEST_SUITE_P(Text, TextEqualsTest,
                         testing::Values(EqualityCase{"kalat piram", "kalat piram", true},
                                         EqualityCase{"", "", true},
                                         EqualityCase{"Kalat piram", "kalat piram", false},
                                         EqualityCase{"kalat piram ", "kalat piram", false},
                                         EqualityCase{"kalat  piram", "kalat piram", false},
                                         // precomposed against base letter with combining mark
                                         EqualityCase{"l\u00FAma", "lu\u0301ma", true},
                                         EqualityCase{"\u015Dalon", "s\u0302alon", true},
                                         EqualityCase{"l\u00FAma", "luma", false},
                                         EqualityCase{"\u00C9", "\u00E9", false}));

TEST(Text, NormalisesToComposedForm) {
    // Decomposed input is composed; the third check keeps a NUL in the middle, so the text is not
    // cut short at it.
    EXPECT_EQ(normalizeNfc("lu\u0301ma"), "l\u00FAma");
    EXPECT_EQ(normalizeNfc("plain"), "plain");
    EXPECT_EQ(normalizeNfc(std::string_view("a\0b", 3)), std::string_view("a\0b", 3));
}

// Counting a byte sixteen at a time must agree with counting one by one, at every length and
// past the point where the counters are added up.
TEST(TextFunctions, CountByteCountsEveryMatch) {
    // Lengths below, at and past 16 test a partial and a whole block; 4080 is 255 blocks of 16,
    // and 4096 and 10000 go past it.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 4080u, 4096u, 10000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(i % 3 == 0 ? '\t' : static_cast<char>('a' + i % 26));
        // Every index divisible by 3 holds a tab, so length n has (n + 2) / 3 of them: for 17,
        // indices 0, 3, …, 15 give 6. The letters never include a tab or newline.
        EXPECT_EQ(countByte(text, '\t'), (length + 2) / 3) << length;
        EXPECT_EQ(countByte(text, '\n'), 0u) << length;
    }
    // Input that is all matches, and the byte 0xFF, negative as a signed char, are counted in
    // full.
    EXPECT_EQ(countByte(std::string(5000, '\t'), '\t'), 5000u);
    EXPECT_EQ(countByte("\xFF\xFF-\xFF", '\xFF'), 3u);
}

} // namespace
} // namespace quendril
