// The most frequent confusions, their sentences and the choices that practise them.
#include "core/confusions.h"

namespace quendril {

// The tables are scanned whole, row 0 and column 0 included, so any positive cell in either table
// makes the record non-empty, even one outside the cases and persons 1 to 6.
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

std::optional<Confusion> mostFrequentConfusion(const Confusions& confusions, ConfusionOf kind) {
    std::optional<Confusion> most;
    const auto consider = [&](const auto& table) {
        // Both indices start at 1, so row and column 0 never yield a confusion. The diagonal, a
        // form right for what was asked, is skipped. A cell must strictly beat the best so far, so
        // the first cell in row order keeps a tie: with cases[3][4] and cases[4][3] both 5, asked
        // 3 and written 4 is returned. With no positive count, the result stays empty.
        for (std::size_t asked = 1; asked < table.size(); ++asked) {
            for (std::size_t written = 1; written < table[asked].size(); ++written) {
                const int count = table[asked][written];
                if (asked != written && count > (most ? most->count : 0))
                    most = Confusion{static_cast<int>(asked), static_cast<int>(written), count};
            }
        }
    };
    if (kind == ConfusionOf::Cases)
        consider(confusions.cases);
    else
        consider(confusions.persons);
    return most;
}

std::string confusionSentence(const Confusion& confusion, ConfusionOf kind) {
    // A number outside the valid range is named as an empty string, leaving a gap in the sentence
    // rather than failing.
    const auto name = [kind](int number) {
        const auto index = static_cast<std::size_t>(number);
        if (kind == ConfusionOf::Cases)
            return isCaseNumber(number) ? "the " + std::string(kCases[index].name) : std::string();
        return isPersonNumber(number)
                   ? "the form for \u201C" + std::string(kPersons[index].pronoun) + "\u201D"
                   : std::string();
    };
    return "You most often write " + name(confusion.written) + " where " + name(confusion.asked) +
           " is asked: " + std::to_string(confusion.count) +
           (confusion.count == 1 ? " time." : " times.");
}

Choice choiceFor(const Confusion& confusion, ConfusionOf kind, Choice choice) {
    // Every tick of that kind is cleared, case 0 and person 0 included, and then only the two
    // numbers within 1 to size-1 are set again; the other kind stays as passed in.
    auto& chosen = kind == ConfusionOf::Cases ? choice.cases : choice.persons;
    chosen.fill(false);
    for (const int number : {confusion.asked, confusion.written}) {
        if (number >= 1 && static_cast<std::size_t>(number) < chosen.size())
            chosen[static_cast<std::size_t>(number)] = true;
    }
    return choice;
}

} // namespace quendril
