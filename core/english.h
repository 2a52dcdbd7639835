// The English side of the vocabulary, rendered without a drill: a verb's English field
// conjugated for a person, whether a verb line is followed by an infinitive, and "/"-separated
// alternatives reduced to the first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendril {

// A verb line's English field for `person` (0 the infinitive, 1 to 6 "I" to "they"): "(s)",
// "(es)" and "y(ies)" kept for "he" and dropped for the others, "oneself" made the person's own,
// and "be", "have" and "be able to" given their own forms. Any other person keeps the field as it
// is written, but for its marks.
[[nodiscard]] std::string englishConjugate(std::string_view verbField, std::int32_t person);

// Whether the verb line's case field (the one before the last, fields split at `tab`) is "0": a
// verb followed by an infinitive instead of a noun.
[[nodiscard]] bool requiresInfinitive(std::string_view line, std::string_view tab = "\t");

// The first of the "/"-separated alternatives, with a remark in brackets after the last kept:
// "read(s)/study(ies) (a text)" becomes "read(s) (a text)".
[[nodiscard]] std::string removeFromSlash(std::string_view text);

} // namespace quendril
