// Gathering the letters beyond ASCII from the answer fields of the word lists.
#include "core/letters.h"

#include "core/vocabularyfile.h"
#include "platform/text.h"
#include "platform/unicode.h"

#include <algorithm>
#include <bit>
#include <bitset>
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

// The well-formed UTF-8 character beyond ASCII that starts at `at`: its length, with its code
// point in `c`; 0 for any other (ASCII, a stray or overlong byte, the end of the text). Decoded
// here, not with Asc: this runs for every letter beyond ASCII of a load, and Asc's library call
// made the gathering 40% slower.
std::size_t characterAt(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    if (at >= text.size() || byte(at) < 0xC2 || byte(at) > 0xF4)
        return 0;
    const std::size_t length = byte(at) >= 0xF0 ? 4 : byte(at) >= 0xE0 ? 3 : 2;
    if (text.size() - at < length)
        return 0;
    char32_t code = byte(at) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000}; // below: an overlong form
    if (code < kLeast[length] || code >= 0x110000)
        return 0;
    c = code;
    return length;
}

// The code point of a cluster of one character beyond ASCII.
std::optional<char32_t> singleCharacter(std::string_view cluster) {
    char32_t c = 0;
    if (cluster.empty() || characterAt(cluster, 0, c) != cluster.size())
        return std::nullopt;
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
    // Most answers hold only letters met before, each a cluster of its own: a character of no
    // special grapheme class (a letter of most alphabets) is one wherever it stands, unless a
    // character of some class (a combining mark, a joiner, a prefix, a Hangul jamo) stands next
    // to it, and no ASCII character has a class. So such letters met before are passed over by a
    // bit per code point, and a combining mark between them makes one cluster with the letter
    // before it. At any other character beyond ASCII, its field goes through the grapheme rules,
    // which find every cluster of it, that character's among them. Fields are apart: a tab is
    // never part of a cluster.
    const std::size_t size = answer.size();
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(answer[i]);
    };
    // Whether the text from `at` on starts with a character that no mark joins: the end, ASCII,
    // or a letter met before that is a cluster of its own.
    const auto standsApart = [&](std::size_t at) {
        char32_t c = 0;
        return at == size || byte(at) < 0x80 ||
               (characterAt(answer, at, c) != 0 && m_alone.contains(c));
    };
    // The character at `i`; 0 where the text ends.
    const auto codePointAt = [&](std::size_t i) -> char32_t {
        char32_t c = 0;
        if (i >= size)
            return 0;
        return byte(i) < 0x80 ? byte(i) : (characterAt(answer, i, c) != 0 ? c : 0xFFFD);
    };
    // Before `at`, every character of its field is ASCII, a letter passed over, or a letter with
    // its mark.
    std::size_t at = nextBeyondAscii(answer, 0);
    while (at < size) {
        // Letters of two bytes met before, the most common by far, and ASCII between them.
        while (at + 1 < size) {
            const unsigned lead = byte(at);
            if (lead < 0x80) {
                at = nextBeyondAscii(answer, at + 1);
                continue;
            }
            const unsigned next = byte(at + 1);
            const unsigned c = (lead & 0x1F) << 6 | (next & 0x3F);
            if (lead < 0xC2 || lead >= 0xE0 || (next & 0xC0) != 0x80 || !m_aloneBelow800.test(c))
                break;
            at += 2;
        }
        if (at >= size)
            break;
        if (byte(at) < 0x80) { // the last byte
            ++at;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = characterAt(answer, at, c);
        // Where the character before `at` starts, and its first byte.
        std::size_t previous = at > 0 ? at - 1 : 0;
        while (previous > 0 && (byte(previous) & 0xC0) == 0x80)
            --previous;
        const unsigned before = at > 0 ? byte(previous) : 0;
        if (length != 0 && m_alone.contains(c)) {
            at += length;
        } else if (length != 0 && (before >= 0x80 || (before >= 0x20 && before != 0x7F)) &&
                   isMark(c) && standsApart(at + length) &&
                   endsClusterAfterMark(codePointAt(previous), c, codePointAt(at + length))) {
            // One mark on a letter that is ASCII (not a control) or passed over, and nothing
            // after it that a mark would join.
            add(answer.substr(previous, at + length - previous));
            at += length;
        } else {
            const std::size_t tabBefore = answer.rfind('\t', at);
            const std::size_t start = tabBefore == std::string_view::npos ? 0 : tabBefore + 1;
            const std::size_t end = std::min(answer.find('\t', at), size);
            addField(answer.substr(start, end - start));
            at = end;
        }
    }
}

void LetterGatherer::addField(std::string_view field) {
    forEachNonAsciiGrapheme(field, [this](std::string_view cluster) { add(cluster); });
}

bool LetterGatherer::isMark(char32_t c) {
    if (m_marks.contains(c))
        return true;
    if (m_notMarks.contains(c))
        return false;
    const bool mark = extendsCluster(c);
    (mark ? m_marks : m_notMarks).insert(c);
    return mark;
}

void LetterGatherer::add(std::string_view cluster) {
    // Most clusters are one character: those are told apart by a bit per code point.
    if (const std::optional<char32_t> single = singleCharacter(cluster)) {
        if (!m_singles.contains(*single)) {
            m_singles.insert(*single);
            m_found.emplace_back(cluster);
            if (standsAlone(*single)) {
                m_alone.insert(*single);
                if (*single < 0x800)
                    m_aloneBelow800.set(*single);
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
