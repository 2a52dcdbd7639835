// The in-memory exercise view.
#include "support/memoryview.h"

#include <gtest/gtest.h>

namespace quendril::test {

// A field never set reads as empty.
std::string MemoryView::text(Field field) const {
    const auto it = m_texts.find(field);
    return it == m_texts.end() ? std::string() : it->second;
}

void MemoryView::setText(Field field, const std::string& text) {
    m_texts[field] = text;
}

// A box never passed to check reads as checked; isEnabled below does the same for buttons never
// set.
bool MemoryView::isChecked(Box box) const {
    const auto it = m_checked.find(box);
    return it == m_checked.end() || it->second;
}

void MemoryView::setEnabled(Button button, bool enabled) {
    m_enabled[button] = enabled;
}

bool MemoryView::isEnabled(Button button) const {
    const auto it = m_enabled.find(button);
    return it == m_enabled.end() || it->second;
}

// It returns Next's state and adds a non-fatal failure for Show or Subset when either differs from
// it, so the test goes on.
bool MemoryView::exerciseButtonsEnabled() const {
    const bool next = isEnabled(Button::pushNext);
    EXPECT_EQ(isEnabled(Button::pushShow), next) << "Next and Show disagree";
    EXPECT_EQ(isEnabled(Button::pushRandom), next) << "Next and Subset disagree";
    return next;
}

} // namespace quendril::test
