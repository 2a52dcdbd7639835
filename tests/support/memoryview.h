// The exercise view of a window that is not there: texts, check boxes and buttons in memory,
// starting as the main window does (every box checked, every button enabled, every field empty).
// Tests, benchmarks and fuzz targets drive the drill through it.
#pragma once

#include "core/exerciseview.h"

#include <map>
#include <string>

namespace quendril::test {

class MemoryView final : public ExerciseView {
public:
    [[nodiscard]] std::string text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    [[nodiscard]] bool isChecked(Box box) const override;
    void setEnabled(Button button, bool enabled) override;

    void check(Box box, bool checked) { m_checked[box] = checked; }
    [[nodiscard]] bool isEnabled(Button button) const;
    // Whether Next, Show and Subset are all enabled (true) or all disabled (false); a test fails
    // when they disagree.
    [[nodiscard]] bool exerciseButtonsEnabled() const;

private:
    std::map<Field, std::string> m_texts;
    std::map<Box, bool> m_checked;
    std::map<Button, bool> m_enabled;
};

} // namespace quendril::test
