// Making exercises: drawing a person and one line of each word list, and building the English
// phrase from them; and cutting the word lists down to a random sample.
#include "core/drill.h"
#include "core/grammar.h"
#include "platform/random.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace quendril {

namespace {

// English verbs that are never preceded by "to ".
constexpr std::array<std::string_view, 11> kModalWords{"can",       "can not", "cannot",   "may",
                                                       "may not",   "must",    "must not", "shall",
                                                       "shall not", "will",    "will not"};

bool isModalWord(std::string_view verb) {
    return std::any_of(kModalWords.begin(), kModalWords.end(),
                       [verb](std::string_view modal) { return textEquals(verb, modal); });
}

} // namespace

void Drill::GetQuestion() {
    // A list that a failed load left empty has nothing to draw; the buttons that lead here are
    // disabled then, and this keeps any other caller from drawing out of range.
    if (listVerbs.empty() || listNouns.empty())
        return;

    std::int32_t person = m_random.InRange(1, 6);
    const std::int32_t verbIndex = m_random.InRange(0, lastIndex(listVerbs));
    const std::int32_t nounIndex = m_random.InRange(0, lastIndex(listNouns));
    if (verbIndex >= 0 && nounIndex >= 0)
        WordList::prefetch(listVerbs, static_cast<std::size_t>(verbIndex), listNouns,
                           static_cast<std::size_t>(nounIndex));
    currentPerson = person;

    std::string noun;
    if (tfNouns)
        noun = GetEnglishNoun(nounIndex);
    if (IsPreposition(lineAt(listVerbs, verbIndex)))
        person = 0;
    if (!tfVerbs && !tfPrepositions)
        person = 0;
    if (!tfNouns && tfVerbs && !tfPrepositions)
        person = m_random.InRange(0, 6);
    currentPerson = person;

    std::string verb;
    if (tfVerbs || tfPrepositions)
        verb = GetEnglishVerb(verbIndex);
    if (person == 0 && tfVerbs && !tfPrepositions && !isModalWord(verb))
        verb = "to " + RemoveFromSlash(verb);
    if (RequiresInfinitive(strCurrentVerb))
        noun.clear();

    const std::string pronoun = GetEnglishPronoun(person);
    m_view.setText(ExerciseView::Field::editQuestion, Trim(pronoun + verb + " " + noun));
    m_view.setText(ExerciseView::Field::editAnswer, {});
    forgetTries();
    ++m_questionsDrawn;
}

std::string Drill::GetEnglishPronoun(std::int32_t person) {
    currentPerson = person;
    // The subject with its blank; no person has a blank alone.
    if (person < 1 || !isPersonNumber(person))
        return " ";
    return std::string(kPersons[static_cast<std::size_t>(person)].pronoun) + " ";
}

void Drill::PickRandomWords(std::int32_t count) {
    if (count < 1)
        return;
    // Draws are independent, so a line can come more than once, and a list shorter than the
    // count still ends with `count` lines. An empty list has nothing to draw from and stays so.
    const auto sample = [&](WordList& list) {
        if (list.empty())
            return;
        WordList drawn;
        for (std::int32_t i = 0; i < count; ++i)
            drawn.push_back(lineAt(list, m_random.InRange(0, lastIndex(list))));
        list = std::move(drawn);
    };
    if (tfVerbs || tfPrepositions)
        sample(listVerbs);
    if (tfNouns)
        sample(listNouns);
}

} // namespace quendril
