// Letters as a reader sees them: grapheme clusters, their Unicode names, alphabetical order, and
// letters apart from their combining marks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

// Calls `each` with every grapheme cluster of the UTF-8 `text` that holds a character outside
// ASCII, in the text's order. Runs of ASCII are passed over quickly.
void forEachNonAsciiGrapheme(std::string_view text,
                             const std::function<void(std::string_view)>& each);

// Whether the character is a cluster of its own wherever it stands between ASCII characters (it
// has no special grapheme class: no combining mark, joiner, prefix, Hangul jamo or the like).
[[nodiscard]] bool standsAlone(char32_t c);

// Whether the character joins the one before it into one cluster, as a combining mark does (its
// grapheme class is Extend).
[[nodiscard]] bool extendsCluster(char32_t c);

// Whether the grapheme rules join `mark` to the character before it into one cluster and end that
// cluster after it, before `after` (0: where the text ends). Newer rules keep, for one, a virama
// between two consonants of an Indic script with both.
[[nodiscard]] bool endsClusterAfterMark(char32_t before, char32_t mark, char32_t after);

// Whether a grapheme cluster shows something: not a blank, a control or format character, or
// U+FFFD (what the reader puts in place of invalid bytes).
[[nodiscard]] bool isVisibleGrapheme(std::string_view grapheme);

// Sorts texts alphabetically by the Unicode collation (lower case before its upper case).
void sortAlphabetically(std::vector<std::string>& texts);

// The Unicode names of the characters, joined with " + ": "LATIN SMALL LETTER S WITH CEDILLA".
[[nodiscard]] std::string characterNames(std::string_view text);

// The characters of the UTF-8 `text` in Unicode normalisation form D: letters and their
// combining marks apart, the marks in their canonical order.
[[nodiscard]] std::u32string decomposed(std::string_view text);
// The UTF-8 text of these characters, in normalisation form C.
[[nodiscard]] std::string composed(std::u32string_view characters);
// Whether the character is a combining mark (general category Mn, Mc or Me).
[[nodiscard]] bool isCombiningMark(char32_t c);

} // namespace quendril
