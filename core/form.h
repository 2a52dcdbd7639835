// A form the learner is asked for, keyed so that edits elsewhere in a vocabulary file, or a new
// order of its lines, keep what is known of it: the line's first field and English field, and
// the person (a verb form) or the case (a noun form); a preposition is one form. Each form met has
// a memory state (memorymodel.h).
#pragma once

#include "core/memorymodel.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quendril {

enum class FormPart { VerbForm = 0, NounForm = 1, Preposition = 2 };

struct FormKey {
    std::string word;    // the line's first field
    std::string english; // its English field
    FormPart part = FormPart::VerbForm;
    int number = 0; // the person (0 the infinitive, 1 to 6) or the case (1 to 6); 0 otherwise

    bool operator==(const FormKey&) const = default;
};

// A line's first field and English field, as a form's key begins: views into a word list.
struct WordRef {
    std::string_view word;
    std::string_view english;

    bool operator==(const WordRef&) const = default;
};

struct FormMemory {
    FormKey key;
    fsrs::MemoryState state;
    std::int64_t lastReview = 0; // milliseconds since 1970 UTC
    int reviews = 0;
    int lapses = 0;          // reviews rated Again
    bool lastMissed = false; // the last review was rated Again
    // The right first tries it still needs to be through its relearning steps (relearning.h);
    // the draw reads them only of the forms last reviewed today, 0 for the others.
    int relearning = 0;
};

// A day, in the milliseconds that the record's times count.
inline constexpr std::int64_t kDayMilliseconds = 24LL * 3600 * 1000;

// Whole days between two reviews, as the model's reference counts them: calendar days in UTC, so
// that two reviews on the same day are 0 days apart (and so is a review dated before the last).
[[nodiscard]] inline double reviewDays(std::int64_t earlier, std::int64_t later) {
    return later > earlier
               ? static_cast<double>(later / kDayMilliseconds - earlier / kDayMilliseconds)
               : 0.0;
}

} // namespace quendril
