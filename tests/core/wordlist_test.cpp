// Word lists: order and content of every kind of line, and copies that stay as they were taken.
#include "core/wordlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendril {
namespace {

TEST(WordList, KeepsEveryLineInOrderAcrossBlocks) {
    // Lengths that fill blocks unevenly, an empty line, and lines long enough for blocks of
    // their own, between short ones.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 40'000; ++i)
        expected.push_back(std::string(i % 97, static_cast<char>('a' + i % 26)));
    expected.insert(expected.begin() + 5, std::string(300'000, 'x'));
    expected.insert(expected.begin() + 7, std::string(3'000'000, 'y'));
    expected.insert(expected.begin() + 8, std::string());

    WordList list;
    for (const std::string& line : expected)
        list.push_back(line);

    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list[i], expected[i]) << "line " << i;
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);
}

TEST(WordList, ACopyStaysAsItWasTaken) {
    WordList original{"pira", "doma"};
    const WordList snapshot = original;
    original.push_back("libr");
    EXPECT_EQ(snapshot, (WordList{"pira", "doma"}));
    EXPECT_EQ(original, (WordList{"pira", "doma", "libr"}));

    WordList copy = original;
    copy.clear();
    copy.push_back("");
    EXPECT_EQ(original.size(), 3u);
    EXPECT_EQ(copy, WordList{""});
    EXPECT_NE(copy, WordList{});
}

TEST(WordList, BuildsRepeatedLines) {
    EXPECT_EQ(WordList(3, "pira"), (WordList{"pira", "pira", "pira"}));
    EXPECT_TRUE(WordList(0, "pira").empty());
    EXPECT_TRUE(WordList{}.empty());
    EXPECT_EQ(WordList{}.begin(), WordList{}.end());
}

} // namespace
} // namespace quendril
