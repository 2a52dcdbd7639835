// What was wrong in a wrong answer, told without giving the answer away: which person a verb form
// belongs to, which case a noun form is in, or the blanks and capitals a learner cannot see.
#pragma once

#include <string>

namespace quendril {

struct AnswerAnalysis {
    // How each part of the answer (the verb or preposition, then the noun) came out.
    enum class Part {
        NotAsked, // the question has no such part
        Right,
        OtherForm, // a form of the word, but of another person or case
        Missing,   // the other part was typed, this one not
        Unknown,   // no form of the word
    };

    Part verb = Part::NotAsked;
    Part noun = Part::NotAsked;
    // One or two sentences for the learner; empty when the answer is right.
    std::string hint;
};

} // namespace quendril
