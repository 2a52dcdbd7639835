// Text functions over UTF-8 strings with 1-based character positions.
#include "text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utf8proc.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quendril {

namespace {

// Continuation bytes have the form 10xxxxxx; every other byte starts a code point, so counting the
// others counts characters, a stray invalid byte as one.
constexpr bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset just past the first `chars` characters, clipped to the text.
std::size_t byteOffset(std::string_view text, std::int64_t chars) {
    if (chars <= 0)
        return 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Each lead byte uses up one of `chars`; the lead byte reached with none left starts the
        // first character not wanted. For "héllo" and 2 this returns 3, just past "hé".
        if (!isContinuationByte(text[i]) && chars-- == 0)
            return i;
        ++i;
    }
    return text.size();
}

} // namespace

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::int64_t Len(std::string_view text) {
    // Code points, not what the eye sees as characters: a decomposed é counts 2.
    return std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); });
}

std::string Mid(std::string_view text, std::int64_t start, std::int64_t count) {
    if (count <= 0)
        return {};
    // A start below 1 counts as 1, and `count` is measured from it: Mid("héllo", 2, 2) finds byte
    // 1, then takes 3 bytes of "éllo", giving "él".
    const std::size_t from = byteOffset(text, std::max<std::int64_t>(start, 1) - 1);
    const std::string_view rest = text.substr(from);
    return std::string(rest.substr(0, byteOffset(rest, count)));
}

std::string Mid(std::string_view text, std::int64_t start) {
    return std::string(text.substr(byteOffset(text, std::max<std::int64_t>(start, 1) - 1)));
}

std::string Left(std::string_view text, std::int64_t count) {
    return std::string(text.substr(0, byteOffset(text, count)));
}

std::string Right(std::string_view text, std::int64_t count) {
    if (count <= 0)
        return {};
    // A count longer than the text makes the offset negative, which byteOffset clips to 0, so the
    // whole text is returned.
    return std::string(text.substr(byteOffset(text, Len(text) - count)));
}

std::int64_t InStr(std::int64_t start, std::string_view text, std::string_view find) {
    if (find.empty())
        return 0;
    const std::size_t from = byteOffset(text, std::max<std::int64_t>(start, 1) - 1);
    const std::size_t at = text.find(find, from);
    if (at == std::string_view::npos)
        return 0;
    // The byte match is turned back into a 1-based character position; 0 means not found, and a
    // start past the end finds nothing.
    return Len(text.substr(0, at)) + 1;
}

std::int64_t InStr(std::string_view text, std::string_view find) {
    return InStr(1, text, find);
}

std::string_view NthField(std::string_view text, std::string_view separator, std::int64_t n) {
    if (n < 1)
        return {};
    if (separator.empty())
        return n == 1 ? text : std::string_view{};
    std::size_t begin = 0;
    for (std::int64_t field = 1; field < n; ++field) {
        // Each separator found moves the start past it, so NthField("a,,b", ",", 3) gives "b", and
        // asking past the last field gives empty.
        const std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos)
            return {};
        begin = at + separator.size();
    }
    const std::size_t end = text.find(separator, begin);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement) {
    // Only the first match is replaced; an empty `find` leaves the text as it is.
    const std::size_t at = find.empty() ? std::string_view::npos : text.find(find);
    if (at == std::string_view::npos)
        return std::string(text);
    std::string result;
    result.reserve(text.size() - find.size() + replacement.size());
    result.append(text.substr(0, at)).append(replacement).append(text.substr(at + find.size()));
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t begin = 0;
    // The search resumes after each match, so matches never overlap and the replacement is never
    // searched: "aaa" with "aa" replaced by "b" gives "ba".
    for (std::size_t at = text.find(find); at != std::string_view::npos;
         at = text.find(find, begin)) {
        result.append(text.substr(begin, at - begin)).append(replacement);
        begin = at + find.size();
    }
    result.append(text.substr(begin));
    return result;
}

std::string_view trimView(std::string_view text) {
    // Only the space character is trimmed; tabs and line breaks stay.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Trim(std::string_view text) {
    return std::string(trimView(text));
}

double Val(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return 0;
    double sign = 1;
    // The sign is taken here because from_chars refuses a leading '+'; anything else after it,
    // even another sign or a space, makes the value 0.
    if (text[i] == '+' || text[i] == '-') {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    // Only digits start a number: from_chars would also take "inf" and "nan".
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    if (!isDigit(i) && !(i < text.size() && text[i] == '.' && isDigit(i + 1)))
        return 0;
    double value = 0;
    const char* first = text.data() + i;
    // from_chars stops at the first byte that cannot continue the number, so trailing text is
    // ignored: "12abc" gives 12.
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: tell which from the exponent's sign and size.
        const std::string_view digits(first, static_cast<std::size_t>(end - first));
        // So "1e400" gives infinity with the sign, and "1e-400" gives 0.
        const bool tiny = digits.find("e-") != std::string_view::npos ||
                          digits.find("E-") != std::string_view::npos;
        return tiny ? 0 : sign * std::numeric_limits<double>::infinity();
    }
    return sign * value;
}

std::uint32_t Asc(std::string_view text) {
    if (text.empty())
        return 0;
    utf8proc_int32_t codePoint = 0;
    // Only the first code point is decoded, from at most four bytes; an invalid or cut-off
    // sequence gives U+FFFD, and an empty text gives 0.
    const auto length = static_cast<utf8proc_ssize_t>(std::min<std::size_t>(text.size(), 4));
    if (utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), length,
                         &codePoint) < 0)
        return 0xFFFD;
    return static_cast<std::uint32_t>(codePoint);
}

std::string Chr(std::uint32_t codePoint) {
    // Values past Unicode's range and UTF-16 surrogates cannot be characters and become U+FFFD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    char bytes[4];
    return std::string(bytes, encodeUtf8(bytes, codePoint));
}

namespace {

std::string mapUtf8(std::string_view text, int options) {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &mapped,
                     static_cast<utf8proc_option_t>(options));
    // utf8proc_map allocates the result with malloc; the owner frees it on every return, the
    // failure one included.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
    if (length < 0)
        return std::string(text); // not valid UTF-8: compare it as it stands
    return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

} // namespace

std::string normalizeNfc(std::string_view text) {
    return mapUtf8(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
}

std::string caseFolded(std::string_view text) {
    // Folding is done with composition, so texts that differ only in case, or in composed against
    // decomposed form, fold to the same bytes.
    return mapUtf8(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD);
}

bool textEquals(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    // NFC leaves ASCII unchanged, so two ASCII texts that differ in bytes can never become equal;
    // case still counts in the comparison below.
    if (isAscii(a) && isAscii(b))
        return false;
    return normalizeNfc(a) == normalizeNfc(b);
}

std::size_t countByte(std::string_view text, char byte) {
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: each match subtracts -1 from its lane, and the lanes are added up
    // before any of them can overflow.
    const __m128i wanted = _mm_set1_epi8(byte);
    while (text.size() - at >= 16) {
        __m128i lanes = _mm_setzero_si128();
        // cmpeq gives 0xFF, that is -1, in each matching lane; at most 255 rounds keep each lane
        // within 255, covering 4080 bytes per block.
        for (int round = 0; round < 255 && text.size() - at >= 16; ++round, at += 16) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, wanted));
        }
        // sad_epu8 against zero adds each half's eight lanes into a 16-bit sum in elements 0 and
        // 4, at most 2040 each.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    // The bytes after the last whole 16-byte block, or all of them without SSE2, are counted one
    // by one.
    for (; at < text.size(); ++at)
        count += text[at] == byte;
    return count;
}

} // namespace quendril
