// Counting the answered questions by case, by person and as a whole.
#include "core/sessionstatistics.h"

#include <cstddef>

namespace quendril {

int OutcomeCounts::count(Outcome outcome) const {
    switch (outcome) {
    case Outcome::FirstTry:
        return firstTry;
    case Outcome::AfterWrongTries:
        return afterWrongTries;
    case Outcome::Shown:
        return shown;
    }
    // Reached only for a value outside the three enumerators, since the switch returns for each of
    // them.
    return 0;
}

void OutcomeCounts::add(Outcome outcome) {
    switch (outcome) {
    case Outcome::FirstTry:
        ++firstTry;
        break;
    case Outcome::AfterWrongTries:
        ++afterWrongTries;
        break;
    case Outcome::Shown:
        ++shown;
        break;
    }
}

void SessionStatistics::record(const AnsweredQuestion& question) {
    // Shown wins over any wrong try, so a question shown after two wrong Nexts counts as Shown,
    // not AfterWrongTries.
    const auto outcome = [&](bool wrong) {
        return question.shown ? Outcome::Shown
               : wrong        ? Outcome::AfterWrongTries
                              : Outcome::FirstTry;
    };
    // Guards the array index: a negative number, or one at or past the array's size, is left out
    // of byCase and byPerson but still counts in the total.
    const auto counted = [](int number, int count) {
        return number >= 0 && number < count;
    };
    // The total judges the whole answer on wrongTried, while the case and person rows each use
    // their own part's flag.
    total.add(outcome(question.wrongTried));
    if (question.governedCase && counted(*question.governedCase, kCases))
        byCase[static_cast<std::size_t>(*question.governedCase)].add(
            outcome(question.casePartWrong));
    if (question.person && counted(*question.person, kPersons))
        byPerson[static_cast<std::size_t>(*question.person)].add(outcome(question.personPartWrong));
}

} // namespace quendril
