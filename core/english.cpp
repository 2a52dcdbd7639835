// Rendering the English side: conjugating a verb's English field, telling a verb followed by an
// infinitive, and reducing "/"-separated alternatives.
#include "core/english.h"

#include "core/grammar.h"
#include "core/vocabularyfile.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <limits>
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

} // namespace

std::string removeFromSlash(std::string_view text) {
    const std::int64_t slash = InStr(text, "/");
    if (slash == 0)
        return std::string(text);
    // Only a remark after the alternatives is kept; a "(" before the first "/" belongs to the
    // first alternative, which is kept already.
    const std::int64_t paren = InStr(slash + 1, text, "(");
    return Left(text, slash - 1) + " " + (paren == 0 ? std::string() : Mid(text, paren));
}

std::string englishConjugate(std::string_view verbField, std::int32_t person) {
    std::string verb;
    bool irregular = false;
    for (const IrregularVerb& entry : kIrregularVerbs) {
        if (textEquals(verbField, entry.fields[0]) || textEquals(verbField, entry.fields[1])) {
            irregular = true;
            if (isPersonNumber(person))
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

bool requiresInfinitive(std::string_view line, std::string_view tab) {
    const auto separators = static_cast<std::int64_t>(std::min<std::size_t>(
        countSeparators(line, tab), std::numeric_limits<std::int32_t>::max()));
    return textEquals(NthField(line, tab, separators), "0");
}

} // namespace quendril
