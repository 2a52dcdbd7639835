// The question cycle: starting the drill, judging the typed answer against the answer expected
// from the current lines, revealing it, and moving on after a correct answer.
#include "core/drill.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quendril {

namespace {

using Field = ExerciseView::Field;

// A case number read with Val, as a whole number; what no int32 holds is out of every range
// anyway, so it is clamped.
std::int32_t toInt32(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, lowest, highest)));
}

} // namespace

std::optional<LoadError> Drill::Init() {
    tab = Chr(9);
    if (auto error = LoadVocabFiles())
        return error;
    GetQuestion();
    return std::nullopt;
}

Drill::Expected Drill::expectedParts() const {
    const std::int32_t n = CountSymbols(tab, strCurrentVerb);
    Expected expected;
    expected.verb = NthField(strCurrentVerb, tab, std::int64_t{currentPerson} + 1);
    expected.caseNumber =
        practisesNounsAlone() ? 1 : toInt32(Val(NthField(strCurrentVerb, tab, n)));
    expected.noun = NthField(strCurrentNoun, tab, expected.caseNumber);
    return expected;
}

std::string Drill::expectedAnswer() const {
    const Expected expected = expectedParts();
    std::string answer;
    answer.reserve(expected.verb.size() + 1 + expected.noun.size());
    answer.append(expected.verb).append(" ").append(expected.noun);
    return Trim(answer);
}

bool Drill::CheckQuestion(bool reveal) {
    const std::string typed = m_view.text(Field::editAnswer);
    const std::string expected = expectedAnswer();
    if (reveal)
        m_view.setText(Field::editAnswer, expected);
    return textEquals(typed, expected);
}

void Drill::NextQuestion() {
    const bool correct = CheckQuestion(false);
    const std::string typed = m_view.text(Field::editAnswer);
    const bool answered = !typed.empty();
    if (correct) {
        if (answered) {
            m_view.setText(Field::editResult, "Last answer was correct.");
            m_statistics.record(answeredQuestion());
        }
        GetQuestion();
    } else if (answered) {
        m_view.setText(Field::editResult, "Wrong!");
        if (typed != m_tries.lastWrong) {
            ++m_wrongTries;
            m_tries.lastWrong = typed;
        }
        AnswerAnalysis analysis = analyseAnswer(typed);
        const auto wrong = [](AnswerAnalysis::Part part) {
            return part != AnswerAnalysis::Part::Right && part != AnswerAnalysis::Part::NotAsked;
        };
        m_tries.verbWrong |= wrong(analysis.verb);
        m_tries.nounWrong |= wrong(analysis.noun);
        m_hint = std::move(analysis.hint);
    }
}

void Drill::ShowAnswer() {
    CheckQuestion(true);
    m_tries.shown = true;
    m_hint.clear();
}

// A question counts under the case its noun was asked in when a verb or preposition governed it,
// and under the person of its verb form when it has a verb; each judged on the part it concerns,
// or on the whole answer when that part is not asked (a verb followed by an infinitive).
AnsweredQuestion Drill::answeredQuestion() const {
    const Expected expected = expectedParts();
    AnsweredQuestion question;
    question.shown = m_tries.shown;
    question.wrongTried = !m_tries.lastWrong.empty();
    const bool governed =
        !strCurrentVerb.empty() && !strCurrentNoun.empty() && !practisesNounsAlone();
    if (governed && expected.caseNumber >= 0 && expected.caseNumber < SessionStatistics::kCases)
        question.governedCase = expected.caseNumber;
    if (!strCurrentVerb.empty() && !IsPreposition(strCurrentVerb) && currentPerson >= 0 &&
        currentPerson < SessionStatistics::kPersons)
        question.person = currentPerson;
    question.casePartWrong = expected.noun.empty() ? question.wrongTried : m_tries.nounWrong;
    question.personPartWrong = expected.verb.empty() ? question.wrongTried : m_tries.verbWrong;
    return question;
}

void Drill::forgetTries() {
    m_tries = {};
    m_hint.clear();
}

} // namespace quendril
