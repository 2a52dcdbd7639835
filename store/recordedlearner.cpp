/*
 * Fetches the record anew through `history` at each call and reads it at the time `clock` gives;
 * with no record, or a read that fails, the results are empty.
 */
#include "store/recordedlearner.h"

#include "store/history.h"

namespace quendril {

RecordedLearner::RecordedLearner(std::function<History*()> history,
                                 std::function<std::int64_t()> clock)
    : m_history(std::move(history))
    , m_clock(std::move(clock)) {}

std::vector<FormMemory> RecordedLearner::formsOf(std::span<const WordRef> words) {
    std::vector<FormMemory> forms;
    History* history = m_history();
    // A true result from formsOf marks a failed read, so clear() drops whatever that read left in
    // forms.
    if (!history || history->formsOf(words, m_clock(), forms))
        forms.clear();
    return forms;
}

SessionStatistics RecordedLearner::questions() {
    SessionStatistics counts;
    History* history = m_history();
    if (!history || history->totals(counts))
        counts = {};
    return counts;
}

} // namespace quendril
