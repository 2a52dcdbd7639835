// Menu shortcut notation.
#include "shortcut.h"

#include <array>
#include <utility>

namespace quendril {

std::string portableShortcut(std::string_view shortcut) {
    if (shortcut.size() < 2)
        return std::string(shortcut); // "" or a lone key
    // Qt's portable order of modifiers, with the names that map onto each.
    constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 2>>, 4> modifiers{
        {{"Ctrl", {"Cmd", "Command"}},
         {"Alt", {"Option", "Alt"}},
         {"Shift", {"Shift", "Shift"}},
         {"Meta", {"Ctrl", "Control"}}}};
    // held[i] marks modifiers[i], so the output follows the table's order, not the input's, and a
    // repeated modifier sets the same flag again.
    std::array<bool, modifiers.size()> held{};
    std::string unknown;

    // The search starts one before the end, so a final '+' is the key itself: "Cmd++" gives the
    // key "+" and the modifier "Cmd".
    const std::size_t lastPlus = shortcut.rfind('+', shortcut.size() - 2);
    const std::string_view key =
        lastPlus == std::string_view::npos ? shortcut : shortcut.substr(lastPlus + 1);
    std::string_view rest =
        lastPlus == std::string_view::npos ? std::string_view{} : shortcut.substr(0, lastPlus);
    while (!rest.empty()) {
        const std::size_t plus = rest.find('+');
        const std::string_view part = rest.substr(0, plus);
        rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
        bool known = false;
        for (std::size_t i = 0; i < modifiers.size(); ++i) {
            // The input's Ctrl and Control mean the Mac's Control key and so map to Meta, while
            // Alt and Shift map to themselves.
            if (part == modifiers[i].second[0] || part == modifiers[i].second[1]) {
                held[i] = known = true;
                break;
            }
        }
        // Unrecognised parts keep their input order, repeats included, and go after the known
        // modifiers.
        if (!known)
            unknown.append(part).append("+");
    }

    std::string portable;
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        if (held[i])
            portable.append(modifiers[i].first).append("+");
    }
    // For example "Option+Cmd+Z" becomes "Ctrl+Alt+Z".
    return portable + unknown + std::string(key);
}

} // namespace quendril
