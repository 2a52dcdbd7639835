// A model of how well the learner remembers one form: FSRS-6 with its 21 published default
// parameters. A form's memory state (stability, difficulty) changes with each review's rating;
// its retrievability is the probability of recalling it after some days, fractional days
// included. Pure functions, no optimizer.
#pragma once

#include <array>
#include <optional>

namespace quendril::fsrs {

// FSRS-6's default parameters w0 to w20.
inline constexpr std::array<double, 21> kDefaultParameters{
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct MemoryState {
    double stability = 0;  // days until recall falls to 90%
    double difficulty = 0; // 1 to 10
};

// The probability of recall `days` after the last review of a form of that stability.
[[nodiscard]] double retrievability(double days, double stability);

// The state after a review `days` after the one before (0: the same day); none before the first.
[[nodiscard]] MemoryState nextState(const std::optional<MemoryState>& state, double days,
                                    Rating rating);

} // namespace quendril::fsrs
