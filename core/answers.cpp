// The question cycle: starting the drill, judging the typed answer against the answer expected
// from the current lines, revealing it, and moving on after a correct answer.
#include "core/accentmarks.h"
#include "core/answeranalysis.h"
#include "core/answerrecord.h"
#include "core/drill.h"
#include "core/grammar.h"
#include "platform/text.h"

namespace quendril {

namespace {

using Field = ExerciseView::Field;

} // namespace

std::optional<LoadError> Drill::Init() {
    tab = Chr(9);
    if (auto error = LoadVocabFiles())
        return error;
    GetQuestion();
    return std::nullopt;
}

Exercise Drill::exercise() const {
    return {strCurrentVerb, strCurrentNoun, currentPerson, practisesNounsAlone(), tab};
}

bool Drill::CheckQuestion(bool reveal) {
    const std::string typed = m_view.text(Field::editAnswer);
    const std::string expected = exercise().expectedAnswer();
    if (reveal)
        m_view.setText(Field::editAnswer, expected);
    // Lacking only marks that may be left out, and not another form of the word (rosa for rosā).
    return textEquals(typed, expected) || (lacksOnlyMarks(typed, expected, m_leftOutMarks) &&
                                           !judgeAnswer(exercise(), typed).wrongMarks.empty());
}

void Drill::NextQuestion() {
    const bool correct = CheckQuestion(false);
    const std::string typed = m_view.text(Field::editAnswer);
    const bool answered = !typed.empty();
    if (correct) {
        // Right, but for accent marks that may be left out.
        const bool withoutMarks = answered && !textEquals(typed, exercise().expectedAnswer());
        if (answered) {
            m_view.setText(Field::editResult, "Last answer was correct.");
            // A question that stays on screen (nothing chosen can be drawn) is counted once.
            if (!m_tries.decided) {
                m_statistics.record(answeredQuestion());
                // A shown answer was recorded when it was shown.
                if (!m_tries.shown) {
                    keep(typed, TryOutcome::Correct, {}, false, withoutMarks);
                    reviewWeakSpot();
                }
                m_tries.decided = true;
            }
        }
        GetQuestion();
        if (withoutMarks)
            m_hint = "Mind the accent marks.";
    } else if (answered) {
        m_view.setText(Field::editResult, "Wrong!");
        if (m_tries.decided)
            return; // said, not counted
        const bool repeat = typed == m_tries.lastWrong;
        const bool first = m_tries.lastWrong.empty();
        if (!repeat) {
            ++m_wrongTries;
            m_tries.lastWrong = typed;
        }
        const Exercise asked = exercise();
        const AnswerJudgement judgement = judgeAnswer(asked, typed);
        const auto wrong = [](AnswerJudgement::Part part) {
            return part != AnswerJudgement::Part::Right && part != AnswerJudgement::Part::NotAsked;
        };
        m_tries.verbWrong |= wrong(judgement.verb);
        m_tries.nounWrong |= wrong(judgement.noun);
        if (first) {
            // As the record rates the forms: a part with nothing to type counts as wrong.
            const Exercise::Expected expected = asked.expected();
            m_tries.firstVerbWrong = expected.verb.empty() || wrong(judgement.verb);
            m_tries.firstNounWrong = expected.noun.empty() || wrong(judgement.noun);
        }
        m_hint = wordHint(asked, judgement);
        if (!m_tries.shown)
            keep(typed, TryOutcome::Wrong, judgement, repeat);
    }
}

void Drill::ShowAnswer() {
    const std::string typed = m_view.text(Field::editAnswer);
    CheckQuestion(true);
    if (!m_tries.shown && !m_tries.decided && m_questionsDrawn > 0) {
        const AnswerJudgement judgement =
            typed.empty() ? AnswerJudgement{} : judgeAnswer(exercise(), typed);
        keep(typed, TryOutcome::Shown, judgement, false);
        m_tries.shown = true;
        reviewWeakSpot();
    }
    m_tries.shown = true;
    m_hint.clear();
}

void Drill::keep(std::string_view typed, TryOutcome outcome, const AnswerJudgement& judgement,
                 bool repeat, bool withoutMarks) {
    if (!m_answers)
        return;
    AnswerRecord record =
        makeAnswerRecord(exercise(), m_view.text(Field::editQuestion), typed, outcome, judgement);
    record.number = m_questionsDrawn;
    record.repeat = repeat;
    record.withoutMarks = withoutMarks;
    m_answers->record(std::move(record));
}

// A question counts under the case its noun was asked in when a verb or preposition governed it,
// and under the person of its verb form when it has a verb; each judged on the part it concerns,
// or on the whole answer when that part is not asked (a verb followed by an infinitive).
AnsweredQuestion Drill::answeredQuestion() const {
    const Exercise::Expected expected = exercise().expected();
    AnsweredQuestion question;
    question.shown = m_tries.shown;
    question.wrongTried = !m_tries.lastWrong.empty();
    const bool governed =
        !strCurrentVerb.empty() && !strCurrentNoun.empty() && !practisesNounsAlone();
    if (governed && isCaseNumber(expected.caseNumber))
        question.governedCase = expected.caseNumber;
    if (!strCurrentVerb.empty() && !IsPreposition(strCurrentVerb) && isPersonNumber(currentPerson))
        question.person = currentPerson;
    question.casePartWrong = expected.noun.empty() ? question.wrongTried : m_tries.nounWrong;
    question.personPartWrong = expected.verb.empty() ? question.wrongTried : m_tries.verbWrong;
    return question;
}

// Each part asked is rated on its own: missed when the first wrong answer had it wrong, or when the
// answer was shown.
void Drill::reviewWeakSpot() {
    if (!m_weakSpots)
        return;
    const Exercise asked = exercise();
    if (asked.expectedAnswer().empty())
        return; // a Show that revealed nothing decides nothing
    // The parts that the record reviews, as it names them.
    const AnswerRecord parts = makeAnswerRecord(asked, {}, {}, TryOutcome::Correct, {});
    WeakSpots::Review review;
    if ((asksVerbForm(parts.kind) && parts.person) || asksPreposition(parts.kind)) {
        review.line = m_verbIndex;
        review.person = parts.person;
        review.lineMissed = m_tries.shown || m_tries.firstVerbWrong;
    }
    if (asksNounForm(parts.kind) && parts.askedCase && *parts.askedCase >= 1) {
        review.noun = m_nounIndex;
        review.caseNumber = *parts.askedCase;
        review.nounMissed = m_tries.shown || m_tries.firstNounWrong;
    }
    const AnsweredQuestion question = answeredQuestion();
    review.countedCase = question.governedCase;
    review.caseMissed = question.shown || question.casePartWrong;
    review.countedPerson = question.person;
    review.personMissed = question.shown || question.personPartWrong;
    m_weakSpots->review(review);
}

void Drill::forgetTries() {
    m_tries = {};
    m_hint.clear();
}

} // namespace quendril
