// What the learner writes where another case or person is asked, counted over the record of
// answers; the most frequent confusion of cases and of persons, each in a sentence, and the
// choice that practises it.
#pragma once

#include "core/choice.h"
#include "core/grammar.h"

#include <array>
#include <optional>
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

// Confusions of cases, or of persons.
enum class ConfusionOf { Cases, Persons };

// One confusion: the case (or person) asked, the one written instead, and how often.
struct Confusion {
    int asked = 0;
    int written = 0;
    int count = 0;

    bool operator==(const Confusion&) const = default;
};

// The learner's most frequent confusion of that kind (the first asked, then the first written,
// where counts tie); none when nothing of that kind was ever confused.
[[nodiscard]] std::optional<Confusion> mostFrequentConfusion(const Confusions& confusions,
                                                             ConfusionOf kind);

// "You most often write the accusative where the dative is asked: 12 times."
[[nodiscard]] std::string confusionSentence(const Confusion& confusion, ConfusionOf kind);

// The choice that practises just that confusion: its two cases, keeping the persons and leaving
// out verbs followed by an infinitive; or its two persons, keeping the cases.
[[nodiscard]] Choice choiceFor(const Confusion& confusion, ConfusionOf kind, Choice choice);

} // namespace quendril
