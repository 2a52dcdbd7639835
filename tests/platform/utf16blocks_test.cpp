// Blocks of eight units below U+0800 written as UTF-8, both ways, against one unit at a time.
#include "platform/text.h"
#include "platform/utf16blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quendril {
namespace {

// The UTF-8 of the first `run` units, one at a time.
std::string expected(const char16_t units[8], int run) {
    std::string text;
    char bytes[4];
    for (int i = 0; i < run; ++i)
        text.append(bytes, encodeUtf8(bytes, units[i]));
    return text;
}

TEST(Utf16Blocks, WriteEveryRunOfEveryMixOfOneAndTwoByteUnits) {
    // Units at the edges of the ranges, and letters between.
    const char16_t choices[] = {u'\0',     u'\t',     u'a',      u'\x7F',   u'\x80',  u'\u00E7',
                                u'\u0131', u'\u0416', u'\u0451', u'\u05D0', u'\u07FF'};
    std::mt19937 random(20261213);
    const bool shuffles = canShuffleBytes();
    for (int trial = 0; trial < 20'000; ++trial) {
        char16_t units[8];
        for (char16_t& unit : units)
            unit = choices[random() % std::size(choices)];
        const int run = static_cast<int>(random() % 9);
        const std::string want = expected(units, run);
        char portable[16];
        ASSERT_EQ(encodePortably(units, run, portable), want.size()) << "trial " << trial;
        ASSERT_EQ(std::string(portable, want.size()), want) << "trial " << trial;
        if (shuffles) {
            char shuffled[16];
            ASSERT_EQ(encodeShuffled(units, run, shuffled), want.size()) << "trial " << trial;
            ASSERT_EQ(std::string(shuffled, want.size()), want) << "trial " << trial;
        }
    }
}

} // namespace
} // namespace quendril
