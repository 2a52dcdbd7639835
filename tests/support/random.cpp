// The scripted random source.
#include "support/random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quendril::test {

// A draw left in the script fails the test when the source is destroyed.
ScriptedRandom::~ScriptedRandom() {
    EXPECT_TRUE(m_script.empty()) << m_script.size() << " scripted draws were never asked for";
}

void ScriptedRandom::script(std::initializer_list<Draw> draws) {
    m_script.insert(m_script.end(), draws);
}

std::int32_t ScriptedRandom::InRange(std::int32_t min, std::int32_t max) {
    // In values mode, each value is clamped into the range asked for: 9 for InRange(0, 5) gives 5.
    // With no values left, min is given.
    if (m_valuesAlone) {
        if (m_values.empty())
            return min;
        const std::int32_t value = m_values.front();
        m_values.pop_front();
        return std::clamp(value, min, std::max(min, max));
    }
    // An unscripted draw fails the test but returns min, so the drill can go on.
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted draw InRange(" << min << ", " << max << ")";
        return min;
    }
    const Draw draw = m_script.front();
    m_script.pop_front();
    // Mismatched bounds fail the test without stopping it, and the scripted value is returned
    // unclamped.
    EXPECT_EQ(min, draw.min) << "lower bound of a draw";
    EXPECT_EQ(max, draw.max) << "upper bound of a draw";
    return draw.value;
}

} // namespace quendril::test
