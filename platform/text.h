// Text functions over UTF-8 strings, with positions, lengths and field numbers counted in
// characters (Unicode code points) from 1, as the drill's algorithms are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendril {

// Number of characters.
[[nodiscard]] std::int64_t Len(std::string_view text);

// `count` characters from character `start` (1-based); clipped to the text. A start below 1
// counts from the first character.
[[nodiscard]] std::string Mid(std::string_view text, std::int64_t start, std::int64_t count);
// The rest of the text from character `start` (1-based).
[[nodiscard]] std::string Mid(std::string_view text, std::int64_t start);
[[nodiscard]] std::string Left(std::string_view text, std::int64_t count);
[[nodiscard]] std::string Right(std::string_view text, std::int64_t count);

// Position of the first occurrence of `find` at or after character `start`, 0 if none. An empty
// `find` is found nowhere.
[[nodiscard]] std::int64_t InStr(std::int64_t start, std::string_view text, std::string_view find);
[[nodiscard]] std::int64_t InStr(std::string_view text, std::string_view find);

// Field `n` (1-based) between separators; "" for n < 1 or past the last field.
[[nodiscard]] std::string_view NthField(std::string_view text, std::string_view separator,
                                        std::int64_t n);
// How many bytes of the text equal `byte`: with a tab, the field separators of a line.
[[nodiscard]] std::size_t countByte(std::string_view text, char byte);

// First occurrence only; every occurrence, scanning left to right without rescanning the
// replacement. Matching is exact and case-sensitive.
[[nodiscard]] std::string Replace(std::string_view text, std::string_view find,
                                  std::string_view replacement);
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view find,
                                     std::string_view replacement);

// Spaces (U+0020) removed at both ends; tabs and other blanks stay.
[[nodiscard]] std::string Trim(std::string_view text);
// The same, as a part of `text`.
[[nodiscard]] std::string_view trimView(std::string_view text);

// The number the text starts with, after leading spaces: an optional sign, digits, an optional
// fraction and exponent. 0 when the text starts with no number.
[[nodiscard]] double Val(std::string_view text);

// Code point of the first character (0 for the empty text); the one-character text of a code
// point (U+FFFD for a value that is no character).
[[nodiscard]] std::uint32_t Asc(std::string_view text);
[[nodiscard]] std::string Chr(std::uint32_t codePoint);
// Writes the UTF-8 bytes of the character `c` (at most four) at `out` and returns the position
// after them. Inline: the line stream calls it for every character beyond ASCII.
inline char* encodeUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Text comparison: exact and case-sensitive, but texts that differ only in Unicode composition
// (precomposed against combining characters) are equal.
[[nodiscard]] bool textEquals(std::string_view a, std::string_view b);

// Whether every byte of the text is ASCII.
[[nodiscard]] bool isAscii(std::string_view text);

// The text in Unicode normalisation form C.
[[nodiscard]] std::string normalizeNfc(std::string_view text);
// The same with letter case folded away, for telling texts apart that differ only in case.
[[nodiscard]] std::string caseFolded(std::string_view text);

} // namespace quendril
