// Averaging the predicted recall of the forms met.
#include "core/recall.h"

#include <algorithm>

namespace quendril {

MeanRecall meanRecall(std::span<const FormMemory> forms, std::int64_t now) {
    // Milliseconds in a day: 36 hours since the last review, 129,600,000 ms, gives 1.5 days.
    constexpr double kDayMs = 24.0 * 3600 * 1000;
    std::array<double, 7> caseSums{};
    std::array<int, 7> caseCounts{};
    std::array<double, 7> personSums{};
    std::array<int, 7> personCounts{};
    for (const FormMemory& form : forms) {
        // Numbers outside 0 to 6 would index past the seven-entry arrays, so those forms are
        // skipped along with the prepositions.
        if (form.key.number < 0 || form.key.number > 6 || form.key.part == FormPart::Preposition)
            continue;
        // A last review later than `now` counts as zero days, where retrievability is exactly 1.
        const double days = std::max(0.0, static_cast<double>(now - form.lastReview) / kDayMs);
        const double recall = fsrs::retrievability(days, form.state.stability);
        const auto number = static_cast<std::size_t>(form.key.number);
        if (form.key.part == FormPart::NounForm) {
            caseSums[number] += recall;
            ++caseCounts[number];
        } else {
            personSums[number] += recall;
            ++personCounts[number];
        }
    }
    MeanRecall mean;
    for (std::size_t i = 0; i < 7; ++i) {
        // A case or person with no forms keeps its empty optional instead of dividing by zero.
        if (caseCounts[i] > 0)
            mean.byCase[i] = caseSums[i] / caseCounts[i];
        if (personCounts[i] > 0)
            mean.byPerson[i] = personSums[i] / personCounts[i];
    }
    return mean;
}

} // namespace quendril
