// Test doubles for the drill: an in-memory exercise view and a scripted random source.
#pragma once

#include "memoryview.h"
#include "platform/random.h"

#include <cstdint>
#include <deque>

namespace quendril::test {

// The in-memory view, with a check that Next, Show and Subset agree.
class FakeView final : public MemoryView {
public:
    // Whether Next, Show and Subset are all enabled (true) or all disabled (false).
    [[nodiscard]] bool exerciseButtonsEnabled() const;
};

// Hands out the scripted values in order and checks that each draw asks for the scripted range.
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
    ~ScriptedRandom() override;

    void script(std::initializer_list<Draw> draws);
    [[nodiscard]] std::int32_t InRange(std::int32_t min, std::int32_t max) override;
    [[nodiscard]] bool exhausted() const { return m_script.empty(); }

private:
    std::deque<Draw> m_script;
};

} // namespace quendril::test
