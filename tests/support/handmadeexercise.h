// A drill whose exercise is set by hand, as a question would leave it: the verb or preposition
// line, the noun line, the person and the word kinds practised, with no word list or file behind.
#pragma once

#include "core/drill.h"
#include "support/memoryview.h"
#include "support/random.h"

#include <cstdint>
#include <string>

namespace quendril::test {

// The word kinds practised, as the check boxes choose them.
enum class Kinds { All, VerbsAlone, NounsAlone };

class HandMadeExercise {
protected:
    HandMadeExercise() { drill.tab = "\t"; }

    void setExercise(std::string verb, std::string noun, std::int32_t person, Kinds kinds) {
        drill.strCurrentVerb = std::move(verb);
        drill.strCurrentNoun = std::move(noun);
        drill.currentPerson = person;
        drill.tfVerbs = kinds != Kinds::NounsAlone;
        drill.tfPrepositions = kinds == Kinds::All;
        drill.tfNouns = kinds != Kinds::VerbsAlone;
    }

    MemoryView view;
    ScriptedRandom random;
    Drill drill{view, random, "."};
};

} // namespace quendril::test
