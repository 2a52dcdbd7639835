// One exercise as a value: the lines it was built from, the person it asks for and the word kinds
// practised; and the answer that it expects. The drill hands it out; the answer analysis, the
// statistics and the record of answers read it.
#pragma once

#include "core/vocabularyfile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quendril {

struct Exercise {
    std::string_view verbLine; // the verb or preposition line; empty when none was drawn
    std::string_view nounLine; // empty when no noun was drawn
    std::int32_t person = 0;   // 0: no person (an infinitive or a preposition); 1 to 6
    bool nounsAlone = false;   // nouns practised alone: asked in the nominative
    std::string_view tab = kFieldSeparator;

    // The parts of the answer that the exercise expects: the verb form for the person (or the
    // preposition), the case the noun is asked in, and the noun in that case.
    struct Expected {
        std::string_view verb;
        std::int32_t caseNumber = 0;
        std::string_view noun;
    };
    [[nodiscard]] Expected expected() const;
    // The whole answer: the verb form, a blank, the noun form, without blanks at the ends.
    [[nodiscard]] std::string expectedAnswer() const;
    [[nodiscard]] bool isPreposition() const { return isPrepositionLine(verbLine, tab); }
    // The English field of the verb or preposition line, or of the noun line.
    [[nodiscard]] std::string_view verbEnglish() const;
    [[nodiscard]] std::string_view nounEnglish() const;
};

} // namespace quendril
