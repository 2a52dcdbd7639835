// Practising weak spots: each question drawn by what the learner is likely to have forgotten and
// by the cases and persons they miss, instead of uniformly.
//
// A form's weight is (1 - R) times the offset of its case or person, where R is the memory model's
// predicted recall now (fractional days since its last review) and the offset is
// (misses + 1) / (asked + 2) for that case or person over the same for all of them, at most 3.
// A question is built as always, in three draws:
//  - the verb or preposition line: one draw in four is uniform over the lines none of whose forms
//    is met yet; the others go by the line's weight, the mean (1 - R) of the forms it can ask
//    (its persons that the drill allows) times the offset of the case it governs (1 while no noun
//    is asked), where a form not met counts as the mean form met (so a line not met weighs as
//    much as the mean form);
//  - the person within the range the drill allows, by its form's weight (a person not met counts
//    as the mean of the line's persons met);
//  - the noun: one draw in four is uniform over the nouns none of whose forms is met yet, so that
//    a noun added comes as steadily as a verb line; the others go by the weight of its form in
//    the governed case among the forms met in it; the forms not met share one weight, that of the
//    case's forms answered right at their last review, so that a case the learner holds brings
//    new nouns and a case they miss returns to the nouns missed. After a line drawn as new, the
//    noun is new in its case too.
// Before these draws comes a form missed and waiting for its next relearning step
// (relearning.h), when one is due: at most every other question brings one back, a verb form with
// a noun its line governs or a noun form through a line that governs its case, chosen by the
// draws above but for the form brought back and one of the other kind that is due too.
// Each draw brings up to date the weights of the forms reviewed in the last day (the latest 1024)
// once the time since their review has grown by a twentieth, and of 128 others in turn (a line
// counting as six), which change little from one question to the next; a weight in the trees
// changes only when it moves by more than 1%. While few forms are met, every weight is that
// close to exact at every draw.
#pragma once

#include "core/form.h"
#include "core/relearning.h"
#include "core/sessionstatistics.h"
#include "core/weighttree.h"
#include "core/wordlist.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quendril {

class RandomSource;

// What the record of answers knows of the learner, as the draw reads it.
class LearnerRecord {
public:
    virtual ~LearnerRecord() = default;
    // The forms met of these words (a line's first and English fields), in any order; forms of
    // other words may come too.
    [[nodiscard]] virtual std::vector<FormMemory> formsOf(std::span<const WordRef> words) = 0;
    // Every question so far, by case and by person.
    [[nodiscard]] virtual SessionStatistics questions() = 0;
    // Now, in milliseconds since 1970 UTC.
    [[nodiscard]] virtual std::int64_t now() = 0;
};

// What the drill can ask: the persons of a verb line (0, the infinitive, to 6), and whether nouns
// are asked at all.
struct AskableForms {
    std::vector<std::int32_t> persons{1, 2, 3, 4, 5, 6};
    bool nouns = true;
};

class WeakSpots final {
public:
    using Asked = AskableForms;

    // Reads what `record` knows of the lines of `verbs` and `nouns` (split at `tab`); only the
    // verb list's lines at `drawable` are drawn.
    WeakSpots(LearnerRecord& record, RandomSource& random, const WordList& verbs,
              const WordList& nouns, std::string_view tab, std::span<const std::int32_t> drawable,
              Asked asked = AskableForms());

    // The verb list's line for the next question; -1 when none is drawable.
    [[nodiscard]] std::int32_t drawLine();
    // One of the persons asked for the verb line at `line`.
    [[nodiscard]] std::int32_t drawPerson(std::int32_t line);
    // The noun list's line to ask in `caseNumber` (1 to 6).
    [[nodiscard]] std::int32_t drawNoun(std::int32_t caseNumber);
    // The noun list's line for a noun practised alone, in the nominative: one draw in four new.
    [[nodiscard]] std::int32_t drawNounAlone();

    // A question decided: the parts it asked, each missed or right at the first try. `person` is
    // the verb form's (none for a preposition), `caseNumber` the noun form's (none when no noun
    // was asked); `countedCase` and `countedPerson` are what the question counts under.
    struct Review {
        std::int32_t line = -1; // -1: no verb or preposition asked
        std::optional<int> person;
        bool lineMissed = false;
        std::int32_t noun = -1; // -1: no noun asked
        int caseNumber = 0;
        bool nounMissed = false;
        std::optional<int> countedCase;
        bool caseMissed = false;
        std::optional<int> countedPerson;
        bool personMissed = false;
    };
    void review(const Review& review);

    // The weights as they stand now, for the tests: a line's weight in the draw, a person's
    // weight on a line, and a noun's (unmet nouns: -1, they share the case's weight of new ones).
    [[nodiscard]] double lineWeight(std::int32_t line);
    [[nodiscard]] double personWeight(std::int32_t line, std::int32_t person);
    [[nodiscard]] double nounWeight(std::int32_t noun, std::int32_t caseNumber);
    [[nodiscard]] double newNounWeight(std::int32_t caseNumber);
    [[nodiscard]] double caseOffset(int caseNumber) const;
    [[nodiscard]] double personOffset(int person) const;
    // The forms waiting for their next relearning step (relearning.h).
    [[nodiscard]] const RelearningQueue& relearning() const { return m_relearning; }

    static constexpr std::int32_t kFormsPerDraw = 128;
    static constexpr std::size_t kRecentForms = 1024; // the most kept up to date at every draw

private:
    struct Memory {
        double stability = 0;
        double difficulty = 0;
        std::int64_t lastReview = 0;
        std::int32_t slot = -1; // a noun form's, in its case's trees
        bool met = false;
        bool lastMissed = false;
    };
    static constexpr std::size_t kLineForms = 7; // the persons 0 to 6; a preposition uses 0
    static constexpr std::size_t kNounForms = 7; // the cases; 0 unused
    struct Line {
        std::int32_t forms = -1; // the first of its kLineForms memories; -1: none met
        std::int32_t slot = -1;  // in its case's trees; -1: not met, or not drawable
        double forgotten = 0;    // the sum of (1 - R) over its metForms, as last worked out
        std::int8_t metForms = 0;
        std::int8_t governedCase = 0;
        bool preposition = false;
        bool drawable = false;
    };
    struct CaseLines {
        // Each line met as its mean form: what its forms met weigh, and the share of its forms
        // not met, which weigh as the mean form met.
        WeightTree met;
        WeightTree notMet;
        std::vector<std::int32_t> slotLine;
        std::vector<std::int32_t> lines; // drawable
        std::int64_t unmet = 0;
    };
    struct CaseNouns {
        WeightTree met;
        WeightTree right; // the same weights, of the forms answered right at their last review
        std::vector<std::int32_t> slotNoun;
        std::int64_t unmet = 0;
        std::int64_t missed = 0; // forms met whose last review was missed
    };
    struct Refresh {
        bool noun = false;
        std::int32_t index = 0; // line, or noun
        std::int32_t caseNumber = 0;

        bool operator==(const Refresh&) const = default;
    };

    [[nodiscard]] double forgotten(const Memory& memory) const;
    void scoreLine(std::int32_t line);
    [[nodiscard]] double meanForm() const;
    void refresh(const Refresh& item);
    void refreshSome();
    void reviewed(const Refresh& item);
    [[nodiscard]] double meanPerson(const Line& line) const;
    [[nodiscard]] std::pair<double, int> forgottenOf(const Line& line,
                                                     std::span<const std::int32_t> persons) const;
    void meetLine(std::int32_t line);
    Memory& nounMemory(std::int32_t noun, std::int32_t caseNumber);
    void updateNoun(std::int32_t noun, std::int32_t caseNumber);
    [[nodiscard]] double uniform(); // 0 to 1, 1 excluded
    [[nodiscard]] std::int32_t drawUnmetLine(std::optional<int> caseNumber);
    [[nodiscard]] std::int32_t drawUnmetNoun(std::int32_t caseNumber);
    [[nodiscard]] std::int32_t drawMissedNoun(std::int32_t caseNumber);
    [[nodiscard]] bool nounMet(std::int32_t noun) const; // some form of it
    [[nodiscard]] std::int32_t drawNewNoun();
    void remember(Memory& memory, bool missed);
    void computeOffsets();
    [[nodiscard]] bool askable(const RelearningQueue::Form& form) const;
    [[nodiscard]] std::optional<std::int32_t> bringBack();

    LearnerRecord& m_record;
    RandomSource& m_random;
    std::int64_t m_now = 0;
    std::vector<Line> m_lines;
    std::vector<Memory> m_lineMemories;
    std::array<CaseLines, 7> m_cases;
    std::int64_t m_metLines = 0;
    double m_formsForgotten = 0; // the sum of (1 - R) over the drawable lines' forms met
    std::int64_t m_metForms = 0;
    std::vector<std::int32_t> m_nounForms; // per noun, its first of kNounForms memories; -1: none
    std::vector<Memory> m_nounMemories;
    std::array<CaseNouns, 7> m_nounCases;
    std::int64_t m_newNouns = 0;             // none of whose forms is met
    std::vector<std::int32_t> m_newNounList; // those, and some met since
    std::vector<Refresh> m_refreshes;
    std::size_t m_nextRefresh = 0;
    // The forms reviewed in the last day, the latest last, with the time of that review and of
    // the last time their weight was worked out.
    struct Recent {
        Refresh item;
        std::int64_t lastReview = 0;
        std::int64_t computed = 0;
    };
    std::vector<Recent> m_recent;
    SessionStatistics m_questions;
    Asked m_asked;
    std::array<double, 7> m_caseOffsets{};
    std::array<double, 7> m_personOffsets{};
    bool m_lineFresh = false;
    RelearningQueue m_relearning;
    std::int64_t m_question = 0; // the questions drawn, the one on screen last
    // What the question that brings back a waiting form asks beside its line.
    struct Brought {
        std::int32_t line = -1;
        std::optional<std::int32_t> person;
        std::optional<RelearningQueue::Form> noun;
    };
    Brought m_brought;
};

} // namespace quendril
