// Accent marks: the combining marks of a text once it is decomposed (Unicode normalisation form
// D), such as the stress mark of Russian learning material (во́ду) or the macron of Latin (rosā),
// and also those that make letters of their own (the breve of й, the caron of č).
//
// A wrong answer that is right but for its marks is named so in the hint; the marks that a learner
// chooses may be left out of an answer; and a vocabulary's answer fields are counted for the marks
// they use.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

class WordList;

// The typed words that differ from the expected ones in their combining marks alone, when that is
// all that is wrong: both decomposed, the letters equal and the marks apart. Empty when the texts
// are the same or differ otherwise.
[[nodiscard]] std::vector<std::string> wordsWrongOnlyInMarks(std::string_view typed,
                                                             std::string_view expected);

// Whether `typed` is `expected` with some of the marks in `leftOut` missing, and nothing else
// different: a mark typed where the expected answer has none, or on another letter, is still
// wrong. False when they are the same, or when `leftOut` is empty.
[[nodiscard]] bool lacksOnlyMarks(std::string_view typed, std::string_view expected,
                                  std::span<const char32_t> leftOut);

// A combining mark as the answer fields of a vocabulary use it.
struct MarkUse {
    char32_t mark = 0;
    std::int64_t forms = 0; // the answer fields that hold it
    std::string example;    // the first of them
    // The letters of their own that it makes with the letter before it (one precomposed
    // character: й, ё, č, ā), as first seen.
    std::vector<std::string> letters;
};

// Every combining mark in the answer fields of the lists (a noun's six cases; a verb's infinitive
// and six persons; a preposition), in the order of their code points.
[[nodiscard]] std::vector<MarkUse> marksUsed(const WordList& verbs, const WordList& nouns,
                                             std::string_view tab);

} // namespace quendril
