// Grapheme clusters through libutf8proc; collation and character names through ICU.
#include "unicode.h"

#include "text.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <utf8proc.h>

namespace quendril {

namespace {

// The code point that starts at `at`, and its length; an invalid byte reads as U+FFFD, one byte.
std::pair<utf8proc_int32_t, std::size_t> codePointAt(std::string_view text, std::size_t at) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                         static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
    // utf8proc_iterate returns a negative error for an invalid or cut-off sequence; stepping a
    // single byte then lets every caller resume on the next byte instead of stalling or skipping
    // valid text.
    if (length <= 0)
        return {0xFFFD, 1};
    return {codePoint, static_cast<std::size_t>(length)};
}

bool isAscii(unsigned char byte) {
    return byte < 0x80;
}

} // namespace

// Calls `each` with every grapheme cluster that holds a character beyond ASCII, in text order;
// runs of ASCII are skipped with a byte search. For example, "cafe" + U+0301 + " x" gives one
// call, with "e" + U+0301: the mark is not standalone, so the walk backs up to the "e", finds no
// break between them, and stops at the break before the space.
void forEachNonAsciiGrapheme(std::string_view text,
                             const std::function<void(std::string_view)>& each) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto next =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                         [](char c) { return !isAscii(static_cast<unsigned char>(c)); });
        if (next == text.end())
            return;
        std::size_t start = static_cast<std::size_t>(next - text.begin());
        // The common case: one character of no special grapheme class between ASCII neighbours
        // is a cluster of its own (nothing in ASCII extends a cluster or is joined to one).
        if (start == 0 || isAscii(static_cast<unsigned char>(text[start - 1]))) {
            // Fast path, as with "ü" between ASCII letters: a character whose break class is
            // Other, with ASCII or a text end on both sides, needs no stateful walk.
            const auto [single, length] = codePointAt(text, start);
            const std::size_t after = start + length;
            if ((after == text.size() || isAscii(static_cast<unsigned char>(text[after]))) &&
                standsAlone(static_cast<char32_t>(single))) {
                each(text.substr(start, length));
                at = after;
                continue;
            }
        }
        // A combining mark belongs to the character before it, which may be ASCII: start there.
        if (start > at)
            --start;
        // Walk grapheme by grapheme until one ends in ASCII again.
        utf8proc_int32_t state = 0;
        // The step back is taken only when start > at: the byte before start is then ASCII and has
        // not been handed out yet, while at start == at it ended a cluster already reported.
        auto [previous, length] = codePointAt(text, start);
        std::size_t clusterStart = start;
        // Tracks whether the cluster being built holds a non-ASCII code point, so that a backed-up
        // ASCII character that turns out to stand alone is not reported.
        bool beyondAscii = previous >= 0x80;
        std::size_t position = start + length;
        for (;;) {
            const bool atEnd = position >= text.size();
            utf8proc_int32_t current = 0;
            std::size_t currentLength = 0;
            if (!atEnd)
                std::tie(current, currentLength) = codePointAt(text, position);
            // `state` carries over from call to call, so break rules that span more than two code
            // points (ZWJ emoji sequences, regional indicator pairs) hold; the end of the text
            // always closes the last cluster.
            if (atEnd || utf8proc_grapheme_break_stateful(previous, current, &state)) {
                if (beyondAscii)
                    each(text.substr(clusterStart, position - clusterStart));
                // A break before an ASCII character ends the walk without consuming it; the outer
                // search resumes at that byte.
                if (atEnd || current < 0x80)
                    break;
                clusterStart = position;
                beyondAscii = false;
            }
            beyondAscii = beyondAscii || current >= 0x80;
            previous = current;
            position += currentLength;
        }
        at = std::max(position, at + 1);
    }
}

// Break class Other means no grapheme rule ties the character to a neighbour. Marks, joiners,
// regional indicators and Hangul jamo are of other classes.
bool standsAlone(char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass ==
           UTF8PROC_BOUNDCLASS_OTHER;
}

bool extendsCluster(char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass ==
           UTF8PROC_BOUNDCLASS_EXTEND;
}

// True when `mark` joins `before` in one cluster and a break follows it, before `after` or at the
// text's end when `after` is 0. For 'e', U+0301, 'x': no break after 'e', a break after the mark,
// so true.
bool endsClusterAfterMark(char32_t before, char32_t mark, char32_t after) {
    utf8proc_int32_t state = 0;
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                         static_cast<utf8proc_int32_t>(mark), &state))
        return false;
    return after == 0 ||
           utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(mark),
                                            static_cast<utf8proc_int32_t>(after), &state);
}

// Judged by the first code point alone. A leading U+FFFD, whether it is in the text or was read
// from invalid bytes, counts as not visible.
bool isVisibleGrapheme(std::string_view grapheme) {
    if (grapheme.empty())
        return false;
    const utf8proc_int32_t first = codePointAt(grapheme, 0).first;
    if (first == 0xFFFD)
        return false;
    switch (utf8proc_category(first)) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CN:
        return false;
    default:
        return true;
    }
}

void sortAlphabetically(std::vector<std::string>& texts) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, decltype(&ucol_close)> collator(ucol_open("", &status),
                                                                     &ucol_close);
    if (U_FAILURE(status)) {
        std::sort(texts.begin(), texts.end()); // code point order, if ICU has no root collation
        return;
    }
    // Lower case first, whatever the root order's default.
    ucol_setAttribute(collator.get(), UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &status);
    // Ties the collator calls equal fall back to byte order, so the order it gives is fixed.
    std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        const UCollationResult order =
            ucol_strcollUTF8(collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                             static_cast<int32_t>(b.size()), &compareStatus);
        return order == UCOL_EQUAL ? a < b : order == UCOL_LESS;
    });
}

// Names the code points of the text, joined with " + ": a precomposed "é" gives one name, while
// "e" + U+0301 gives two. A code point with no name, or one ICU fails to name, is written as "U+"
// and at least four hex digits.
std::string characterNames(std::string_view text) {
    std::string names;
    for (std::size_t at = 0; at < text.size();) {
        const auto [codePoint, length] = codePointAt(text, at);
        char name[256];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t size = u_charName(codePoint, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
        if (!names.empty())
            names += " + ";
        if (U_SUCCESS(status) && size > 0) {
            names.append(name, static_cast<std::size_t>(size));
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
            names += code;
        }
        at += length;
    }
    return names;
}

std::u32string decomposed(std::string_view text) {
    std::u32string characters;
    utf8proc_uint8_t* mapped = nullptr;
    // Canonical decomposition (no compatibility mappings); the buffer utf8proc allocates is freed
    // by `owner`.
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &mapped,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
    // Invalid UTF-8 is taken as it stands, each byte a U+FFFD or a character of its own.
    const std::string_view nfd = length >= 0
                                     ? std::string_view(reinterpret_cast<const char*>(mapped),
                                                        static_cast<std::size_t>(length))
                                     : text;
    for (std::size_t at = 0; at < nfd.size();) {
        const auto [codePoint, size] = codePointAt(nfd, at);
        characters.push_back(static_cast<char32_t>(codePoint));
        at += size;
    }
    return characters;
}

// Encodes each code point to UTF-8, then normalises to NFC, so composed(decomposed(t)) gives t in
// NFC.
std::string composed(std::u32string_view characters) {
    std::string utf8;
    utf8.reserve(characters.size() * 2);
    char buffer[4];
    for (const char32_t c : characters) {
        char* end = encodeUtf8(buffer, c);
        utf8.append(buffer, end);
    }
    return normalizeNfc(utf8);
}

// By general category (Mn, Mc, Me) alone, unlike extendsCluster, which asks for the grapheme break
// class.
bool isCombiningMark(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
        return true;
    default:
        return false;
    }
}

} // namespace quendril
