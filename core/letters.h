// The letters that answers need and an ordinary keyboard may lack, for a row of buttons that
// types them.
#pragma once

#include "core/wordlist.h"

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
    void add(std::string_view cluster);

    // Lets the set of clusters be asked with a string_view, without making a string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const;
    };

    // The clusters found, each once, as they stand in the lines (not yet normalised): those of
    // one character by a bit per code point, longer ones in a set.
    std::vector<std::uint64_t> m_singles;
    std::vector<std::uint64_t> m_alone; // found, and a cluster of its own between ASCII
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_longer;
    std::vector<std::string> m_found;
};

} // namespace quendril
