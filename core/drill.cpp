// The drill's construction and the small operations that the others lean on: counting field
// separators, enabling the exercise buttons, taking over the word-kind check boxes, and the
// English phrase of a question, which the English rendering makes.
#include "core/drill.h"

#include "core/english.h"
#include "platform/text.h"

#include <algorithm>
#include <limits>

namespace quendril {

using Button = ExerciseView::Button;
using Box = ExerciseView::Box;

// The view and random source are held by reference, so both must outlive the drill.
Drill::Drill(ExerciseView& view, RandomSource& random, std::filesystem::path folder)
    : m_view(view)
    , m_random(random)
    , m_folder(std::move(folder)) {}

std::int32_t Drill::CountSymbols(std::string_view symbol, std::string_view text) {
    // The count is clamped to the largest int32 so that a huge text cannot wrap in the cast.
    return static_cast<std::int32_t>(std::min<std::size_t>(
        countSeparators(text, symbol), std::numeric_limits<std::int32_t>::max()));
}

void Drill::ActivateButtons(bool enable) {
    m_view.setEnabled(Button::pushNext, enable);
    m_view.setEnabled(Button::pushShow, enable);
    m_view.setEnabled(Button::pushRandom, enable);
}

// The three check boxes are copied into the word-kind flags, and the exercise buttons are then
// disabled, so a changed configuration leaves Next, Show and Random off until something enables
// them again.
void Drill::CheckConfiguration() {
    tfNouns = m_view.isChecked(Box::chkNouns);
    tfVerbs = m_view.isChecked(Box::chkVerbs);
    tfPrepositions = m_view.isChecked(Box::chkPrepositions);
    ActivateButtons(false);
}

std::string_view Drill::lineAt(const WordList& list, std::int32_t position) {
    // A negative or past-the-end position yields an empty view; otherwise the view points into the
    // list and is valid only while the list is unchanged.
    if (position < 0 || static_cast<std::size_t>(position) >= list.size())
        return {};
    return list[static_cast<std::size_t>(position)];
}

std::int32_t Drill::lastIndex(const WordList& list) {
    // An empty list gives -1, so a loop up to the last index runs zero times; lists longer than
    // int32 allows are clamped.
    const auto last = static_cast<std::int64_t>(list.size()) - 1;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(last, std::numeric_limits<std::int32_t>::max()));
}

bool Drill::practisesNounsAlone() const {
    return tfNouns && !tfVerbs && !tfPrepositions;
}

bool Drill::practisesVerbsAlone() const {
    return !tfNouns && tfVerbs && !tfPrepositions;
}

// The English phrase of a question.

std::string Drill::GetEnglishVerb(std::int32_t position) {
    // The chosen line is stored as the current verb before its English is taken. With n separators
    // a line has n+1 fields, so the last field, the English, is field n+1: "a\tb\tto go" has 2
    // separators and yields "to go".
    strCurrentVerb = lineAt(listVerbs, position);
    const std::int32_t n = CountSymbols(tab, strCurrentVerb);
    return EnglishConjugate(NthField(strCurrentVerb, tab, std::int64_t{n} + 1));
}

std::string Drill::GetEnglishNoun(std::int32_t position) {
    strCurrentNoun = lineAt(listNouns, position);
    const std::int32_t n = CountSymbols(tab, strCurrentNoun);
    const std::string_view english = NthField(strCurrentNoun, tab, std::int64_t{n} + 1);
    // When nouns are practised alone, the "/"-separated alternatives are reduced by
    // removeFromSlash; otherwise the field is kept whole.
    return practisesNounsAlone() ? RemoveFromSlash(english) : std::string(english);
}

std::string Drill::RemoveFromSlash(std::string_view text) {
    return removeFromSlash(text);
}

std::string Drill::EnglishConjugate(std::string_view verbField) const {
    // The person comes from currentPerson, so it must be set before the verb is conjugated.
    return englishConjugate(verbField, currentPerson);
}

bool Drill::RequiresInfinitive(std::string_view verbLine) const {
    return requiresInfinitive(verbLine, tab);
}

} // namespace quendril
