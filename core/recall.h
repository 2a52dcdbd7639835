// How well the learner remembers the forms of each case and each person now: the mean of the
// memory model's recall over the forms met, with fractional days since each form's last review.
#pragma once

#include "core/form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quendril {

struct MeanRecall {
    // Indexed as the session statistics are: case 0 to 6, person 0 to 6; none where no form of
    // that case or person was met.
    std::array<std::optional<double>, 7> byCase{};
    std::array<std::optional<double>, 7> byPerson{};
};

// `now` in milliseconds since 1970 UTC. Noun forms count under their case, verb forms under their
// person; prepositions under neither.
[[nodiscard]] MeanRecall meanRecall(std::span<const FormMemory> forms, std::int64_t now);

} // namespace quendril
