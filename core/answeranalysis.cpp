// Telling the learner what was wrong in an answer: the invisible differences first (blanks,
// capitals), then the verb form and the noun form matched as whole words against every form of the
// two lines the exercise was built from.
#include "core/drill.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quendril {

namespace {

using Part = AnswerAnalysis::Part;

constexpr std::array<std::string_view, 7> kPersonNames{
    "the infinitive", "'I'", "'you (Sing.)'", "'he'", "'we'", "'you (Pl.)'", "'they'"};
// As the vocabulary viewer names the cases.
constexpr std::array<std::string_view, 7> kCaseNames{
    "the infinitive", "the nominative", "the genitive", "the dative",
    "the accusative", "the ablative",   "the locative"};

// Blanks at the ends dropped and runs of blanks made one.
std::string singleBlanks(std::string_view text) {
    std::string result;
    for (const char c : trimView(text)) {
        if (c != ' ' || result.empty() || result.back() != ' ')
            result.push_back(c);
    }
    return result;
}

// "a", "a or b", "a, b or c"
std::string either(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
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

// The English words that govern the noun, as a learner knows them: "see" for "see(s)", "in front
// of", "wash oneself".
std::string governingWords(std::string_view english) {
    std::string words = Drill::RemoveFromSlash(english);
    for (const std::string_view marker : {"y(ies)", "(es)", "(ies)", "(s)"})
        words = ReplaceAll(words, marker, marker == "y(ies)" ? "y" : "");
    if (const std::size_t remark = words.find(" ("); remark != std::string::npos)
        words.resize(remark);
    return Trim(words);
}

} // namespace

AnswerAnalysis Drill::analyseAnswer(std::string_view typedText) const {
    const Expected expected = expectedParts();
    const std::string answer = expectedAnswer();
    const std::string typed = normalizeNfc(typedText);
    const bool verbAsked = !expected.verb.empty();
    const bool nounAsked = !expected.noun.empty();
    AnswerAnalysis analysis;
    analysis.verb = verbAsked ? Part::Right : Part::NotAsked;
    analysis.noun = nounAsked ? Part::Right : Part::NotAsked;
    if (textEquals(typed, answer))
        return analysis;

    // What a learner cannot see.
    const bool blanksOnly = textEquals(singleBlanks(typed), answer);
    const bool capitalsOnly = caseFolded(typed) == caseFolded(answer);
    if (blanksOnly || capitalsOnly || caseFolded(singleBlanks(typed)) == caseFolded(answer)) {
        analysis.hint = blanksOnly     ? "Remove the extra blank."
                        : capitalsOnly ? "Mind the capital letters."
                                       : "Mind the capital letters, and remove the extra blank.";
        return analysis;
    }

    const bool preposition = verbAsked && IsPreposition(strCurrentVerb);
    const std::string verbWord = preposition ? "preposition" : "verb form";
    std::vector<std::pair<int, std::string>> verbForms;
    if (verbAsked) {
        for (int person = 0; person <= (preposition ? 0 : 6); ++person)
            verbForms.emplace_back(person, normalizeNfc(NthField(strCurrentVerb, tab, person + 1)));
    }
    std::vector<std::pair<int, std::string>> nounForms;
    if (nounAsked) {
        for (int nounCase = 1; nounCase <= 6; ++nounCase)
            nounForms.emplace_back(nounCase, normalizeNfc(NthField(strCurrentNoun, tab, nounCase)));
    }
    const std::string askedVerb = normalizeNfc(expected.verb);
    const std::string askedNoun = normalizeNfc(expected.noun);
    Match verb = findForm(typed, verbForms, true, askedVerb);
    Match noun = findForm(typed, nounForms, false, askedNoun);
    if (!verb.form.empty() && !noun.form.empty() && noun.edge < verb.edge + 1)
        noun = {}; // one word cannot be both

    const auto judge = [](const Match& match, const std::string& asked, bool otherFound,
                          bool otherAtEdge) {
        if (match.form.empty())
            return otherFound && otherAtEdge ? Part::Missing : Part::Unknown;
        return match.form == asked ? Part::Right : Part::OtherForm;
    };
    if (verbAsked)
        analysis.verb = judge(verb, askedVerb, !noun.form.empty(), noun.edge == 0);
    if (nounAsked)
        analysis.noun = judge(noun, askedNoun, !verb.form.empty(), verb.edge == typed.size());

    std::vector<std::string_view> typedPersons;
    for (const int person : verb.numbers)
        typedPersons.push_back(kPersonNames[static_cast<std::size_t>(person)]);
    std::vector<std::string_view> typedCases;
    for (const int nounCase : noun.numbers)
        typedCases.push_back(kCaseNames[static_cast<std::size_t>(nounCase)]);
    const auto personAsked = [&] {
        return std::string(kPersonNames[static_cast<std::size_t>(std::clamp(currentPerson, 0, 6))]);
    };
    const auto caseAsked = [&] {
        return std::string(
            kCaseNames[static_cast<std::size_t>(std::clamp(expected.caseNumber, 0, 6))]);
    };
    const auto personSentence = [&] {
        return "That form is for " + either(typedPersons) + "; the question asks for " +
               personAsked() + ".";
    };
    const auto caseSentence = [&] {
        if (!verbAsked)
            return "That is " + either(typedCases) + "; a noun alone is asked in " + caseAsked() +
                   ".";
        const std::string governor =
            governingWords(NthField(strCurrentVerb, tab, CountSymbols(tab, strCurrentVerb) + 1));
        return "That is " + either(typedCases) + "; after '" + governor + "' the noun takes " +
               caseAsked() + ".";
    };
    const std::string notVerb = preposition ? "the first word is not the preposition asked"
                                            : "the first word is not a form of this verb";
    const std::string notNoun = "the noun is not a form of this noun";

    const Part v = analysis.verb;
    const Part n = analysis.noun;
    std::string& hint = analysis.hint;
    if (!nounAsked) {
        hint = v == Part::Right       ? "The " + verbWord + " is right; nothing more is asked."
               : v == Part::OtherForm ? personSentence()
               : preposition          ? std::string("That is not the preposition asked.")
                                      : std::string("That is not a form of this verb.");
    } else if (!verbAsked) {
        hint = n == Part::Right       ? std::string("The noun is right; nothing more is asked.")
               : n == Part::OtherForm ? caseSentence()
                                      : std::string("That is not a form of this noun.");
    } else if (v == Part::Right && n == Part::Right) {
        hint = "Both words are right, but something stands between them.";
    } else if (v == Part::Right) {
        hint = "The " + verbWord + " is right. " +
               (n == Part::OtherForm ? caseSentence()
                : n == Part::Missing ? "The noun is missing."
                                     : "But " + notNoun + ".");
    } else if (n == Part::Right) {
        hint = "The noun is right. " + (v == Part::OtherForm ? personSentence()
                                        : v == Part::Missing ? "The " + verbWord + " is missing."
                                                             : "But " + notVerb + ".");
    } else if (v == Part::OtherForm && n == Part::OtherForm) {
        hint = "That verb form is for " + either(typedPersons) + ", not " + personAsked() +
               ", and that noun is " + either(typedCases) + ", not " + caseAsked() + ".";
    } else if (v == Part::OtherForm) {
        hint = personSentence() +
               (n == Part::Missing ? " The noun is missing." : " And " + notNoun + ".");
    } else if (n == Part::OtherForm) {
        hint = caseSentence() +
               (v == Part::Missing ? " The " + verbWord + " is missing." : " And " + notVerb + ".");
    } else {
        hint = "Neither part matches a form of these words.";
    }
    return analysis;
}

} // namespace quendril
