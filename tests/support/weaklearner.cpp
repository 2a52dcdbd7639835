/*
 * Simulated learners answer a Drill through its MemoryView and report, question by question, which
 * forms were asked and which they missed; measure then judges how the drawing followed those
 * misses. For each question the caller's beforeEach runs first, then the current exercise is read,
 * a wrong try may be typed, and the right answer always follows. Forms are named by strings built
 * in askedOf, so measure can find the same form in later questions. answerWithWeakDative misses
 * only dative nouns; answerMissingOneInFour misses at random by its own seed.
 */
#include "support/weaklearner.h"

#include "core/exercise.h"
#include "platform/text.h"

#include <algorithm>
#include <random>

namespace quendril::test {

namespace {

// The forms a question asks, none of them missed yet.
AskedQuestion askedOf(const Exercise& exercise) {
    const Exercise::Expected expected = exercise.expected();
    AskedQuestion question;
    if (!expected.verb.empty()) {
        // A verb form is named with its person, and a preposition without one, so each person of a
        // verb counts as its own form.
        const std::string word(NthField(exercise.verbLine, exercise.tab, 1));
        const std::string english(exercise.verbEnglish());
        question.forms.push_back(exercise.isPreposition()
                                     ? "preposition " + word + " / " + english
                                     : "verb " + word + " / " + english + " / " +
                                           std::to_string(exercise.person));
        question.missed.push_back(false);
        // A verb-only question whose case is 0, such as one with an infinitive to follow, is
        // counted under case 0; other verb-only questions keep the AskedQuestion's default case.
        if (expected.noun.empty() && expected.caseNumber == 0)
            question.caseNumber = 0;
    }
    if (!expected.noun.empty()) {
        question.caseNumber = expected.caseNumber;
        // The noun part is always pushed last, so missed.back() is the noun's flag whenever there
        // is a noun.
        question.forms.push_back(
            "noun " + std::string(NthField(exercise.nounLine, exercise.tab, 1)) + " / " +
            std::string(exercise.nounEnglish()) + " / " + std::to_string(expected.caseNumber));
        question.missed.push_back(false);
    }
    return question;
}

} // namespace

std::vector<AskedQuestion> answerWithWeakDative(Drill& drill, MemoryView& view, int questions,
                                                const std::function<void()>& beforeEach) {
    using Field = ExerciseView::Field;
    std::vector<AskedQuestion> asked;
    for (int i = 0; i < questions; ++i) {
        // beforeEach runs before the question is read, so a clock it moves stamps this question's
        // answers.
        beforeEach();
        const Exercise exercise = drill.exercise();
        const Exercise::Expected expected = exercise.expected();
        AskedQuestion question = askedOf(exercise);
        const bool dative = !expected.noun.empty() && expected.caseNumber == 3;
        if (dative)
            question.missed.back() = true;
        // The right answer is taken from the copy made before any typing.
        const std::string right = exercise.expectedAnswer();
        if (dative) {
            // The verb is typed right and the noun as "qqq", so only the noun part is wrong; the
            // right answer is then given to the same question.
            view.setText(Field::editAnswer, std::string(expected.verb) + " qqq");
            drill.NextQuestion();
        }
        view.setText(Field::editAnswer, right);
        drill.NextQuestion();
        asked.push_back(std::move(question));
    }
    return asked;
}

std::vector<AskedQuestion> answerMissingOneInFour(Drill& drill, MemoryView& view, int questions,
                                                  unsigned seed,
                                                  const std::function<void()>& beforeEach) {
    using Field = ExerciseView::Field;
    // The learner's own engine, apart from the drill's random source, keeps its misses the same
    // for a seed.
    std::mt19937 learner(seed);
    std::vector<AskedQuestion> asked;
    for (int i = 0; i < questions; ++i) {
        beforeEach();
        const Exercise exercise = drill.exercise();
        const Exercise::Expected expected = exercise.expected();
        AskedQuestion question = askedOf(exercise);
        const std::string right = exercise.expectedAnswer();
        // About one question in four gets a wrong try first; a question with no forms never does.
        if (learner() % 4 == 0 && !question.forms.empty()) {
            // One part missed, or both, each as likely.
            const std::size_t parts = question.forms.size();
            // With two parts, which is 0, 1 or 2: the first part missed, the second, or both. With
            // one part, which is always 0, and that part is missed.
            const std::size_t which = learner() % (parts == 2 ? 3 : 1);
            for (std::size_t part = 0; part < parts; ++part)
                question.missed[part] = which == 2 || which == part;
            // Missed parts are typed as "qqq" and right ones as expected, joined by a space: the
            // verb right with the noun missed gives "kalat qqq".
            std::string typed;
            if (!expected.verb.empty())
                typed = question.missed.front() ? "qqq" : std::string(expected.verb);
            if (!expected.noun.empty())
                typed += std::string(typed.empty() ? "" : " ") +
                         (question.missed.back() ? "qqq" : std::string(expected.noun));
            view.setText(Field::editAnswer, typed);
            drill.NextQuestion();
        }
        view.setText(Field::editAnswer, right);
        drill.NextQuestion();
        asked.push_back(std::move(question));
    }
    return asked;
}

DrawMeasures measure(const std::vector<std::vector<AskedQuestion>>& runs) {
    DrawMeasures result;
    int missed = 0;
    int missedBack = 0;
    std::vector<std::size_t> waits;
    int right = 0;
    int rightStayed = 0;
    for (const std::vector<AskedQuestion>& run : runs) {
        // The questions until the form is asked again; past the run's end when it is not.
        const auto wait = [&](std::size_t from, const std::string& form) {
            // It gives the distance to the next question that asks the form, or the run's length
            // when none does, which is longer than any wait within the run.
            for (std::size_t j = from + 1; j < run.size(); ++j) {
                if (std::find(run[j].forms.begin(), run[j].forms.end(), form) != run[j].forms.end())
                    return j - from;
            }
            return run.size();
        };
        const auto askedWithin = [&](std::size_t from, std::size_t count, const std::string& form) {
            return wait(from, form) <= count;
        };
        for (std::size_t i = 0; i < run.size(); ++i) {
            // Each question adds 1 / (run length × runs) to its case's share: with 2 runs of 60,
            // that is 1/120 a question.
            if (run[i].caseNumber >= 0)
                result.caseShare[static_cast<std::size_t>(run[i].caseNumber)] +=
                    1.0 / static_cast<double>(run.size() * runs.size());
            for (std::size_t part = 0; part < run[i].forms.size(); ++part) {
                // Only forms with room after them to come back in are judged.
                if (run[i].missed[part] && i + 10 < run.size()) {
                    ++missed;
                    missedBack += askedWithin(i, 10, run[i].forms[part]) ? 1 : 0;
                    waits.push_back(wait(i, run[i].forms[part]));
                } else if (!run[i].missed[part] && i + 20 < run.size()) {
                    ++right;
                    rightStayed += askedWithin(i, 20, run[i].forms[part]) ? 0 : 1;
                }
            }
        }
    }
    // Each share is 0 when no form of its kind could be judged.
    result.missedBackWithin10 = missed == 0 ? 0 : static_cast<double>(missedBack) / missed;
    if (!waits.empty()) {
        // nth_element puts only the middle wait in place; with an even count it takes the upper
        // middle: waits 3, 7, 1, 9 give 7.
        std::nth_element(waits.begin(),
                         waits.begin() + static_cast<std::ptrdiff_t>(waits.size() / 2),
                         waits.end());
        result.medianWaitOfMissed = static_cast<double>(waits[waits.size() / 2]);
    }
    result.misses = missed;
    result.rightNotBackWithin20 = right == 0 ? 0 : static_cast<double>(rightStayed) / right;
    return result;
}

} // namespace quendril::test
