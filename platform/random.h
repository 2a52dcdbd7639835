// Random whole numbers for the drill's draws: an interface so that tests can script the draws,
// and the program's own unseeded generator.
#pragma once

#include <cstdint>
#include <random>

namespace quendril {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number from `min` to `max`, both included. A range with max < min gives min.
    [[nodiscard]] virtual std::int32_t InRange(std::int32_t min, std::int32_t max) = 0;
};

// Seeded from the system's entropy source, so each run draws differently.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    [[nodiscard]] std::int32_t InRange(std::int32_t min, std::int32_t max) override;

private:
    std::mt19937 m_engine;
};

} // namespace quendril
