// One judged try or one Show, as the record of answers keeps it: what was asked, what was typed,
// how it came out and which person and case the typed forms belong to. The drill makes it from
// the exercise on screen and hands it to an AnswerSink; the window adds the time and the folder.
#pragma once

#include "core/answeranalysis.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

struct Exercise;

// What a question asks for; the name is what the record and its export write.
enum class QuestionKind {
    VerbWithNoun,
    PrepositionWithNoun,
    VerbWithInfinitive,
    VerbAlone,
    PrepositionAlone,
    NounAlone,
};
[[nodiscard]] std::string_view kindName(QuestionKind kind);
[[nodiscard]] std::optional<QuestionKind> kindNamed(std::string_view name);

// Which parts a question of that kind asks: the verb form of a person, a preposition, a noun form.
[[nodiscard]] bool asksVerbForm(QuestionKind kind);
[[nodiscard]] bool asksPreposition(QuestionKind kind);
[[nodiscard]] bool asksNounForm(QuestionKind kind);

enum class TryOutcome { Correct, Wrong, Shown };
[[nodiscard]] std::string_view outcomeName(TryOutcome outcome);
[[nodiscard]] std::optional<TryOutcome> outcomeNamed(std::string_view name);

struct AnswerRecord {
    std::int64_t time = 0;    // milliseconds since 1970-01-01 UTC
    std::int64_t session = 0; // set by the record: one number per run
    std::uint64_t number = 0; // the question's number in this run
    std::string folder;       // the vocabulary folder
    QuestionKind kind = QuestionKind::VerbWithNoun;
    // The verb or preposition line's first field and English field; the noun line's.
    std::string word;
    std::string wordEnglish;
    std::string noun;
    std::string nounEnglish;
    std::optional<int> person;    // 0 to 6, as in grammar.h; none when no verb was asked
    std::optional<int> askedCase; // 0 (an infinitive follows) to 6; none when no noun was asked
    std::string question;
    std::string expected;
    std::string typed; // for a Show, what stood in the answer field before it
    TryOutcome outcome = TryOutcome::Correct;
    // The persons and the cases whose forms the typed text holds (several when forms are alike).
    std::vector<int> typedPersons;
    std::vector<int> typedCases;
    std::int64_t milliseconds = 0; // from the question appearing to this answer
    // For the statistics: the try repeats the last wrong try on the question word for word; the
    // part that the person's and the case's counts judge was wrong on it.
    bool repeat = false;
    bool verbWrong = false;
    bool nounWrong = false;
    // A right answer that lacked only accent marks the learner chose to leave out.
    bool withoutMarks = false;
};

// The record of a try on `exercise`, without its time, folder and duration. `judgement` is the
// analysis of `typed`; for a correct try the typed forms are those of the expected answer.
[[nodiscard]] AnswerRecord makeAnswerRecord(const Exercise& exercise, std::string_view question,
                                            std::string_view typed, TryOutcome outcome,
                                            const AnswerJudgement& judgement);

// Where the drill hands each record as it happens.
class AnswerSink {
public:
    virtual ~AnswerSink() = default;
    virtual void record(AnswerRecord&& record) = 0;
};

// "2,4": numbers as the record writes a list of them; and back, skipping what is no number.
[[nodiscard]] std::string joinNumbers(const std::vector<int>& numbers);
[[nodiscard]] std::vector<int> splitNumbers(std::string_view text);

} // namespace quendril
