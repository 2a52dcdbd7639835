// Test doubles for the drill.
#include "support.h"

#include <gtest/gtest.h>

namespace quendril::test {

// Next's state is the answer. A mismatch of Show or Subset with Next is recorded as a non-fatal
// failure, and the test goes on with Next's state.
bool FakeView::exerciseButtonsEnabled() const {
    const bool next = isEnabled(Button::pushNext);
    EXPECT_EQ(isEnabled(Button::pushShow), next) << "Next and Show disagree";
    EXPECT_EQ(isEnabled(Button::pushRandom), next) << "Next and Subset disagree";
    return next;
}

// Fails the test if any scripted draw is left when the double is destroyed, so a script longer
// than what the drill asked for shows up.
ScriptedRandom::~ScriptedRandom() {
    EXPECT_TRUE(m_script.empty()) << m_script.size() << " scripted draws were never asked for";
}

void ScriptedRandom::script(std::initializer_list<Draw> draws) {
    m_script.insert(m_script.end(), draws);
}

std::int32_t ScriptedRandom::InRange(std::int32_t min, std::int32_t max) {
    // An unscripted draw fails the test but still returns min, so the drill can go on running.
    // Scripted values are returned as written, even outside [min, max].
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted draw InRange(" << min << ", " << max << ")";
        return min;
    }
    const Draw draw = m_script.front();
    m_script.pop_front();
    EXPECT_EQ(min, draw.min) << "lower bound of a draw";
    EXPECT_EQ(max, draw.max) << "upper bound of a draw";
    return draw.value;
}

} // namespace quendril::test
