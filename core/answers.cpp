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

std::string Drill::expectedAnswer() const {
    const std::int32_t n = CountSymbols(tab, strCurrentVerb);
    const std::string_view verbPart =
        NthField(strCurrentVerb, tab, std::int64_t{currentPerson} + 1);
    const std::int32_t caseNumber =
        practisesNounsAlone() ? 1 : toInt32(Val(NthField(strCurrentVerb, tab, n)));
    const std::string_view nounPart = NthField(strCurrentNoun, tab, caseNumber);
    std::string answer;
    answer.reserve(verbPart.size() + 1 + nounPart.size());
    answer.append(verbPart).append(" ").append(nounPart);
    return Trim(answer);
}

bool Drill::CheckQuestion(bool reveal) {
    const std::string typed = m_view.text(Field::editAnswer);
    const std::string expected = expectedAnswer();
    if (reveal)
        m_view.setText(Field::editAnswer, expected);
    return TextEquals(typed, expected);
}

void Drill::NextQuestion() {
    const bool correct = CheckQuestion(false);
    const bool answered = !m_view.text(Field::editAnswer).empty();
    if (correct) {
        if (answered)
            m_view.setText(Field::editResult, "Last answer was correct.");
        GetQuestion();
    } else if (answered) {
        m_view.setText(Field::editResult, "Wrong!");
    }
}

void Drill::ShowAnswer() {
    CheckQuestion(true);
}

} // namespace quendril
