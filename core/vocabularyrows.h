// The rows of the vocabulary viewer: a verb or noun line as the learner reads it.
#pragma once

#include <string>
#include <string_view>

namespace quendril {

// The line with every separator shown as " - ", and the first "0" to "6" in it replaced by the
// name of that case ("(Infinitive)", "(Nominative)", ... "(Locative)"), one digit after the other.
// In a well-formed line the first occurrence of its case digit is the case field itself.
[[nodiscard]] std::string verbRow(std::string_view line, std::string_view separator);

// The line with every separator shown as " - "; digits stay as they are.
[[nodiscard]] std::string nounRow(std::string_view line, std::string_view separator);

} // namespace quendril
