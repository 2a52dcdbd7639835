// Gathering the letters beyond ASCII from the answer fields of the word lists.
#include "core/letters.h"

#include "core/vocabularyfile.h"
#include "platform/text.h"
#include "platform/unicode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quendril {

namespace {

// The field separator as one byte: the tab, which is all the drill uses.
char separatorOf(std::string_view tab) {
    return tab.size() == 1 ? tab.front() : '\t';
}

// The position of the first byte beyond ASCII at or after `at`, or the text's size.
std::size_t nextBeyondAscii(std::string_view text, std::size_t at) {
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) { // sixteen bytes at a time
        const auto high = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at))));
        if (high != 0)
            return at + static_cast<std::size_t>(std::countr_zero(high));
    }
#endif
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

// The code point of a cluster of one well-formed UTF-8 character beyond ASCII. Decoded here, not
// with Asc: this runs for every letter beyond ASCII of a load, and Asc's library call made the
// gathering 40% slower.
std::optional<char32_t> singleCharacter(std::string_view cluster) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(cluster[i]);
    };
    const std::size_t length = byte(0) >= 0xF0 ? 4 : byte(0) >= 0xE0 ? 3 : 2;
    if (byte(0) < 0xC2 || byte(0) > 0xF4 || cluster.size() != length)
        return std::nullopt;
    char32_t c = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        c = c << 6 | (byte(i) & 0x3F);
    }
    if (c < 0x80 || c >= 0x110000)
        return std::nullopt; // not a character: the slower way copes
    return c;
}

} // namespace

std::size_t LetterGatherer::TextHash::operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
}

void LetterGatherer::addNounLine(std::string_view line, std::string_view tab) {
    const char separator = separatorOf(tab);
    addAnswer(answerFields(line, kNounLine, countByte(line, separator) + 1, separator));
}

void LetterGatherer::addVerbLine(std::string_view line, std::string_view tab) {
    const char separator = separatorOf(tab);
    const std::size_t fields = countByte(line, separator) + 1;
    addAnswer(answerFields(line, layoutOf(verbFileLineKind(fields)), fields, separator));
}

void LetterGatherer::addAnswer(std::string_view answer) {
    // Most answers hold only letters met before, each one character between ASCII neighbours:
    // those are passed over without the grapheme rules.
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(answer[i]);
    };
    for (std::size_t at = nextBeyondAscii(answer, 0); at < answer.size();
         at = nextBeyondAscii(answer, at)) {
        const std::size_t length = byte(at) >= 0xF0 ? 4 : byte(at) >= 0xE0 ? 3 : 2;
        const std::size_t after = at + length;
        const bool between =
            (at == 0 || byte(at - 1) < 0x80) &&
            (after == answer.size() || (after < answer.size() && byte(after) < 0x80));
        const std::optional<char32_t> single =
            between ? singleCharacter(answer.substr(at, length)) : std::nullopt;
        if (!single || m_alone.empty() || (m_alone[*single / 64] >> (*single % 64) & 1) == 0) {
            forEachNonAsciiGrapheme(answer, [this](std::string_view cluster) { add(cluster); });
            return;
        }
        at = after;
    }
}

void LetterGatherer::add(std::string_view cluster) {
    // Most clusters are one character: those are told apart by a bit per code point.
    if (const std::optional<char32_t> single = singleCharacter(cluster)) {
        if (m_singles.empty())
            m_singles.resize(0x110000 / 64);
        std::uint64_t& word = m_singles[*single / 64];
        const std::uint64_t bit = std::uint64_t{1} << (*single % 64);
        if ((word & bit) == 0) {
            word |= bit;
            m_found.emplace_back(cluster);
            if (standsAlone(*single)) {
                if (m_alone.empty())
                    m_alone.resize(0x110000 / 64);
                m_alone[*single / 64] |= bit;
            }
        }
    } else if (m_longer.find(cluster) == m_longer.end()) {
        m_longer.emplace(cluster);
        m_found.emplace_back(cluster);
    }
}

std::vector<std::string> LetterGatherer::letters(const LetterGatherer& other) const {
    // The same few letters come again and again: each distinct one is normalised once, here.
    std::unordered_set<std::string> found;
    for (const LetterGatherer* gatherer : {this, &other}) {
        for (const std::string& cluster : gatherer->m_found)
            found.insert(normalizeNfc(cluster));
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

std::vector<std::string> lettersToOffer(const WordList& nouns, const WordList& verbs,
                                        std::string_view tab) {
    // The two lists are gone through side by side.
    std::future<LetterGatherer> ofNouns = std::async(std::launch::async, [&nouns, tab] {
        LetterGatherer gatherer;
        for (const std::string_view line : nouns)
            gatherer.addNounLine(line, tab);
        return gatherer;
    });
    LetterGatherer ofVerbs;
    for (const std::string_view line : verbs)
        ofVerbs.addVerbLine(line, tab);
    return ofNouns.get().letters(ofVerbs);
}

} // namespace quendril
