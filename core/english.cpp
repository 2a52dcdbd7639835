// The English side of an exercise: the English field of a verb or noun line, the verb conjugated
// for the current person, and the reduction of "/"-separated alternatives.
#include "core/english.h"

#include "core/drill.h"
#include "core/grammar.h"
#include "platform/text.h"

#include <array>
#include <optional>

namespace quendril {

namespace {

// An irregular English verb, recognised by its whole field with or without "to ".
struct IrregularVerb {
    std::array<std::string_view, 2> fields;
    std::array<std::string_view, 7> forms;        // for persons 0 to 6
    std::optional<std::string_view> otherPersons; // for any other person; none: as written
};

constexpr std::array kIrregularVerbs{
    IrregularVerb{{"to be", "be"}, {"be", "am", "are", "is", "are", "are", "are"}, {}},
    IrregularVerb{
        {"to have", "have"}, {"have", "have", "have", "has", "have", "have", "have"}, "have"},
    IrregularVerb{{"to be able to", "be able to"},
                  {"be able to", "am able to", "are able to", "is able to", "are able to",
                   "are able to", "are able to"},
                  {}},
};

constexpr bool isPerson(std::int32_t person) {
    return person >= 0 && person <= 6;
}

} // namespace

std::string Drill::GetEnglishVerb(std::int32_t position) {
    strCurrentVerb = lineAt(listVerbs, position);
    const std::int32_t n = CountSymbols(tab, strCurrentVerb);
    return EnglishConjugate(NthField(strCurrentVerb, tab, std::int64_t{n} + 1));
}

std::string Drill::GetEnglishNoun(std::int32_t position) {
    strCurrentNoun = lineAt(listNouns, position);
    const std::int32_t n = CountSymbols(tab, strCurrentNoun);
    const std::string_view english = NthField(strCurrentNoun, tab, std::int64_t{n} + 1);
    return practisesNounsAlone() ? RemoveFromSlash(english) : std::string(english);
}

std::string Drill::RemoveFromSlash(std::string_view text) {
    return removeFromSlash(text);
}

std::string removeFromSlash(std::string_view text) {
    const std::int64_t slash = InStr(text, "/");
    if (slash == 0)
        return std::string(text);
    // Only a remark after the alternatives is kept; a "(" before the first "/" belongs to the
    // first alternative, which is kept already.
    const std::int64_t paren = InStr(slash + 1, text, "(");
    return Left(text, slash - 1) + " " + (paren == 0 ? std::string() : Mid(text, paren));
}

std::string Drill::EnglishConjugate(std::string_view verbField) const {
    const std::int32_t person = currentPerson;
    std::string verb;
    bool irregular = false;
    for (const IrregularVerb& entry : kIrregularVerbs) {
        if (textEquals(verbField, entry.fields[0]) || textEquals(verbField, entry.fields[1])) {
            irregular = true;
            if (isPerson(person))
                verb = entry.forms[static_cast<std::size_t>(person)];
            else
                verb = entry.otherPersons.value_or(verbField);
            break;
        }
    }
    if (!irregular) {
        const bool third = person == 3;
        verb = ReplaceAll(verbField, "(s)", third ? "s" : "");
        verb = ReplaceAll(verb, "(es)", third ? "es" : "");
        verb = third ? ReplaceAll(verb, "y(ies)", "ies") : ReplaceAll(verb, "(ies)", "");
    }
    if (InStr(verb, "oneself") != 0 && person >= 1 && person <= 6)
        verb = ReplaceAll(verb, "oneself", kPersons[static_cast<std::size_t>(person)].reflexive);
    return verb;
}

bool Drill::RequiresInfinitive(std::string_view verbLine) const {
    const std::int32_t n = CountSymbols(tab, verbLine);
    return textEquals(NthField(verbLine, tab, n), "0");
}

} // namespace quendril
