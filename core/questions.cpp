// Making exercises: drawing a person and one line of each word list, and building the English
// phrase from them; and cutting the word lists down to a random sample.
#include "core/drill.h"
#include "core/grammar.h"
#include "platform/random.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <numeric>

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

    // A noun alone asks the nominative: with it chosen, nouns alone are drawn as always.
    const bool drawnAsAlways = !m_record && (m_choice.everything() || practisesNounsAlone());
    std::int32_t person = 0;
    std::int32_t verbIndex = 0;
    std::int32_t nounIndex = 0;
    if (m_record)
        m_nothingChosen = !drawWeakSpot(person, verbIndex, nounIndex);
    else
        m_nothingChosen = practisesNounsAlone()
                              ? !m_choice.cases[1]
                              : !drawnAsAlways && !drawChosen(person, verbIndex, nounIndex);
    if (m_nothingChosen)
        return; // the question on screen stays
    if (drawnAsAlways) {
        person = m_random.InRange(1, 6);
        verbIndex = m_random.InRange(0, lastIndex(listVerbs));
        nounIndex = m_random.InRange(0, lastIndex(listNouns));
    }
    if (verbIndex >= 0 && nounIndex >= 0)
        WordList::prefetch(listVerbs, static_cast<std::size_t>(verbIndex), listNouns,
                           static_cast<std::size_t>(nounIndex));
    currentPerson = person;
    m_verbIndex = verbIndex;
    m_nounIndex = tfNouns ? nounIndex : -1;

    std::string noun;
    if (tfNouns)
        noun = GetEnglishNoun(nounIndex);
    if (IsPreposition(lineAt(listVerbs, verbIndex)))
        person = 0;
    if (!tfVerbs && !tfPrepositions)
        person = 0;
    if (practisesVerbsAlone() && !m_record)
        person = drawChosenPerson(0); // with every person chosen, any of 0 to 6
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

void Drill::setChoice(const Choice& choice) {
    m_choice = choice;
    m_chosenLines.reset();
    m_weakSpots.reset();
    m_nothingChosen = false; // until a draw from the new choice finds nothing
}

void Drill::setLearnerRecord(LearnerRecord* record) {
    m_record = record;
    m_weakSpots.reset();
}

bool Drill::drawWeakSpot(std::int32_t& person, std::int32_t& verbIndex, std::int32_t& nounIndex) {
    if (practisesNounsAlone() && !m_choice.cases[1])
        return false;
    const std::vector<std::int32_t>& lines = chosenLines();
    if (!m_weakSpots) {
        WeakSpots::Asked asked;
        asked.persons = chosenPersons(practisesVerbsAlone());
        asked.nouns = tfNouns;
        m_weakSpots = std::make_unique<WeakSpots>(*m_record, m_random, listVerbs, listNouns, tab,
                                                  lines, std::move(asked));
    }
    if (practisesNounsAlone()) {
        nounIndex = m_weakSpots->drawNounAlone();
        return true;
    }
    verbIndex = m_weakSpots->drawLine();
    if (verbIndex < 0)
        return false;
    const std::string_view line = lineAt(listVerbs, verbIndex);
    if (!IsPreposition(line))
        person = m_weakSpots->drawPerson(verbIndex);
    const std::int32_t governed = Exercise{line, {}, 0, false, tab}.expected().caseNumber;
    if (tfNouns && governed >= 1 && isCaseNumber(governed))
        nounIndex = m_weakSpots->drawNoun(governed);
    return true;
}

const std::vector<std::int32_t>& Drill::chosenLines() {
    if (m_chosenLines)
        return *m_chosenLines;
    m_chosenLines.emplace();
    if (m_choice.everything()) {
        m_chosenLines->resize(listVerbs.size());
        std::iota(m_chosenLines->begin(), m_chosenLines->end(), 0);
        return *m_chosenLines;
    }
    // A verb can be asked when some person is chosen, or when it may be asked as the infinitive:
    // drawn alone, without prepositions.
    const bool personAskable = std::any_of(m_choice.persons.begin() + 1, m_choice.persons.end(),
                                           [](bool on) { return on; }) ||
                               practisesVerbsAlone();
    for (std::int32_t index = 0; index <= lastIndex(listVerbs); ++index) {
        if (lineFitsChoice(lineAt(listVerbs, index), personAskable))
            m_chosenLines->push_back(index);
    }
    return *m_chosenLines;
}

// A verb line fits when its governed case is chosen (or no noun is practised; one followed by an
// infinitive, when those are chosen) and some chosen person can be asked; a preposition when its
// case is chosen.
bool Drill::lineFitsChoice(std::string_view line, bool personAskable) const {
    const Exercise::Expected expected = Exercise{line, {}, 0, false, tab}.expected();
    const bool caseChosen = isCaseNumber(expected.caseNumber) &&
                            m_choice.cases[static_cast<std::size_t>(expected.caseNumber)];
    if (IsPreposition(line))
        return caseChosen;
    if (expected.caseNumber == 0) // followed by an infinitive: its own tick
        return m_choice.cases[0] && personAskable;
    return (!tfNouns || caseChosen) && personAskable;
}

std::vector<std::int32_t> Drill::chosenPersons(bool infinitive) const {
    std::vector<std::int32_t> persons;
    if (infinitive)
        persons.push_back(0); // the infinitive has no choice of its own
    for (std::int32_t person = 1; person <= 6; ++person) {
        if (m_choice.persons[static_cast<std::size_t>(person)])
            persons.push_back(person);
    }
    return persons;
}

std::int32_t Drill::drawChosenPerson(std::int32_t lowest) {
    const std::vector<std::int32_t> persons = chosenPersons(lowest == 0);
    if (persons.empty())
        return 1; // only for a preposition, which asks no person
    return persons[static_cast<std::size_t>(
        m_random.InRange(0, static_cast<std::int32_t>(persons.size()) - 1))];
}

bool Drill::drawChosen(std::int32_t& person, std::int32_t& verbIndex, std::int32_t& nounIndex) {
    const std::vector<std::int32_t>& lines = chosenLines();
    if (lines.empty())
        return false;
    person = drawChosenPerson(1);
    verbIndex = lines[static_cast<std::size_t>(
        m_random.InRange(0, static_cast<std::int32_t>(lines.size()) - 1))];
    nounIndex = m_random.InRange(0, lastIndex(listNouns));
    return true;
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
    m_chosenLines.reset();
    m_weakSpots.reset();
    m_verbIndex = m_nounIndex = -1; // the lines of the question on screen are gone
}

} // namespace quendril
