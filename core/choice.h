// The cases and persons that the learner chooses to practise: the drill then draws only questions
// that ask a chosen case and a chosen person. A verb followed by an infinitive asks its person and
// no case: it is drawn while its own tick, case 0, is on. A verb drawn alone asks its person only;
// a preposition without a noun asks the case it governs; a noun alone asks the nominative. The
// infinitive among the persons is always allowed: it has no choice of its own.
#pragma once

#include "core/grammar.h"

#include <algorithm>
#include <array>

namespace quendril {

struct Choice {
    std::array<bool, kCases.size()> cases;     // 0: verbs followed by an infinitive; 1 to 6
    std::array<bool, kPersons.size()> persons; // 1 to 6 used

    Choice() {
        cases.fill(true);
        persons.fill(true);
    }
    // Everything chosen: the drill draws as it always has.
    [[nodiscard]] bool everything() const {
        return std::all_of(cases.begin(), cases.end(), [](bool on) { return on; }) &&
               std::all_of(persons.begin() + 1, persons.end(), [](bool on) { return on; });
    }
    bool operator==(const Choice&) const = default;
};

} // namespace quendril
