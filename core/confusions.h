// What the learner writes where another case or person is asked, counted over the record of
// answers, and the one sentence that names the most frequent confusion.
#pragma once

#include "core/grammar.h"

#include <array>
#include <string>

namespace quendril {

struct Confusions {
    static constexpr std::size_t kCases = quendril::kCases.size();
    static constexpr std::size_t kPersons = quendril::kPersons.size();
    // [asked][typed]: tries whose typed form belongs to one case (or person) alone; 1 to 6 used.
    std::array<std::array<int, kCases>, kCases> cases{};
    std::array<std::array<int, kPersons>, kPersons> persons{};

    [[nodiscard]] bool empty() const;
};

// "You most often write the ablative where the dative is asked: 7 times." Cases before persons
// where counts tie; empty when nothing was ever confused.
[[nodiscard]] std::string confusionSentence(const Confusions& confusions);

} // namespace quendril
