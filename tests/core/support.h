// Test doubles for the drill: an in-memory exercise view and a scripted random source.
#pragma once

#include "core/exerciseview.h"
#include "platform/random.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace quendril::test {

// Starts as the main window does: all boxes checked, all buttons enabled, all fields empty.
class FakeView final : public ExerciseView {
public:
    [[nodiscard]] std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    [[nodiscard]] bool isChecked(Box box) const override;
    void setEnabled(Button button, bool enabled) override;

    void check(Box box, bool checked) { m_checked[box] = checked; }
    [[nodiscard]] bool isEnabled(Button button) const;
    // Whether Next, Show and Subset are all enabled (true) or all disabled (false).
    [[nodiscard]] bool exerciseButtonsEnabled() const;

private:
    std::map<Field, std::string> m_texts;
    std::map<Box, bool> m_checked;
    std::map<Button, bool> m_enabled;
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
