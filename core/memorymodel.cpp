// FSRS-6's formulas, as its reference implementation computes them.
#include "core/memorymodel.h"

#include <algorithm>
#include <cmath>

namespace quendril::fsrs {

namespace {

const auto& w = kDefaultParameters;
constexpr double kMinimumStability = 1e-3;
constexpr double kMaximumStability = 36500;

double grade(Rating rating) {
    return static_cast<double>(rating);
}

double clampStability(double stability) {
    return std::clamp(stability, kMinimumStability, kMaximumStability);
}

double initialDifficulty(Rating rating) {
    return w[4] - std::exp((grade(rating) - 1) * w[5]) + 1;
}

// The difficulty moves towards 10 more slowly the nearer it is, and reverts a little to the
// difficulty of a first Easy.
double nextDifficulty(double difficulty, Rating rating) {
    const double delta = -w[6] * (grade(rating) - 3);
    const double next = difficulty + delta * (10 - difficulty) / 9;
    return std::clamp(w[7] * initialDifficulty(Rating::Easy) + (1 - w[7]) * next, 1.0, 10.0);
}

double recallStability(double difficulty, double stability, double recall, Rating rating) {
    const double hard = rating == Rating::Hard ? w[15] : 1;
    const double easy = rating == Rating::Easy ? w[16] : 1;
    return clampStability(stability *
                          (1 + std::exp(w[8]) * (11 - difficulty) * std::pow(stability, -w[9]) *
                                   (std::exp((1 - recall) * w[10]) - 1) * hard * easy));
}

double forgetStability(double difficulty, double stability, double recall) {
    return clampStability(w[11] * std::pow(difficulty, -w[12]) *
                          (std::pow(stability + 1, w[13]) - 1) * std::exp((1 - recall) * w[14]));
}

// A review the same day: the stability changes by the rating and by the stability itself (less
// for a high one), and never falls on a pass.
double shortTermStability(double stability, Rating rating) {
    double increase = std::pow(stability, -w[19]) * std::exp(w[17] * (grade(rating) - 3 + w[18]));
    if (rating >= Rating::Hard)
        increase = std::max(increase, 1.0);
    return clampStability(stability * increase);
}

} // namespace

double retrievability(double days, double stability) {
    const double decay = -w[20];
    const double factor = std::pow(0.9, 1 / decay) - 1;
    return std::pow(1 + factor * days / stability, decay);
}

MemoryState nextState(const std::optional<MemoryState>& state, double days, Rating rating) {
    if (!state)
        return {std::max(w[static_cast<std::size_t>(rating) - 1], 0.1),
                std::clamp(initialDifficulty(rating), 1.0, 10.0)};
    const double recall = retrievability(days, state->stability);
    double stability = 0;
    if (days == 0) {
        stability = shortTermStability(state->stability, rating);
    } else if (rating == Rating::Again) {
        // The stability after forgetting, but at most S / e^(w17 w18), and never below the least.
        const double ceiling = state->stability / std::exp(w[17] * w[18]);
        stability = std::clamp(ceiling, kMinimumStability,
                               forgetStability(state->difficulty, state->stability, recall));
    } else {
        stability = recallStability(state->difficulty, state->stability, recall, rating);
    }
    return {stability, nextDifficulty(state->difficulty, rating)};
}

} // namespace quendril::fsrs
