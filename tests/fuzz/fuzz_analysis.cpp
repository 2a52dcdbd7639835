// Fuzzes the answer analysis on fuzzed lines, persons, word kinds and typed answers. The hint is
// empty exactly when the answer is right; it never holds a word of the expected answer that the
// typed answer lacks; and the person or case asked is never named as the one typed. Forms are
// made of letters that no sentence of a hint uses as a word of its own, and the English of other
// letters, so that a word of a form found in a hint was given away.
#include "core/answeranalysis.h"
#include "core/exercise.h"
#include "platform/text.h"
#include "support/words.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

// A word of one to four letters from the given set.
std::string word(FuzzedDataProvider& input, const std::vector<std::string>& letters) {
    std::string text;
    const int length = input.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < length; ++i)
        text += letters[input.ConsumeIntegralInRange<std::size_t>(0, letters.size() - 1)];
    return text;
}

// One or two words (a reflexive form has two).
std::string form(FuzzedDataProvider& input, const std::vector<std::string>& letters) {
    std::string text = word(input, letters);
    if (input.ConsumeIntegralInRange(0, 3) == 0)
        text += " " + word(input, letters);
    return text;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            found.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Letters of the forms: none makes a word of a hint; one composes with a mark.
    const std::vector<std::string> formLetters{"q",      "x",       "z",     "\u011D",
                                               "\u015D", "e\u0301", "\u00E9"};
    const std::vector<std::string> englishLetters{"a", "b", "o", "s", "(s)", "/", " ("};

    const int kind = input.ConsumeIntegralInRange(0, 2); // verb, preposition, none
    std::string verbLine;
    if (kind == 0) {
        for (int person = 0; person <= 6; ++person)
            verbLine += form(input, formLetters) + "\t";
        verbLine += std::to_string(input.ConsumeIntegralInRange(0, 6)) + "\t";
    } else if (kind == 1) {
        verbLine = form(input, formLetters) + "\t" +
                   std::to_string(input.ConsumeIntegralInRange(1, 6)) + "\t";
    }
    if (kind != 2)
        verbLine += word(input, englishLetters);
    std::string nounLine;
    if (kind == 2 || input.ConsumeBool()) {
        for (int nounCase = 1; nounCase <= 6; ++nounCase)
            nounLine += form(input, formLetters) + "\t";
        nounLine += word(input, englishLetters);
    }
    if (verbLine.empty() && nounLine.empty())
        return 0;
    quendril::Exercise exercise;
    exercise.verbLine = verbLine;
    exercise.nounLine = nounLine;
    exercise.person = kind == 0 ? input.ConsumeIntegralInRange(0, 6) : 0;
    exercise.nounsAlone = kind == 2;

    // Typed: words of the lines' forms and others, as a learner mixes them up, or the answer.
    const std::string answer = exercise.expectedAnswer();
    std::string typed;
    if (input.ConsumeIntegralInRange(0, 4) == 0) {
        typed = answer;
    } else {
        std::vector<std::string> pool = words(answer);
        for (const std::string_view line : {std::string_view(verbLine), std::string_view(nounLine)})
            for (std::int64_t field = 1; field <= 7; ++field)
                for (const std::string& w :
                     words(quendril::NthField(line, quendril::kFieldSeparator, field)))
                    pool.push_back(w);
        pool.push_back(word(input, formLetters));
        const int count = input.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                typed += input.ConsumeIntegralInRange(0, 5) == 0 ? "  " : " ";
            typed += pool[input.ConsumeIntegralInRange<std::size_t>(0, pool.size() - 1)];
        }
    }

    using quendril::test::holdsWord;
    const quendril::AnswerJudgement judgement = quendril::judgeAnswer(exercise, typed);
    const std::string hint = quendril::wordHint(exercise, judgement);
    if (hint.empty() != quendril::textEquals(typed, answer))
        std::abort(); // a hint for a right answer, or none for a wrong one
    const std::string typedNfc = quendril::normalizeNfc(typed);
    for (const std::string& expected : words(quendril::normalizeNfc(answer))) {
        if (!holdsWord(typedNfc, expected) && holdsWord(hint, expected))
            std::abort(); // gives away a word that was not typed
    }
    const auto names = [](const std::vector<int>& numbers, int asked) {
        return std::find(numbers.begin(), numbers.end(), asked) != numbers.end();
    };
    using Part = quendril::AnswerJudgement::Part;
    if (judgement.verb == Part::OtherForm && names(judgement.typedPersons, exercise.person))
        std::abort(); // the person asked named as the one typed
    if (judgement.noun == Part::OtherForm &&
        names(judgement.typedCases, exercise.expected().caseNumber))
        std::abort(); // the case asked named as the one typed
    return 0;
}
