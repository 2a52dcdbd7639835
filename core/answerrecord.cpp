// Making the record of a try from the exercise it was made on.
#include "core/answerrecord.h"

#include "core/exercise.h"
#include "core/grammar.h"
#include "platform/text.h"

#include <array>
#include <charconv>

namespace quendril {

namespace {

// The order must match QuestionKind's enumerators: kindName indexes this array by the enum's value
// and kindNamed casts an index back, so reordering either side changes the names written to and
// read from records.
constexpr std::array<std::string_view, 6> kKindNames{
    "verb with noun", "preposition with noun", "verb with infinitive",
    "verb alone",     "preposition alone",     "noun alone",
};

// The tests go in order: a drill of nouns alone or a missing verb line wins over everything, then
// a preposition line, then a verb without a noun line; otherwise case 0 means an infinitive
// follows the verb.
QuestionKind kindOf(const Exercise& exercise, const Exercise::Expected& expected) {
    if (exercise.nounsAlone || exercise.verbLine.empty())
        return QuestionKind::NounAlone;
    if (exercise.isPreposition())
        return exercise.nounLine.empty() ? QuestionKind::PrepositionAlone
                                         : QuestionKind::PrepositionWithNoun;
    if (exercise.nounLine.empty())
        return QuestionKind::VerbAlone;
    return expected.caseNumber == 0 ? QuestionKind::VerbWithInfinitive : QuestionKind::VerbWithNoun;
}

// OtherForm, Missing, Unknown, Incomplete and Marks all count as wrong.
bool partWrong(AnswerJudgement::Part part) {
    return part != AnswerJudgement::Part::Right && part != AnswerJudgement::Part::NotAsked;
}

} // namespace

std::string_view kindName(QuestionKind kind) {
    // The kind must be one of the six enumerators, since the cast indexes the array unchecked.
    return kKindNames[static_cast<std::size_t>(kind)];
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<QuestionKind> kindNamed(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name)
            return static_cast<QuestionKind>(i);
    }
    return std::nullopt;
}

bool asksVerbForm(QuestionKind kind) {
    return kind == QuestionKind::VerbWithNoun || kind == QuestionKind::VerbWithInfinitive ||
           kind == QuestionKind::VerbAlone;
}

bool asksPreposition(QuestionKind kind) {
    return kind == QuestionKind::PrepositionWithNoun || kind == QuestionKind::PrepositionAlone;
}

bool asksNounForm(QuestionKind kind) {
    return kind == QuestionKind::VerbWithNoun || kind == QuestionKind::PrepositionWithNoun ||
           kind == QuestionKind::NounAlone;
}

std::string_view outcomeName(TryOutcome outcome) {
    switch (outcome) {
    case TryOutcome::Correct:
        return "correct";
    case TryOutcome::Wrong:
        return "wrong";
    case TryOutcome::Shown:
        return "shown";
    }
    // Reached only for a value outside the three enumerators, giving an empty name.
    return {};
}

std::optional<TryOutcome> outcomeNamed(std::string_view name) {
    for (const TryOutcome outcome : {TryOutcome::Correct, TryOutcome::Wrong, TryOutcome::Shown}) {
        if (outcomeName(outcome) == name)
            return outcome;
    }
    return std::nullopt;
}

AnswerRecord makeAnswerRecord(const Exercise& exercise, std::string_view question,
                              std::string_view typed, TryOutcome outcome,
                              const AnswerJudgement& judgement) {
    const Exercise::Expected expected = exercise.expected();
    AnswerRecord record;
    record.kind = kindOf(exercise, expected);
    // A noun-alone question has no verb line, so word and wordEnglish stay empty.
    if (record.kind != QuestionKind::NounAlone) {
        record.word = NthField(exercise.verbLine, exercise.tab, 1);
        record.wordEnglish = exercise.verbEnglish();
    }
    if (asksNounForm(record.kind)) {
        record.noun = NthField(exercise.nounLine, exercise.tab, 1);
        record.nounEnglish = exercise.nounEnglish();
    }
    // A person is kept only for verb-form kinds and only when isPersonNumber accepts it;
    // prepositions never get one.
    if (asksVerbForm(record.kind) && isPersonNumber(exercise.person))
        record.person = exercise.person;
    // A verb with an infinitive records case 0; noun kinds record only a case above 0 that
    // isCaseNumber accepts.
    if (record.kind == QuestionKind::VerbWithInfinitive ||
        (asksNounForm(record.kind) && expected.caseNumber > 0 && isCaseNumber(expected.caseNumber)))
        record.askedCase = expected.caseNumber;
    record.question = question;
    record.expected = exercise.expectedAnswer();
    record.typed = typed;
    record.outcome = outcome;

    // For a correct try the judgement's lists are not used: the persons and cases are found by
    // comparing each field of the lines with the expected forms.
    if (outcome == TryOutcome::Correct) {
        // Every person and case whose form is the one typed, as the analysis names them.
        if (record.person) {
            // Person p's form is field p + 1, the infinitive being field 1; if fields 2 and 5 both
            // equal the expected verb, typedPersons becomes {1, 4}.
            for (int person = 0; person < static_cast<int>(kPersons.size()); ++person) {
                if (NthField(exercise.verbLine, exercise.tab, person + 1) == expected.verb)
                    record.typedPersons.push_back(person);
            }
        }
        if (asksNounForm(record.kind)) {
            // Case n's form is field n, so the loop starts at 1.
            for (int nounCase = 1; nounCase < static_cast<int>(kCases.size()); ++nounCase) {
                if (NthField(exercise.nounLine, exercise.tab, nounCase) == expected.noun)
                    record.typedCases.push_back(nounCase);
            }
        }
    } else {
        if (record.person)
            record.typedPersons = judgement.typedPersons;
        if (asksNounForm(record.kind))
            record.typedCases = judgement.typedCases;
    }
    // Only a wrong try sets these; a Show leaves both false. A part with no expected form counts
    // as wrong.
    if (outcome == TryOutcome::Wrong) {
        record.verbWrong = expected.verb.empty() || partWrong(judgement.verb);
        record.nounWrong = expected.noun.empty() || partWrong(judgement.noun);
    }
    return record;
}

// {2, 4} gives "2,4"; an empty list gives an empty text.
std::string joinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty())
            text += ',';
        text += std::to_string(number);
    }
    return text;
}

// Each comma-separated piece must parse whole as an int: "2,,x,4" gives {2, 4}, and " 4" or "+4"
// are skipped.
std::vector<int> splitNumbers(std::string_view text) {
    std::vector<int> numbers;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (error == std::errc() && end == part.data() + part.size())
            numbers.push_back(number);
        // With no comma left, substr took the rest as the last piece.
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return numbers;
}

} // namespace quendril
