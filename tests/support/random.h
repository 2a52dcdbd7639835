// The random sources of the tests: one that hands out scripted draws, one that draws like the
// program's but the same in every run of a seed.
#pragma once

#include "platform/random.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace quendril::test {

// Hands out scripted draws in order. Draws scripted with their range fail the test when the drill
// asks for another range, or leaves a draw unused; values alone are kept within the range asked
// for, and the lower bound is given once they run out (for driving whole windows).
class ScriptedRandom final : public RandomSource {
public:
    struct Draw {
        std::int32_t min;
        std::int32_t max;
        std::int32_t value;
    };

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<Draw> draws)
        : m_script(draws) {}
    explicit ScriptedRandom(std::deque<std::int32_t> values)
        : m_values(std::move(values))
        , m_valuesAlone(true) {}
    ~ScriptedRandom() override;
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void script(std::initializer_list<Draw> draws);
    [[nodiscard]] std::int32_t InRange(std::int32_t min, std::int32_t max) override;
    [[nodiscard]] bool exhausted() const { return m_script.empty(); }

private:
    std::deque<Draw> m_script;
    std::deque<std::int32_t> m_values;
    bool m_valuesAlone = false;
};

// Draws like the program's source, but the same in every run of a seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed = 20261212)
        : m_engine(seed) {}
    [[nodiscard]] std::int32_t InRange(std::int32_t min, std::int32_t max) override {
        return std::uniform_int_distribution<std::int32_t>(min, std::max(min, max))(m_engine);
    }

private:
    std::mt19937 m_engine;
};

} // namespace quendril::test
