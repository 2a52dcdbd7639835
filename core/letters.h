// The letters that answers need and an ordinary keyboard may lack, for a row of buttons that
// types them.
#pragma once

#include "core/wordlist.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quendril {

// Every visible letter (a grapheme cluster, in normalisation form C) that holds a character
// outside ASCII and stands in the answer side of the word lists: the six case forms of noun lines,
// the infinitive and the six person forms of verb lines, the preposition of preposition lines.
// Never blanks, control or format characters, or U+FFFD. In alphabetical order, lower case first.
[[nodiscard]] std::vector<std::string> lettersToOffer(const WordList& nouns, const WordList& verbs,
                                                      std::string_view tab);

// The same, gathered line by line as a load reads the lines (each gatherer on one thread).
class LetterGatherer final {
public:
    // A line of nouns.txt, or of verbs.txt (a verb or a preposition), with its field separator.
    void addNounLine(std::string_view line, std::string_view tab);
    void addVerbLine(std::string_view line, std::string_view tab);
    // The letters of every line given here and to `other`, as lettersToOffer orders them.
    [[nodiscard]] std::vector<std::string> letters(const LetterGatherer& other) const;

private:
    void addAnswer(std::string_view answer);
    // Adds the clusters of one field (text between tabs) by the grapheme rules.
    void addField(std::string_view field);
    void add(std::string_view cluster);
    // Whether the character joins the one before it (a combining mark), asked once per character.
    [[nodiscard]] bool isMark(char32_t c);

    // A set of code points, a bit each, made when first written to.
    class CodePoints {
    public:
        [[nodiscard]] bool contains(char32_t c) const {
            return !m_bits.empty() && (m_bits[c / 64] >> (c % 64) & 1) != 0;
        }
        void insert(char32_t c) {
            if (m_bits.empty())
                m_bits.resize(0x110000 / 64);
            m_bits[c / 64] |= std::uint64_t{1} << (c % 64);
        }

    private:
        std::vector<std::uint64_t> m_bits;
    };

    // Lets the set of clusters be asked with a string_view, without making a string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const;
    };

    // The clusters found, each once, as they stand in the lines (not yet normalised): those of
    // one character by a bit per code point, longer ones in a set.
    CodePoints m_singles;
    CodePoints m_alone; // found, and a cluster of its own wherever it stands among its like
    std::bitset<0x800> m_aloneBelow800; // the same, of two bytes in UTF-8: most letters
    CodePoints m_marks;
    CodePoints m_notMarks;
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_longer;
    std::vector<std::string> m_found;
};

} // namespace quendril
