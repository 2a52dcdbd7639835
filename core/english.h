// The English side of the vocabulary, where it needs no drill: reducing "/"-separated
// alternatives to the first.
#pragma once

#include <string>
#include <string_view>

namespace quendril {

// The first of the "/"-separated alternatives, with a remark in brackets after the last kept:
// "read(s)/study(ies) (a text)" becomes "read(s) (a text)".
[[nodiscard]] std::string removeFromSlash(std::string_view text);

} // namespace quendril
