// What was wrong in a wrong answer, told without giving the answer away: which person a verb form
// belongs to, which case a noun form is in, or the blanks and capitals a learner cannot see.
//
// Judging (which part is wrong, which person or case the typed forms belong to) is apart from
// wording (the sentence for the learner), so that what counts or keeps answers can read the
// judgement without the sentence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendril {

struct Exercise;

struct AnswerJudgement {
    // How each part of the answer (the verb or preposition, then the noun) came out.
    enum class Part {
        NotAsked, // the question has no such part
        Right,
        OtherForm,  // a form of the word, but of another person or case
        Missing,    // the other part was typed, this one not
        Unknown,    // no form of the word
        Incomplete, // the first words of a form of several words, without the rest
        Marks,      // the form asked, but for its combining marks (accentmarks.h)
    };
    // What a learner cannot see, when that is all that is wrong.
    enum class Unseen { Nothing, Blanks, Capitals, CapitalsAndBlanks };

    bool exact = false; // the typed text is the expected answer
    Part verb = Part::NotAsked;
    Part noun = Part::NotAsked;
    Unseen unseen = Unseen::Nothing;
    // The persons whose form the typed text starts with, and the cases whose form it ends with
    // (several when forms are alike), in increasing order.
    std::vector<int> typedPersons;
    std::vector<int> typedCases;
    // When the answer is right but for its combining marks: the typed words whose marks differ.
    std::vector<std::string> wrongMarks;
};

[[nodiscard]] AnswerJudgement judgeAnswer(const Exercise& exercise, std::string_view typed);
// One or two sentences for the learner; empty when the answer is right.
[[nodiscard]] std::string wordHint(const Exercise& exercise, const AnswerJudgement& judgement);

// Both parts' verdicts and the hint, as the window shows them after a wrong try.
struct AnswerAnalysis {
    using Part = AnswerJudgement::Part;

    Part verb = Part::NotAsked;
    Part noun = Part::NotAsked;
    std::string hint; // empty when the answer is right
};

[[nodiscard]] AnswerAnalysis analyseAnswer(const Exercise& exercise, std::string_view typed);

} // namespace quendril
