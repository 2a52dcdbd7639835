// Menu shortcut notation turned into Qt's portable key-sequence text.
#include "platform/shortcut.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

TEST(Shortcut, MapsMacModifiersToPortableOnes) {
    // Each pair is written notation against the portable text expected: Cmd becomes Ctrl and a
    // written Ctrl becomes Meta, a doubled Cmd yields one Ctrl, Ctrl comes before Alt before
    // Shift, and a plus after a plus is the key itself.
    const std::pair<std::string_view, std::string_view> table[] = {
        {"Cmd+Cmd+Q", "Ctrl+Q"},
        {"Option+V", "Alt+V"},
        {"Cmd+Z", "Ctrl+Z"},
        {"Cmd+A", "Ctrl+A"},
        {"Shift+Cmd+Option+K", "Ctrl+Alt+Shift+K"},
        {"Ctrl+Cmd+F", "Ctrl+Meta+F"},
        {"Cmd++", "Ctrl++"},
        {"F1", "F1"},
        {"Hyper+X", "Hyper+X"},
        {"+", "+"},
        {"", ""},
    };
    for (const auto& [written, portable] : table)
        EXPECT_EQ(portableShortcut(written), portable) << '"' << written << '"';
}

} // namespace
} // namespace quendril
