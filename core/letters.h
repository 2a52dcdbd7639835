// The letters that answers need and an ordinary keyboard may lack, for a row of buttons that
// types them.
#pragma once

#include "core/wordlist.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendril {

// Every visible letter (a grapheme cluster, in normalisation form C) that holds a character
// outside ASCII and stands in the answer side of the word lists: the six case forms of noun lines,
// the infinitive and the six person forms of verb lines, the preposition of preposition lines.
// Never blanks, control or format characters, or U+FFFD. In alphabetical order, lower case first.
[[nodiscard]] std::vector<std::string> lettersToOffer(const WordList& nouns, const WordList& verbs,
                                                      std::string_view tab);

} // namespace quendril
