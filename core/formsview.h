// What Show Forms puts before the learner after a miss: the question's words as tables (the verb's
// infinitive and six persons, the noun's six cases, a preposition with the case it governs), the
// forms asked marked, and hidden until the question is decided so that nothing gives the answer
// away; the forms the learner wrote marked too; and the words of other lines that they wrote,
// named under the tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

struct Exercise;
class WordList;

struct FormCell {
    std::string label; // "he", "Dative", "Preposition"
    std::string form;  // empty while it is asked and hidden
    bool asked = false;
    bool written = false; // a form the learner's last wrong answer holds
};

struct FormTable {
    std::string title;   // "kalon — see(s)"; a hidden preposition's is its English alone
    std::string governs; // "governs the ablative", for a verb or preposition that governs a case
    std::vector<FormCell> cells;
};

struct ShownForms {
    std::vector<FormTable> tables;  // the verb's or the preposition's, then the noun's
    std::vector<std::string> notes; // "'domam' is the accusative of 'the house'."
    [[nodiscard]] bool empty() const { return tables.empty(); }
};

// Where each form of the word lists stands, to name a word written that belongs to another line.
// Built at the first lookup, so that a vocabulary of a million lines costs nothing before; it
// holds a hash and a line per form (8 bytes) and reads the lines again to confirm a match.
class FormIndex final {
public:
    // The lists must outlive the index and stay as they are.
    FormIndex(const WordList& verbs, const WordList& nouns, std::string_view tab);

    struct Hit {
        bool noun = false;
        std::int32_t line = 0;
        int number = 0; // the person (0 the infinitive) or the case; 0 for a preposition
    };
    // The forms that are `word`, at most `most` of them, in the lists' order.
    [[nodiscard]] std::vector<Hit> find(std::string_view word, std::size_t most = 3);
    [[nodiscard]] std::string_view line(const Hit& hit) const;
    [[nodiscard]] bool built() const { return !m_entries.empty() || m_builtEmpty; }

private:
    void build();

    const WordList& m_verbs;
    const WordList& m_nouns;
    std::string m_tab;
    std::vector<std::uint64_t> m_entries; // hash << 32 | line << 1 | noun, sorted
    bool m_builtEmpty = false;
};

// The tables for `exercise` after the wrong answer `lastWrong` (none: nothing to show), with the
// forms asked revealed once `decided`. `index` names what was written of other lines; none
// leaves the notes out.
[[nodiscard]] ShownForms shownForms(const Exercise& exercise, std::string_view lastWrong,
                                    bool decided, FormIndex* index);

} // namespace quendril
