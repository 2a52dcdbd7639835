// This run's answers, counted by the case that the noun was asked in and by the person of the verb
// form, so that the learner sees which of them still trip them up. The record of answers counts
// the same way over all runs.
#pragma once

#include "core/grammar.h"

#include <array>
#include <optional>

namespace quendril {

// How a question ended, judged on one part of its answer or on the whole of it. A question shown
// is shown, however it was tried before.
enum class Outcome { FirstTry, AfterWrongTries, Shown };

struct OutcomeCounts {
    int firstTry = 0;
    int afterWrongTries = 0;
    int shown = 0;

    [[nodiscard]] int questions() const { return firstTry + afterWrongTries + shown; }
    [[nodiscard]] int count(Outcome outcome) const;
    void add(Outcome outcome);
    bool operator==(const OutcomeCounts&) const = default;
};

// One question that Next left: what it asked and how the learner got there.
struct AnsweredQuestion {
    std::optional<int> governedCase; // 0: an infinitive follows; 1 to 6: nominative to locative
    std::optional<int> person;       // 0: the infinitive; 1 to 6: I to they
    bool shown = false;
    bool wrongTried = false;      // some Next on it found the answer wrong
    bool casePartWrong = false;   // ... and, of those, one with the noun wrong
    bool personPartWrong = false; // ... one with the verb form wrong
};

struct SessionStatistics {
    static constexpr int kCases = static_cast<int>(quendril::kCases.size());
    static constexpr int kPersons = static_cast<int>(quendril::kPersons.size());

    // Each question that has a case counts once under it, judged on its noun; each that has a
    // person, once under it, judged on its verb form; every question once in the total, judged on
    // its whole answer, as the running score counts it.
    std::array<OutcomeCounts, kCases> byCase{};
    std::array<OutcomeCounts, kPersons> byPerson{};
    OutcomeCounts total;

    void record(const AnsweredQuestion& question);
    [[nodiscard]] bool empty() const { return total.questions() == 0; }
};

} // namespace quendril
