// The answer an exercise expects, derived from its lines as the question cycle judges it.
#include "core/exercise.h"

#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quendril {

namespace {

// A case number read with Val, as a whole number; what no int32 holds is out of every range
// anyway, so it is clamped.
std::int32_t toInt32(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, lowest, highest)));
}

std::int64_t separators(std::string_view line, std::string_view tab) {
    return static_cast<std::int64_t>(countSeparators(line, tab));
}

} // namespace

Exercise::Expected Exercise::expected() const {
    Expected parts;
    parts.verb = NthField(verbLine, tab, std::int64_t{person} + 1);
    // The case number stands in the field before the English text.
    parts.caseNumber =
        nounsAlone ? 1 : toInt32(Val(NthField(verbLine, tab, separators(verbLine, tab))));
    parts.noun = NthField(nounLine, tab, parts.caseNumber);
    return parts;
}

std::string Exercise::expectedAnswer() const {
    const Expected parts = expected();
    std::string answer;
    answer.reserve(parts.verb.size() + 1 + parts.noun.size());
    answer.append(parts.verb).append(" ").append(parts.noun);
    return Trim(answer);
}

std::string_view Exercise::verbEnglish() const {
    return NthField(verbLine, tab, separators(verbLine, tab) + 1);
}

std::string_view Exercise::nounEnglish() const {
    return NthField(nounLine, tab, separators(nounLine, tab) + 1);
}

} // namespace quendril
