// Rows of the vocabulary viewer.
#include "core/vocabularyrows.h"

#include "core/grammar.h"
#include "platform/text.h"

namespace quendril {

std::string nounRow(std::string_view line, std::string_view separator) {
    return ReplaceAll(line, separator, " - ");
}

std::string verbRow(std::string_view line, std::string_view separator) {
    std::string row = nounRow(line, separator);
    // No label holds a digit, so a label put in never feeds a later replacement.
    for (std::size_t digit = 0; digit < kCases.size(); ++digit)
        row = Replace(row, std::string(1, static_cast<char>('0' + digit)),
                      std::string("(").append(kCases[digit].title).append(")"));
    return row;
}

} // namespace quendril
