// The cases and persons of the language, with the names that every window and message uses.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quendril {

// Case numbers 1 to 6 select a noun form; 0 marks a verb that is followed by an infinitive.
struct GrammaticalCase {
    std::string_view name;  // in a sentence: "the dative"
    std::string_view title; // in a label: "(Dative)", a column, a chart
};
inline constexpr std::array<GrammaticalCase, 7> kCases{{
    {"infinitive", "Infinitive"},
    {"nominative", "Nominative"},
    {"genitive", "Genitive"},
    {"dative", "Dative"},
    {"accusative", "Accusative"},
    {"ablative", "Ablative"},
    {"locative", "Locative"},
}};

// Persons 1 to 6 are the subjects "I" to "they"; 0 is no person (the infinitive, a preposition),
// named as the infinitive is among the cases.
struct GrammaticalPerson {
    std::string_view pronoun;   // the English subject; none for person 0
    std::string_view reflexive; // what "oneself" becomes for this person
};
inline constexpr std::array<GrammaticalPerson, 7> kPersons{{
    {"", "oneself"},
    {"I", "myself"},
    {"you (Sing.)", "yourself"},
    {"he", "himself"},
    {"we", "ourselves"},
    {"you (Pl.)", "yourselves"},
    {"they", "themselves"},
}};

[[nodiscard]] constexpr bool isCaseNumber(long long number) {
    return number >= 0 && number < static_cast<long long>(kCases.size());
}
[[nodiscard]] constexpr bool isPersonNumber(long long number) {
    return number >= 0 && number < static_cast<long long>(kPersons.size());
}

} // namespace quendril
