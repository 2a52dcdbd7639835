// The answer the tests of the record give.
#include "support/answers.h"

#include <utility>

namespace quendril::test {

// Only time, number, outcome and typed text vary. The question is always verb-with-noun, person 3
// in case 4; the default typed text equals the expected answer.
AnswerRecord towerAnswer(std::int64_t time, std::uint64_t number, TryOutcome outcome,
                         std::string typed) {
    AnswerRecord record;
    record.time = time;
    record.number = number;
    record.folder = "/home/learner/words";
    record.kind = QuestionKind::VerbWithNoun;
    record.word = "kalon";
    record.wordEnglish = "see(s)";
    record.noun = "pira";
    record.nounEnglish = "the tower";
    record.person = 3;
    record.askedCase = 4;
    record.question = "he sees the tower";
    record.expected = "kalat piram";
    record.typed = std::move(typed);
    record.outcome = outcome;
    record.milliseconds = 1000;
    return record;
}

} // namespace quendril::test
