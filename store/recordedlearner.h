// What the record of answers knows of the learner, as the draw by weak spots reads it: the memory
// states of the forms met and the questions by case and person. A record that cannot be read
// knows nothing: the draw then treats every form as new.
#pragma once

#include "core/weakspots.h"

#include <cstdint>
#include <functional>

namespace quendril {

class History;

class RecordedLearner final : public LearnerRecord {
public:
    // `history` gives the record to read (none while there is none); `clock` the time now.
    RecordedLearner(std::function<History*()> history, std::function<std::int64_t()> clock);

    [[nodiscard]] std::vector<FormMemory> formsOf(std::span<const WordRef> words) override;
    [[nodiscard]] SessionStatistics questions() override;
    [[nodiscard]] std::int64_t now() override { return m_clock(); }

private:
    std::function<History*()> m_history;
    std::function<std::int64_t()> m_clock;
};

} // namespace quendril
