// The forms of a question's words after a miss, and the index that names the others.
#include "core/formsview.h"

#include "core/answeranalysis.h"
#include "core/exercise.h"
#include "core/grammar.h"
#include "core/vocabularyfile.h"
#include "core/wordlist.h"
#include "platform/text.h"

#include <algorithm>
#include <functional>

namespace quendril {

namespace {

// std::hash is cut down to 32 bits, so two different forms can share a value; find settles this by
// reading the line again and comparing the text.
std::uint32_t hashOf(std::string_view form) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(form));
}

// The form as the index keys it, in normalisation form C; ASCII as it stands, quickly.
std::string nfc(std::string_view form) {
    // ASCII text is already in normalisation form C, so it is copied without the library call.
    return isAscii(form) ? std::string(form) : normalizeNfc(form);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The answer fields of a line: a noun's six cases, a verb's infinitive and six persons, a
// preposition's one; each with its person or case.
template <class Each>
void forEachForm(std::string_view line, bool noun, std::string_view tab, const Each& each) {
    // Field n is a noun's case n, a verb's person n - 1 (0 the infinitive).
    const auto fields = static_cast<int>(answerFieldCount(line, noun, tab));
    // Fields are numbered from 1, so a verb's field 1 reaches `each` as person 0, the infinitive,
    // while a noun's field n is case n.
    for (int field = 1; field <= fields; ++field)
        each(NthField(line, tab, field), noun ? field : field - 1);
}

} // namespace

FormIndex::FormIndex(const WordList& verbs, const WordList& nouns, std::string_view tab)
    : m_verbs(verbs)
    , m_nouns(nouns)
    , m_tab(tab) {}

void FormIndex::build() {
    const auto add = [this](const WordList& list, bool noun) {
        for (std::size_t line = 0; line < list.size(); ++line) {
            forEachForm(list[line], noun, m_tab, [&](std::string_view form, int) {
                if (!form.empty())
                    m_entries.push_back(std::uint64_t{hashOf(nfc(form))} << 32 |
                                        std::uint64_t{line} << 1 | (noun ? 1 : 0));
            });
        }
    };
    add(m_verbs, false);
    add(m_nouns, true);
    // Sorting groups each hash's entries together, in line order. unique then drops a line whose
    // several fields share one spelling, so each line is stored once per hash.
    std::sort(m_entries.begin(), m_entries.end());
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end()), m_entries.end());
    // Records that an empty build happened. Without it, built() would stay false and every lookup
    // would build again.
    m_builtEmpty = m_entries.empty();
}

std::string_view FormIndex::line(const Hit& hit) const {
    return (hit.noun ? m_nouns : m_verbs)[static_cast<std::size_t>(hit.line)];
}

std::vector<FormIndex::Hit> FormIndex::find(std::string_view word, std::size_t most) {
    if (!built())
        build();
    std::vector<Hit> hits;
    // With the low 32 bits zero, the key is the smallest entry that hash can have, so lower_bound
    // lands on the first entry with that hash.
    const std::uint64_t key = std::uint64_t{hashOf(nfc(word))} << 32;
    for (auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key);
         at != m_entries.end() && (*at >> 32) == (key >> 32) && hits.size() < most; ++at) {
        const bool noun = (*at & 1) != 0;
        const auto line = static_cast<std::int32_t>((*at & 0xFFFFFFFFu) >> 1);
        const WordList& list = noun ? m_nouns : m_verbs;
        forEachForm(list[static_cast<std::size_t>(line)], noun, m_tab,
                    [&](std::string_view form, int number) {
                        // This textual comparison rejects hash collisions. A line whose person or
                        // case fields repeat the word gives one hit for each such field.
                        if (textEquals(form, word) && hits.size() < most)
                            hits.push_back({noun, line, number});
                    });
    }
    return hits;
}

ShownForms shownForms(const Exercise& exercise, std::string_view lastWrong, bool decided,
                      FormIndex* index) {
    ShownForms shown;
    // Without a wrong answer, nothing is shown and the tables stay empty.
    if (lastWrong.empty())
        return shown;
    const Exercise::Expected expected = exercise.expected();
    const AnswerJudgement judgement = judgeAnswer(exercise, lastWrong);
    const auto contains = [](const std::vector<int>& numbers, int number) {
        return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
    };
    // A cell that holds the form asked (also under another person or case) is asked, and blank
    // until the question is decided.
    const auto cell = [&](std::string label, std::string_view form, std::string_view asked,
                          bool written) {
        FormCell made{std::move(label), std::string(form), false, written};
        // Matching is by text, so a cell whose form equals the asked one under another person or
        // case is marked asked as well.
        made.asked = !asked.empty() && textEquals(form, asked);
        if (made.asked && !decided)
            made.form.clear();
        return made;
    };
    // Case 0 is a verb followed by an infinitive. A number outside kCases gives an empty string,
    // so nothing is said.
    const auto governs = [](int caseNumber) {
        if (caseNumber == 0)
            return std::string("is followed by an infinitive");
        return isCaseNumber(caseNumber)
                   ? "governs the " + std::string(kCases[static_cast<std::size_t>(caseNumber)].name)
                   : std::string();
    };

    if (!exercise.verbLine.empty()) {
        // A copy that holds only the verb line, with nounsAlone false, so expected() reads that
        // line's case field rather than the whole exercise's.
        const Exercise line{exercise.verbLine, {}, 0, false, exercise.tab};
        FormTable table;
        table.governs = governs(line.expected().caseNumber);
        const std::string english(exercise.verbEnglish());
        if (exercise.isPreposition()) {
            const std::string_view preposition = NthField(exercise.verbLine, exercise.tab, 1);
            // Until the question is decided, the title leaves the preposition out so that it does
            // not give the answer away. Once decided, or when no verb form is expected, the title
            // carries the preposition as well.
            table.title = decided || expected.verb.empty()
                              ? std::string(preposition) + " \u2014 " + english
                              : english;
            table.cells.push_back(cell("Preposition", preposition, expected.verb,
                                       judgement.verb == AnswerJudgement::Part::Right));
        } else {
            table.title = english;
            // Person 0 is labelled with the infinitive's title from kCases, because kPersons has
            // no pronoun for it.
            for (int person = 0; person <= 6; ++person) {
                const std::string label =
                    person == 0 ? std::string(kCases[0].title)
                                : std::string(kPersons[static_cast<std::size_t>(person)].pronoun);
                table.cells.push_back(
                    cell(label, NthField(exercise.verbLine, exercise.tab, person + 1),
                         expected.verb, contains(judgement.typedPersons, person)));
            }
        }
        shown.tables.push_back(std::move(table));
    }
    // A noun line with no expected form (the case field named no field) gets no table.
    if (!exercise.nounLine.empty() && !expected.noun.empty()) {
        FormTable table;
        table.title = std::string(exercise.nounEnglish());
        for (int caseNumber = 1; caseNumber <= 6; ++caseNumber)
            table.cells.push_back(
                cell(std::string(kCases[static_cast<std::size_t>(caseNumber)].title),
                     NthField(exercise.nounLine, exercise.tab, caseNumber), expected.noun,
                     contains(judgement.typedCases, caseNumber)));
        shown.tables.push_back(std::move(table));
    }

    // The words written that are no form of these lines, named where they belong.
    if (!index)
        return shown;
    // The answer is normalised once, so that its words compare with the lines' forms. Double
    // blanks leave empty words, which are skipped below.
    const std::string typed = normalizeNfc(lastWrong);
    for (const std::string_view word : splitFields(typed, ' ')) {
        if (word.empty())
            continue;
        // A word that is any form of the exercise's own lines, asked or not, is already in the
        // tables and gets no note.
        bool own = false;
        for (const auto& [line, noun] :
             {std::pair{exercise.verbLine, false}, std::pair{exercise.nounLine, true}}) {
            if (line.empty())
                continue;
            forEachForm(line, noun, exercise.tab,
                        [&](std::string_view form, int) { own = own || textEquals(form, word); });
        }
        if (own)
            continue;
        // Each of up to three hits from other lines adds its own note, so one word can be named
        // several times.
        for (const FormIndex::Hit& hit : index->find(word)) {
            const std::string_view line = index->line(hit);
            std::string note = quoted(word) + " is ";
            if (hit.noun) {
                note += "the " + std::string(kCases[static_cast<std::size_t>(hit.number)].name) +
                        " of " + quoted(Exercise{{}, line, 0, false, exercise.tab}.nounEnglish());
            } else {
                const Exercise other{line, {}, 0, false, exercise.tab};
                if (other.isPreposition())
                    note += "the preposition " + quoted(other.verbEnglish());
                else if (hit.number == 0)
                    note += "the infinitive of " + quoted(other.verbEnglish());
                else
                    note += "the form for " +
                            quoted(kPersons[static_cast<std::size_t>(hit.number)].pronoun) +
                            " of " + quoted(other.verbEnglish());
            }
            shown.notes.push_back(note + ".");
        }
    }
    return shown;
}

} // namespace quendril
