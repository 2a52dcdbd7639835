// Judging a wrong answer and putting it in words: the invisible differences first (blanks,
// capitals), then the accent marks, then the verb form and the noun form matched as whole words
// against every form of the two lines the exercise was built from.
#include "core/answeranalysis.h"

#include "core/accentmarks.h"
#include "core/english.h"
#include "core/exercise.h"
#include "core/grammar.h"
#include "core/vocabularyfile.h"
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace quendril {

namespace {

using Part = AnswerJudgement::Part;
using Unseen = AnswerJudgement::Unseen;

// Blanks at the ends dropped and runs of blanks made one.
std::string singleBlanks(std::string_view text) {
    std::string result;
    for (const char c : trimView(text)) {
        if (c != ' ' || result.empty() || result.back() != ' ')
            result.push_back(c);
    }
    return result;
}

// "a", "a or b", "a, b or c"; with `word` "and", "a and b".
std::string either(const std::vector<std::string>& names, std::string_view word = " or ") {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? word : ", ";
        text += names[i];
    }
    return text;
}

// Whether `text` is one of the line's answer fields: a noun's six cases, a verb's infinitive and
// six persons, a preposition.
bool isFormOf(std::string_view line, bool noun, std::string_view text, std::string_view tab) {
    if (line.empty())
        return false;
    const auto last = static_cast<std::int64_t>(answerFieldCount(line, noun, tab));
    for (std::int64_t field = 1; field <= last; ++field) {
        if (textEquals(NthField(line, tab, field), text))
            return true;
    }
    return false;
}

// A form of the line that the answer holds as a whole word, the longest one; its text, where it
// ends (or starts, for a noun), and every person or case that has this form.
struct Match {
    std::string form;
    std::size_t edge = 0;
    std::vector<int> numbers;
};

// `forms` holds (number, form) pairs. A verb form counts at the start of the text, followed by a
// blank or the end; a noun form at its end, after a blank or the start.
Match findForm(std::string_view typed, const std::vector<std::pair<int, std::string>>& forms,
               bool atStart, std::string_view asked) {
    Match best;
    for (const auto& [number, form] : forms) {
        if (form.empty() || form.size() > typed.size())
            continue;
        const bool fits =
            atStart ? typed.starts_with(form) &&
                          (typed.size() == form.size() || typed[form.size()] == ' ')
                    : typed.ends_with(form) && (typed.size() == form.size() ||
                                                typed[typed.size() - form.size() - 1] == ' ');
        if (!fits)
            continue;
        if (form.size() > best.form.size() ||
            (form.size() == best.form.size() && form == asked && best.form != asked)) {
            best.form = form;
            best.edge = atStart ? form.size() : typed.size() - form.size();
        }
    }
    for (const auto& [number, form] : forms) {
        if (!best.form.empty() && form == best.form)
            best.numbers.push_back(number);
    }
    return best;
}

// Where the typed text ends the first words (one or more, not all) of a form of several words
// that it starts with, the longest such beginning; 0 when it starts with none.
std::size_t incompleteForm(std::string_view typed,
                           const std::vector<std::pair<int, std::string>>& forms) {
    std::size_t longest = 0;
    for (const auto& [number, form] : forms) {
        for (std::size_t blank = form.find(' '); blank != std::string::npos;
             blank = form.find(' ', blank + 1)) {
            const std::string_view words = std::string_view(form).substr(0, blank);
            if (!words.empty() && typed.starts_with(words) &&
                (typed.size() == words.size() || typed[words.size()] == ' '))
                longest = std::max(longest, words.size());
        }
    }
    return longest;
}

// The English words that govern the noun, as a learner knows them: "see" for "see(s)", "in front
// of", "wash oneself".
std::string governingWords(std::string_view english) {
    // The markers go first: taken for a remark, a later meaning's "(s)" would be kept with it.
    std::string words(english);
    for (const std::string_view marker : {"y(ies)", "(es)", "(ies)", "(s)"})
        words = ReplaceAll(words, marker, marker == "y(ies)" ? "y" : "");
    words = removeFromSlash(words);
    if (const std::size_t remark = words.find(" ("); remark != std::string::npos)
        words.resize(remark);
    return Trim(words);
}

// A person as the hints name it: "the infinitive", "'he'".
std::string personName(int person) {
    const auto at = static_cast<std::size_t>(std::clamp(person, 0, 6));
    if (at == 0)
        return std::string("the ").append(kCases[0].name);
    return std::string("'").append(kPersons[at].pronoun).append("'");
}

// A case as the hints name it: "the dative".
std::string caseName(int caseNumber) {
    const auto at = static_cast<std::size_t>(std::clamp(caseNumber, 0, 6));
    return std::string("the ").append(kCases[at].name);
}

} // namespace

AnswerJudgement judgeAnswer(const Exercise& exercise, std::string_view typedText) {
    const Exercise::Expected expected = exercise.expected();
    const std::string answer = exercise.expectedAnswer();
    const std::string typed = normalizeNfc(typedText);
    const bool verbAsked = !expected.verb.empty();
    const bool nounAsked = !expected.noun.empty();
    AnswerJudgement judgement;
    judgement.verb = verbAsked ? Part::Right : Part::NotAsked;
    judgement.noun = nounAsked ? Part::Right : Part::NotAsked;
    if (textEquals(typed, answer)) {
        judgement.exact = true;
        return judgement;
    }

    // What a learner cannot see.
    const bool blanksOnly = textEquals(singleBlanks(typed), answer);
    const bool capitalsOnly = caseFolded(typed) == caseFolded(answer);
    if (blanksOnly || capitalsOnly || caseFolded(singleBlanks(typed)) == caseFolded(answer)) {
        judgement.unseen = blanksOnly     ? Unseen::Blanks
                           : capitalsOnly ? Unseen::Capitals
                                          : Unseen::CapitalsAndBlanks;
        return judgement;
    }

    // The right words, but for their accent marks: the parts they belong to are wrong. A part
    // typed as another form of its word (rosa for rosā) is a confusion of forms, judged below.
    judgement.wrongMarks = wordsWrongOnlyInMarks(typed, answer);
    if (!judgement.wrongMarks.empty()) {
        const std::size_t verbWords = verbAsked ? countByte(expected.verb, ' ') + 1 : 0;
        const std::vector<std::string_view> typedWords = splitFields(typed, ' ');
        const std::vector<std::string_view> answerWords = splitFields(answer, ' ');
        std::string typedVerb;
        std::string typedNoun;
        bool verbDiffers = false;
        bool nounDiffers = false;
        for (std::size_t i = 0; i < typedWords.size() && i < answerWords.size(); ++i) {
            std::string& part = i < verbWords ? typedVerb : typedNoun;
            part.append(part.empty() ? "" : " ").append(typedWords[i]);
            if (!textEquals(typedWords[i], answerWords[i]))
                (i < verbWords ? verbDiffers : nounDiffers) = true;
        }
        const bool otherForm =
            (verbDiffers && isFormOf(exercise.verbLine, false, typedVerb, exercise.tab)) ||
            (nounDiffers && isFormOf(exercise.nounLine, true, typedNoun, exercise.tab));
        if (!otherForm) {
            if (verbDiffers)
                judgement.verb = Part::Marks;
            if (nounDiffers)
                judgement.noun = Part::Marks;
            return judgement;
        }
        judgement.wrongMarks.clear();
    }

    const bool preposition = verbAsked && exercise.isPreposition();
    std::vector<std::pair<int, std::string>> verbForms;
    if (verbAsked) {
        for (int person = 0; person <= (preposition ? 0 : 6); ++person)
            verbForms.emplace_back(
                person, normalizeNfc(NthField(exercise.verbLine, exercise.tab, person + 1)));
    }
    std::vector<std::pair<int, std::string>> nounForms;
    if (nounAsked) {
        for (int nounCase = 1; nounCase <= 6; ++nounCase)
            nounForms.emplace_back(
                nounCase, normalizeNfc(NthField(exercise.nounLine, exercise.tab, nounCase)));
    }
    const std::string askedVerb = normalizeNfc(expected.verb);
    const std::string askedNoun = normalizeNfc(expected.noun);
    Match verb = findForm(typed, verbForms, true, askedVerb);
    // A form of several words ("lavo se") typed without its last words.
    std::size_t verbBeginning = verb.form.empty() ? incompleteForm(typed, verbForms) : 0;
    Match noun = findForm(typed, nounForms, false, askedNoun);
    // A beginning followed by a word and then the noun had a wrong word where the rest of the
    // form belongs: no form of the verb at all, not an incomplete one.
    if (verbBeginning > 0 && !noun.form.empty() && noun.edge > verbBeginning + 1)
        verbBeginning = 0;
    const std::size_t verbEdge = verb.form.empty() ? verbBeginning : verb.edge;
    if (verbEdge > 0 && !noun.form.empty() && noun.edge < verbEdge + 1)
        noun = {}; // one word cannot be both

    const auto judge = [](const Match& match, const std::string& asked, bool otherFound,
                          bool otherAtEdge) {
        if (match.form.empty())
            return otherFound && otherAtEdge ? Part::Missing : Part::Unknown;
        return match.form == asked ? Part::Right : Part::OtherForm;
    };
    if (verbAsked) {
        judgement.verb = verbBeginning > 0
                             ? Part::Incomplete
                             : judge(verb, askedVerb, !noun.form.empty(), noun.edge == 0);
    }
    if (nounAsked)
        judgement.noun = judge(noun, askedNoun, verbEdge > 0, verbEdge == typed.size());
    judgement.typedPersons = std::move(verb.numbers);
    judgement.typedCases = std::move(noun.numbers);
    return judgement;
}

std::string wordHint(const Exercise& exercise, const AnswerJudgement& judgement) {
    if (judgement.exact)
        return {};
    switch (judgement.unseen) {
    case Unseen::Blanks:
        return "Remove the extra blank.";
    case Unseen::Capitals:
        return "Mind the capital letters.";
    case Unseen::CapitalsAndBlanks:
        return "Mind the capital letters, and remove the extra blank.";
    case Unseen::Nothing:
        break;
    }
    if (!judgement.wrongMarks.empty()) {
        std::vector<std::string> quoted;
        for (const std::string& word : judgement.wrongMarks)
            quoted.push_back("'" + word + "'");
        return "Right but for the accent marks in " + either(quoted, " and ") + ".";
    }

    const Exercise::Expected expected = exercise.expected();
    const bool verbAsked = judgement.verb != Part::NotAsked;
    const bool nounAsked = judgement.noun != Part::NotAsked;
    const bool preposition = verbAsked && exercise.isPreposition();
    const std::string verbWord = preposition ? "preposition" : "verb form";

    std::vector<std::string> typedPersons;
    for (const int person : judgement.typedPersons)
        typedPersons.push_back(personName(person));
    std::vector<std::string> typedCases;
    for (const int nounCase : judgement.typedCases)
        typedCases.push_back(caseName(nounCase));
    const auto personSentence = [&] {
        return "That form is for " + either(typedPersons) + "; the question asks for " +
               personName(exercise.person) + ".";
    };
    const auto caseSentence = [&] {
        if (!verbAsked)
            return "That is " + either(typedCases) + "; a noun alone is asked in " +
                   caseName(expected.caseNumber) + ".";
        return "That is " + either(typedCases) + "; after '" +
               governingWords(exercise.verbEnglish()) + "' the noun takes " +
               caseName(expected.caseNumber) + ".";
    };
    const std::string notVerb = preposition ? "the first word is not the preposition asked"
                                            : "the first word is not a form of this verb";
    const std::string notNoun = "the noun is not a form of this noun";

    const Part v = judgement.verb;
    const Part n = judgement.noun;
    const std::string incomplete = "The " + verbWord + " is incomplete";
    if (v == Part::Incomplete) {
        if (!nounAsked)
            return incomplete + ".";
        return n == Part::Right       ? "The noun is right. " + incomplete + "."
               : n == Part::OtherForm ? caseSentence() + " " + incomplete + " too."
               : n == Part::Missing   ? incomplete + ", and the noun is missing."
                                      : incomplete + ", and the noun is not a form of this noun.";
    }
    if (!nounAsked) {
        return v == Part::Right       ? "The " + verbWord + " is right; nothing more is asked."
               : v == Part::OtherForm ? personSentence()
               : preposition          ? std::string("That is not the preposition asked.")
                                      : std::string("That is not a form of this verb.");
    }
    if (!verbAsked) {
        return n == Part::Right       ? std::string("The noun is right; nothing more is asked.")
               : n == Part::OtherForm ? caseSentence()
                                      : std::string("That is not a form of this noun.");
    }
    if (v == Part::Right && n == Part::Right)
        return "Both words are right, but something stands between them.";
    if (v == Part::Right) {
        return "The " + verbWord + " is right. " +
               (n == Part::OtherForm ? caseSentence()
                : n == Part::Missing ? "The noun is missing."
                                     : "But " + notNoun + ".");
    }
    if (n == Part::Right) {
        return "The noun is right. " + (v == Part::OtherForm ? personSentence()
                                        : v == Part::Missing ? "The " + verbWord + " is missing."
                                                             : "But " + notVerb + ".");
    }
    if (v == Part::OtherForm && n == Part::OtherForm) {
        return "That verb form is for " + either(typedPersons) + ", not " +
               personName(exercise.person) + ", and that noun is " + either(typedCases) + ", not " +
               caseName(expected.caseNumber) + ".";
    }
    if (v == Part::OtherForm)
        return personSentence() +
               (n == Part::Missing ? " The noun is missing." : " And " + notNoun + ".");
    if (n == Part::OtherForm)
        return caseSentence() +
               (v == Part::Missing ? " The " + verbWord + " is missing." : " And " + notVerb + ".");
    return "Neither part matches a form of these words.";
}

AnswerAnalysis analyseAnswer(const Exercise& exercise, std::string_view typed) {
    const AnswerJudgement judgement = judgeAnswer(exercise, typed);
    return {judgement.verb, judgement.noun, wordHint(exercise, judgement)};
}

} // namespace quendril
