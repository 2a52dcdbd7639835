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
            ++(m_shown ? m_score.shown : m_score.correct);
        }
        GetQuestion();
    } else if (answered) {
        m_view.setText(Field::editResult, "Wrong!");
        if (typed != m_lastWrongTry) {
            ++m_score.wrongTries;
            m_lastWrongTry = typed;
        }
        m_hint = analyseAnswer(typed).hint;
    }
}

void Drill::ShowAnswer() {
    CheckQuestion(true);
    m_shown = true;
    m_hint.clear();
}

void Drill::forgetTries() {
    m_shown = false;
    m_lastWrongTry.clear();
    m_hint.clear();
}

} // namespace quendril
