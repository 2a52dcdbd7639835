// Keyboard shortcuts as the menu table writes them ("Cmd+Z", "Option+V", "Cmd+Cmd+Q"), turned
// into the portable notation that Qt's QKeySequence reads ("Ctrl+Z", "Alt+V", "Ctrl+Q").
#pragma once

#include <string>
#include <string_view>

namespace quendril {

// Cmd becomes Ctrl (which Qt shows as the Command key on macOS), Option becomes Alt, and the Mac's
// Control key becomes Meta; a modifier written twice counts once. The key itself, the last part,
// is kept as written. The empty text stays empty.
[[nodiscard]] std::string portableShortcut(std::string_view shortcut);

} // namespace quendril
