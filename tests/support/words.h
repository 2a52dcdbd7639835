// Words in a text, as a learner reads them: whether a hint holds a word of the answer.
#pragma once

#include <string_view>

namespace quendril::test {

// Whether `text` holds `word` as a word of its own, not inside another ("se" in "oneself"): with
// no letter or digit (ASCII or beyond) right before or after it.
[[nodiscard]] bool holdsWord(std::string_view text, std::string_view word);

} // namespace quendril::test
