// Gathering the letters beyond ASCII from the answer fields of the word lists.
#include "core/letters.h"

#include "core/drill.h"
#include "platform/text.h"
#include "platform/unicode.h"

#include <algorithm>
#include <unordered_set>

namespace quendril {

namespace {

// The part of a line that holds its first `fields` fields, but never its last `others` fields
// (the case number and the English text).
std::string_view answerFields(std::string_view line, char tab, std::size_t fields,
                              std::size_t others) {
    const std::size_t count =
        static_cast<std::size_t>(std::count(line.begin(), line.end(), tab)) + 1;
    const std::size_t kept = std::min(fields, count > others ? count - others : 0);
    std::size_t end = 0;
    for (std::size_t i = 0; i < kept; ++i)
        end = line.find(tab, i == 0 ? 0 : end + 1);
    return kept == 0 ? std::string_view() : line.substr(0, end);
}

// Lets the set of clusters be asked with a string_view, without making a string first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

} // namespace

std::vector<std::string> lettersToOffer(const WordList& nouns, const WordList& verbs,
                                        std::string_view tab) {
    // The same few letters come again and again: each is normalised once.
    std::unordered_set<std::string, TextHash, std::equal_to<>> seen;
    std::unordered_set<std::string> found;
    const char separator = tab.size() == 1 ? tab.front() : '\t';
    const auto gather = [&](std::string_view text) {
        forEachNonAsciiGrapheme(text, [&](std::string_view grapheme) {
            if (seen.find(grapheme) == seen.end()) {
                seen.emplace(grapheme);
                found.insert(normalizeNfc(grapheme));
            }
        });
    };
    for (const std::string_view line : nouns)
        gather(answerFields(line, separator, 6, 1));
    for (const std::string_view line : verbs) {
        const bool preposition = Drill::CountSymbols(tab, line) == 2;
        gather(answerFields(line, separator, preposition ? 1 : 7, 2));
    }
    std::vector<std::string> letters;
    for (const std::string& grapheme : found) {
        // Normalised, a cluster may be ASCII after all; it needs no button then.
        const bool beyondAscii = std::any_of(grapheme.begin(), grapheme.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        if (beyondAscii && isVisibleGrapheme(grapheme))
            letters.push_back(grapheme);
    }
    sortAlphabetically(letters);
    return letters;
}

} // namespace quendril
