// Fuzzes the English rendering and the viewer's row text with arbitrary lines: conjugation for
// every person, the reduction of alternatives, the infinitive test, and the verb and noun rows.
#include "core/drill.h"
#include "core/vocabularyrows.h"
#include "platform/random.h"
#include "support/memoryview.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quendril::test::MemoryView view;
    static quendril::SystemRandom random;
    static quendril::Drill drill(view, random, ".");
    drill.tab = "\t";
    const std::string line(reinterpret_cast<const char*>(data), size);

    for (std::int32_t person = -1; person <= 7; ++person) {
        drill.currentPerson = person;
        const std::string english = drill.EnglishConjugate(line);
        // Only markers are removed or resolved: nothing grows but the reflexive pronouns.
        if (line.find("oneself") == std::string::npos && english.size() > line.size() + 16)
            std::abort();
    }
    const std::string reduced = quendril::Drill::RemoveFromSlash(line);
    if (line.find('/') == std::string::npos ? reduced != line : reduced.size() > line.size())
        std::abort();
    (void)drill.RequiresInfinitive(line);
    (void)drill.IsPreposition(line);

    const std::string nouns = quendril::nounRow(line, "\t");
    if (nouns.find('\t') != std::string::npos)
        std::abort();
    const std::string verbs = quendril::verbRow(line, "\t");
    if (verbs.size() < nouns.size())
        std::abort();
    return 0;
}
