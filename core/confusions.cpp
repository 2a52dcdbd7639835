// Naming the most frequent confusion.
#include "core/confusions.h"

namespace quendril {

bool Confusions::empty() const {
    for (const auto& row : cases) {
        for (const int count : row) {
            if (count > 0)
                return false;
        }
    }
    for (const auto& row : persons) {
        for (const int count : row) {
            if (count > 0)
                return false;
        }
    }
    return true;
}

std::string confusionSentence(const Confusions& confusions) {
    int most = 0;
    std::string what;
    const auto consider = [&](const auto& table, auto name) {
        for (std::size_t asked = 1; asked < table.size(); ++asked) {
            for (std::size_t typed = 1; typed < table[asked].size(); ++typed) {
                if (asked != typed && table[asked][typed] > most) {
                    most = table[asked][typed];
                    what = name(typed) + " where " + name(asked);
                }
            }
        }
    };
    consider(confusions.cases,
             [](std::size_t number) { return "the " + std::string(kCases[number].name); });
    consider(confusions.persons, [](std::size_t number) {
        return "the form for \u201C" + std::string(kPersons[number].pronoun) + "\u201D";
    });
    if (most == 0)
        return {};
    return "You most often write " + what + " is asked: " + std::to_string(most) +
           (most == 1 ? " time." : " times.");
}

} // namespace quendril
