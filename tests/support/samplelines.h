// Vocabulary lines that many tests share, as they stand in a file (fields separated by tabs).
#pragma once

#include <string>

namespace quendril::test {

// Nouns: the six case forms and the English.
inline const std::string kPira = "pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower";
inline const std::string kDoma = "doma\tdomas\tdoman\tdomam\tdomad\tdomae\tthe house/the home";
// Verbs: the infinitive, the six person forms, the case they govern (0: an infinitive follows)
// and the English.
inline const std::string kKalon = "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)";
inline const std::string kMozon = "mozon\tmozo\tmozas\tmozat\tmozome\tmozete\tmozont\t0\tcan";
// A preposition: itself, the case it governs and the English.
inline const std::string kPelu = "pelu\t5\tin front of";

} // namespace quendril::test
