// Drawing questions by the learner's weak spots.
#include "core/weakspots.h"

#include "core/exercise.h"
#include "core/grammar.h"
#include "core/memorymodel.h"
#include "platform/random.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace quendril {

namespace {

// Times from the record are in milliseconds; this is one day of them, for turning ages into days
// and for the one-day window of recent reviews.
constexpr double kDayMs = 24.0 * 3600 * 1000;
constexpr double kMaximumOffset = 3;
// This is how many random draws drawAmong makes before it falls back to listing every accepted
// candidate.
constexpr int kUnmetTries = 64;
constexpr std::size_t kLineCost = 6; // a line's forms, as the slice of refreshes counts them
// A weight in a tree is changed when it moves by more than this share: each change walks the
// tree, and most weights move far less than that from one question to the next.
constexpr double kWeightTolerance = 0.01;

// Example: old 0.500 and new 0.504 differ by 0.004, not over 0.00504, so the tree keeps 0.500; new
// 0.510 differs by 0.010, over 0.0051, and is written. A move to or from zero is always written,
// so a zero weight in a tree is exact and the totals can reach zero.
void setIfMoved(WeightTree& tree, std::int32_t slot, double weight) {
    const double old = tree.at(slot);
    if (std::abs(weight - old) > kWeightTolerance * std::max(weight, old) ||
        (weight == 0) != (old == 0))
        tree.set(slot, weight);
}

struct WordRefHash {
    // Equal pairs of word and English give equal hashes, as the map keyed by WordRef needs; both
    // halves feed the result, so two words sharing an English still differ.
    std::size_t operator()(const WordRef& ref) const {
        const std::size_t word = std::hash<std::string_view>{}(ref.word);
        return word ^ (std::hash<std::string_view>{}(ref.english) + 0x9e3779b97f4a7c15ULL +
                       (word << 6) + (word >> 2));
    }
};

int misses(const OutcomeCounts& counts) {
    // A question counts as missed when it was answered only after wrong tries or its answer was
    // shown.
    return counts.afterWrongTries + counts.shown;
}

// (misses + 1) / (asked + 2) of each, over the same of all of them together, at most 3.
template <std::size_t N>
std::array<double, N> offsets(const std::array<OutcomeCounts, N>& counts) {
    int asked = 0;
    int missed = 0;
    for (const OutcomeCounts& each : counts) {
        asked += each.questions();
        missed += misses(each);
    }
    // Example: a case asked 8 times with 4 misses has own 5/10 = 0.5; with 20 asked and 6 missed
    // over all, all is 7/22 ≈ 0.318 and the offset is ≈ 1.57. The +1 and +2 keep an entry never
    // asked at 1/2, so with no questions at all every offset is 1.
    const double all = (missed + 1.0) / (asked + 2.0);
    std::array<double, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        const double own = (misses(counts[i]) + 1.0) / (counts[i].questions() + 2.0);
        result[i] = std::min(kMaximumOffset, own / all);
    }
    return result;
}

// One of `count` candidates (`candidate(i)` the i-th) that `wanted` accepts, each as likely: drawn
// at random until one is accepted, and from a list of the accepted when they are few.
template <class Candidate, class Wanted>
std::int32_t drawAmong(RandomSource& random, std::int32_t count, const Candidate& candidate,
                       const Wanted& wanted) {
    // The random draws give every accepted candidate the same chance, and so does the list, so the
    // result is uniform either way; the caller must make sure at least one candidate is accepted.
    for (int attempt = 0; attempt < kUnmetTries; ++attempt) {
        const std::int32_t drawn = candidate(random.InRange(0, count - 1));
        if (wanted(drawn))
            return drawn;
    }
    std::vector<std::int32_t> accepted;
    for (std::int32_t i = 0; i < count; ++i) {
        if (wanted(candidate(i)))
            accepted.push_back(candidate(i));
    }
    return accepted[static_cast<std::size_t>(
        random.InRange(0, static_cast<std::int32_t>(accepted.size()) - 1))];
}

} // namespace

// Building what is known.

WeakSpots::WeakSpots(LearnerRecord& record, RandomSource& random, const WordList& verbs,
                     const WordList& nouns, std::string_view tab,
                     std::span<const std::int32_t> drawable, Asked asked)
    : m_record(record)
    , m_random(random)
    , m_now(record.now())
    , m_asked(std::move(asked)) {
    // Person numbers that are not valid are dropped; if none is left, the persons of a default
    // Asked take their place.
    std::erase_if(m_asked.persons, [](std::int32_t person) { return !isPersonNumber(person); });
    if (m_asked.persons.empty())
        m_asked.persons = Asked{}.persons;
    // There is one Line per verb line, at the same index, and each stays unmet until a form of it
    // is found.
    m_lines.resize(verbs.size());
    std::vector<WordRef> words;
    words.reserve(verbs.size() + nouns.size());
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        const Exercise line{verbs[i], {}, 0, false, tab};
        // A governed case that is not a valid case number is stored as 0, so such lines share
        // group 0 of m_cases.
        const std::int32_t governed = line.expected().caseNumber;
        m_lines[i].governedCase = static_cast<std::int8_t>(isCaseNumber(governed) ? governed : 0);
        m_lines[i].preposition = line.isPreposition();
        // words holds the verbs first and then the nouns, so noun i is looked up at
        // words[verbs.size() + i].
        words.push_back({NthField(verbs[i], tab, 1), line.verbEnglish()});
    }
    for (std::size_t i = 0; i < nouns.size(); ++i)
        words.push_back(
            {NthField(nouns[i], tab, 1), Exercise{{}, nouns[i], 0, false, tab}.nounEnglish()});

    const std::vector<FormMemory> forms = m_record.formsOf(words);
    std::unordered_map<WordRef, std::vector<std::size_t>, WordRefHash> byWord;
    byWord.reserve(forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i)
        byWord[WordRef{forms[i].key.word, forms[i].key.english}].push_back(i);
    const auto memoryOf = [](const FormMemory& form) {
        Memory memory;
        memory.stability = form.state.stability;
        memory.difficulty = form.state.difficulty;
        memory.lastReview = form.lastReview;
        memory.met = true;
        memory.lastMissed = form.lastMissed;
        return memory;
    };
    // The forms still in their relearning steps, with their last review.
    struct StillWaiting {
        std::int64_t lastReview = 0;
        RelearningQueue::Form form;
        int steps = 0;
    };
    std::vector<StillWaiting> waiting;

    if (!byWord.empty()) {
        for (std::size_t i = 0; i < verbs.size(); ++i) {
            const auto found = byWord.find(words[i]);
            if (found == byWord.end())
                continue;
            for (const std::size_t index : found->second) {
                const FormKey& key = forms[index].key;
                // A preposition line takes only preposition forms, and any other line only verb
                // forms with a valid person number; the rest are passed over.
                const bool fits = m_lines[i].preposition ? key.part == FormPart::Preposition
                                                         : key.part == FormPart::VerbForm &&
                                                               isPersonNumber(key.number);
                if (!fits)
                    continue;
                // Only a line with at least one fitting form gets a block of memories; the others
                // keep forms at -1.
                meetLine(static_cast<std::int32_t>(i));
                // A preposition's single form lives in slot 0 of the block.
                const int person = m_lines[i].preposition ? 0 : key.number;
                m_lineMemories[static_cast<std::size_t>(m_lines[i].forms) +
                               static_cast<std::size_t>(person)] = memoryOf(forms[index]);
                // Forms that still have relearning steps are queued only after the sort below, so
                // the oldest come back first.
                if (forms[index].relearning > 0)
                    waiting.push_back({forms[index].lastReview,
                                       {false, static_cast<std::int32_t>(i), person},
                                       forms[index].relearning});
            }
        }
    }
    // -1 marks a noun without a block of memories.
    m_nounForms.assign(nouns.size(), -1);
    for (std::size_t i = 0; i < nouns.size() && !byWord.empty(); ++i) {
        const auto found = byWord.find(words[verbs.size() + i]);
        if (found == byWord.end())
            continue;
        for (const std::size_t index : found->second) {
            const FormKey& key = forms[index].key;
            // Case 0 and invalid numbers are not noun forms and are passed over.
            if (key.part != FormPart::NounForm || key.number < 1 || !isCaseNumber(key.number))
                continue;
            nounMemory(static_cast<std::int32_t>(i), key.number) = memoryOf(forms[index]);
            if (forms[index].relearning > 0)
                waiting.push_back({forms[index].lastReview,
                                   {true, static_cast<std::int32_t>(i), key.number},
                                   forms[index].relearning});
        }
    }
    // Those missed first come back first; forms of lines no longer in the lists were never found.
    std::stable_sort(
        waiting.begin(), waiting.end(),
        [](const StillWaiting& a, const StillWaiting& b) { return a.lastReview < b.lastReview; });
    for (const StillWaiting& each : waiting)
        m_relearning.wait(each.form, each.steps);

    // What was reviewed in the last day is kept up to date at every draw, the latest last.
    std::vector<std::pair<std::int64_t, Refresh>> recent;
    // Only items whose last review is at most a day old go into the recent list.
    const auto noteRecent = [&](std::int64_t lastReview, const Refresh& item) {
        if (m_now - lastReview <= static_cast<std::int64_t>(kDayMs))
            recent.emplace_back(lastReview, item);
    };
    for (const std::int32_t index : drawable) {
        Line& line = m_lines[static_cast<std::size_t>(index)];
        // A line listed twice in drawable is added only once.
        if (line.drawable)
            continue;
        line.drawable = true;
        CaseLines& group = m_cases[static_cast<std::size_t>(line.governedCase)];
        group.lines.push_back(index);
        // An unmet line is only counted in its case; it gets no slot until its first review.
        if (line.forms < 0) {
            ++group.unmet;
            continue;
        }
        // slotLine is pushed in step with each add to met, so slotLine[slot] is the line behind a
        // slot that find returns; both trees start at 0 and scoreLine fills them.
        line.slot = group.met.add(0);
        group.notMet.add(0);
        group.slotLine.push_back(index);
        ++m_metLines;
        scoreLine(index);
        // m_refreshes is the ring that refreshSome walks to keep tree weights current as time
        // passes.
        m_refreshes.push_back({false, index, 0});
        std::int64_t lastReview = 0;
        // A line's last review is the latest over all its kLineForms slots.
        for (std::size_t i = 0; i < kLineForms; ++i)
            lastReview = std::max(
                lastReview, m_lineMemories[static_cast<std::size_t>(line.forms) + i].lastReview);
        noteRecent(lastReview, m_refreshes.back());
    }
    // Each case starts with every noun unmet and is counted down below for each form met.
    for (std::size_t caseNumber = 1; caseNumber < kNounForms; ++caseNumber)
        m_nounCases[caseNumber].unmet = static_cast<std::int64_t>(nouns.size());
    for (std::size_t noun = 0; noun < nouns.size(); ++noun) {
        // A noun with no case met counts as new, for drawNewNoun.
        if (!nounMet(static_cast<std::int32_t>(noun))) {
            ++m_newNouns;
            m_newNounList.push_back(static_cast<std::int32_t>(noun));
        }
        if (m_nounForms[noun] < 0)
            continue;
        for (std::size_t caseNumber = 1; caseNumber < kNounForms; ++caseNumber) {
            Memory& memory =
                m_nounMemories[static_cast<std::size_t>(m_nounForms[noun]) + caseNumber];
            if (!memory.met)
                continue;
            CaseNouns& group = m_nounCases[caseNumber];
            memory.slot = group.met.add(forgotten(memory));
            // The right tree holds a form's weight only while its last answer was right, and 0
            // after a miss.
            group.right.add(memory.lastMissed ? 0 : forgotten(memory));
            group.slotNoun.push_back(static_cast<std::int32_t>(noun));
            --group.unmet;
            group.missed += memory.lastMissed ? 1 : 0;
            m_refreshes.push_back(
                {true, static_cast<std::int32_t>(noun), static_cast<std::int32_t>(caseNumber)});
            noteRecent(memory.lastReview, m_refreshes.back());
        }
    }
    std::sort(recent.begin(), recent.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // After sorting by last review, only the latest kRecentForms are kept, the latest last, each
    // marked as computed now.
    const std::size_t skipped = recent.size() > kRecentForms ? recent.size() - kRecentForms : 0;
    for (std::size_t i = skipped; i < recent.size(); ++i)
        m_recent.push_back({recent[i].second, recent[i].first, m_now});

    m_questions = m_record.questions();
    computeOffsets();
}

// This allocates a line's block of kLineForms memories when its first form is met. The resize can
// move m_lineMemories, so no reference into it may be held across a call.
void WeakSpots::meetLine(std::int32_t index) {
    Line& line = m_lines[static_cast<std::size_t>(index)];
    if (line.forms >= 0)
        return;
    line.forms = static_cast<std::int32_t>(m_lineMemories.size());
    m_lineMemories.resize(m_lineMemories.size() + kLineForms);
}

// This allocates the noun's block of kNounForms memories on first use, even for a read, and
// references into m_nounMemories follow the same rule as in meetLine.
WeakSpots::Memory& WeakSpots::nounMemory(std::int32_t noun, std::int32_t caseNumber) {
    std::int32_t& forms = m_nounForms[static_cast<std::size_t>(noun)];
    if (forms < 0) {
        forms = static_cast<std::int32_t>(m_nounMemories.size());
        m_nounMemories.resize(m_nounMemories.size() + kNounForms);
    }
    return m_nounMemories[static_cast<std::size_t>(forms) + static_cast<std::size_t>(caseNumber)];
}

void WeakSpots::computeOffsets() {
    m_caseOffsets = offsets(m_questions.byCase);
    // Without noun questions the case counts would skew line draws, so every case weighs the same.
    if (!m_asked.nouns)
        m_caseOffsets.fill(1); // no case is asked
    m_personOffsets = offsets(m_questions.byPerson);
}

// Weights.

double WeakSpots::forgotten(const Memory& memory) const {
    // Ages in ms become days, clamped at 0 so a review stamped later than now counts as just done;
    // the weight is 1 - R, the share forgotten.
    const double days = std::max(0.0, static_cast<double>(m_now - memory.lastReview) / kDayMs);
    return 1 - fsrs::retrievability(days, memory.stability);
}

// The sum of (1 - R) now over the forms met of a line among `persons`, and how many they are.
std::pair<double, int> WeakSpots::forgottenOf(const Line& line,
                                              std::span<const std::int32_t> persons) const {
    double sum = 0;
    int met = 0;
    for (const std::int32_t person : persons) {
        const Memory& memory =
            m_lineMemories[static_cast<std::size_t>(line.forms) + static_cast<std::size_t>(person)];
        if (memory.met) {
            sum += forgotten(memory);
            ++met;
        }
    }
    return {sum, met};
}

// A drawable line met: its forms' (1 - R) now, into its case's trees and the mean form.
void WeakSpots::scoreLine(std::int32_t index) {
    // Only met drawable lines have slots. met holds the mean 1 - R over the asked persons, and
    // notMet the share of them never met, which the draws multiply by meanForm. Example: 4 persons
    // asked, 3 met at 0.2, 0.1 and 0.3, give met 0.6/4 = 0.15 and notMet 1/4 = 0.25; with meanForm
    // 0.4 the line scores 0.15 + 0.1 = 0.25.
    Line& line = m_lines[static_cast<std::size_t>(index)];
    if (line.slot < 0)
        return;
    static constexpr std::array<std::int32_t, 1> kPreposition{0};
    const std::span<const std::int32_t> persons =
        line.preposition ? std::span<const std::int32_t>(kPreposition) : m_asked.persons;
    const std::size_t count = persons.size();
    const auto [sum, met] = forgottenOf(line, persons);
    // The running totals behind meanForm change by the difference from the line's last score, so
    // nothing is summed afresh.
    m_formsForgotten += sum - line.forgotten;
    m_metForms += met - line.metForms;
    line.forgotten = sum;
    line.metForms = static_cast<std::int8_t>(met);
    CaseLines& group = m_cases[static_cast<std::size_t>(line.governedCase)];
    setIfMoved(group.met, line.slot, sum / static_cast<double>(count));
    setIfMoved(group.notMet, line.slot,
               static_cast<double>(static_cast<int>(count) - met) / static_cast<double>(count));
}

double WeakSpots::meanForm() const {
    // The sum is kept by differences, so it is clamped at 0; with no form met yet, every form
    // counts as fully forgotten.
    return m_metForms > 0 ? std::max(0.0, m_formsForgotten) / static_cast<double>(m_metForms) : 1;
}

void WeakSpots::refresh(const Refresh& item) {
    if (!item.noun) {
        scoreLine(item.index);
        return;
    }
    updateNoun(item.index, item.caseNumber);
}

void WeakSpots::updateNoun(std::int32_t noun, std::int32_t caseNumber) {
    const Memory& memory = nounMemory(noun, caseNumber);
    CaseNouns& group = m_nounCases[static_cast<std::size_t>(caseNumber)];
    const double weight = forgotten(memory);
    setIfMoved(group.met, memory.slot, weight);
    setIfMoved(group.right, memory.slot, memory.lastMissed ? 0 : weight);
}

void WeakSpots::refreshSome() {
    m_now = m_record.now();
    // A form's 1 - R grows about as the time since its review: worked out again once that time
    // has grown by a twentieth.
    for (Recent& recent : m_recent) {
        // Example: an item computed 100 s after its review is worked out again once more than 5 s
        // more have passed; one just reviewed, with computed equal to lastReview, is refreshed at
        // any later time.
        if ((m_now - recent.computed) * 20 > recent.computed - recent.lastReview) {
            refresh(recent.item);
            recent.computed = m_now;
        }
    }
    std::size_t forms = 0;
    // The walk goes round the ring from where the last call stopped, a line costing kLineCost and
    // a noun form 1 of the kFormsPerDraw budget, each item at most once per call; an empty ring is
    // never walked, so the modulo never divides by zero.
    for (std::size_t i = 0; i < m_refreshes.size() && forms < kFormsPerDraw; ++i) {
        const Refresh& item = m_refreshes[m_nextRefresh];
        refresh(item);
        forms += item.noun ? 1 : kLineCost;
        m_nextRefresh = (m_nextRefresh + 1) % m_refreshes.size();
    }
}

void WeakSpots::reviewed(const Refresh& item) {
    // The item moves to the end of the recent list; a new item arriving when the list is full
    // pushes out the oldest, the first.
    const auto found = std::find_if(m_recent.begin(), m_recent.end(),
                                    [&](const Recent& recent) { return recent.item == item; });
    if (found != m_recent.end())
        m_recent.erase(found);
    else if (m_recent.size() >= kRecentForms)
        m_recent.erase(m_recent.begin());
    m_recent.push_back({item, m_now, m_now});
}

double WeakSpots::caseOffset(int caseNumber) const {
    return m_caseOffsets[static_cast<std::size_t>(caseNumber)];
}

double WeakSpots::personOffset(int person) const {
    return m_personOffsets[static_cast<std::size_t>(person)];
}

double WeakSpots::lineWeight(std::int32_t index) {
    refreshSome();
    const Line& line = m_lines[static_cast<std::size_t>(index)];
    const CaseLines& group = m_cases[static_cast<std::size_t>(line.governedCase)];
    // A met line scores its met weight plus its unmet share at the mean form, and an unmet line
    // counts as one whole mean form; tree values may be up to kWeightTolerance stale.
    const double score = line.slot >= 0
                             ? group.met.at(line.slot) + group.notMet.at(line.slot) * meanForm()
                             : meanForm();
    return caseOffset(line.governedCase) * score;
}

double WeakSpots::personWeight(std::int32_t index, std::int32_t person) {
    m_now = m_record.now();
    const Line& line = m_lines[static_cast<std::size_t>(index)];
    // A line never met gives each person its offset alone.
    if (line.forms < 0)
        return personOffset(person);
    const Memory& memory =
        m_lineMemories[static_cast<std::size_t>(line.forms) + static_cast<std::size_t>(person)];
    // A person not yet met on a met line weighs as the mean of the line's met persons.
    return (memory.met ? forgotten(memory) : meanPerson(line)) * personOffset(person);
}

// The mean (1 - R) of a line's persons met; 1 when none is.
double WeakSpots::meanPerson(const Line& line) const {
    // The mean takes all kLineForms slots, the preposition slot 0 included, whatever persons are
    // asked.
    static constexpr std::array<std::int32_t, kLineForms> kEveryPerson{0, 1, 2, 3, 4, 5, 6};
    if (line.forms < 0)
        return 1.0;
    const auto [sum, met] = forgottenOf(line, kEveryPerson);
    return met > 0 ? sum / met : 1.0;
}

double WeakSpots::nounWeight(std::int32_t noun, std::int32_t caseNumber) {
    m_now = m_record.now();
    // -1 marks a noun form never met.
    if (m_nounForms[static_cast<std::size_t>(noun)] < 0)
        return -1;
    const Memory& memory = nounMemory(noun, caseNumber);
    return memory.met ? forgotten(memory) : -1;
}

double WeakSpots::newNounWeight(std::int32_t caseNumber) {
    refreshSome();
    const CaseNouns& group = m_nounCases[static_cast<std::size_t>(caseNumber)];
    // Unmet nouns in a case weigh as much as the forms of it last answered right, and 0 once none
    // is unmet.
    return group.unmet > 0 ? group.right.total() : 0;
}

// Drawing.

double WeakSpots::uniform() {
    constexpr std::int32_t kSteps = 1 << 30;
    // Example: step 0 gives 0.5 / 2^30; the half step keeps the result strictly between 0 and 1,
    // so a point scaled from it stays above 0 and below the total.
    return (m_random.InRange(0, kSteps - 1) + 0.5) / kSteps;
}

std::int32_t WeakSpots::drawUnmetLine(std::optional<int> caseNumber) {
    // With no case given, a case is chosen with a chance proportional to its unmet lines. Example:
    // unmet counts 0, 3 and 1 give points in [0, 4): below 3 picks case 1, the rest case 2. The
    // chosen case must hold an unmet line, as drawAmong needs.
    if (!caseNumber) {
        std::int64_t unmet = 0;
        for (const CaseLines& group : m_cases)
            unmet += group.unmet;
        double point = uniform() * static_cast<double>(unmet);
        caseNumber = 0;
        for (std::size_t i = 0; i < m_cases.size(); ++i) {
            if (m_cases[i].unmet == 0)
                continue;
            caseNumber = static_cast<int>(i);
            point -= static_cast<double>(m_cases[i].unmet);
            if (point < 0)
                break;
        }
    }
    const std::vector<std::int32_t>& lines = m_cases[static_cast<std::size_t>(*caseNumber)].lines;
    return drawAmong(
        m_random, static_cast<std::int32_t>(lines.size()),
        [&](std::int32_t i) { return lines[static_cast<std::size_t>(i)]; },
        [this](std::int32_t line) { return m_lines[static_cast<std::size_t>(line)].slot < 0; });
}

std::int32_t WeakSpots::drawLine() {
    refreshSome();
    std::int64_t unmet = 0;
    std::size_t drawable = 0;
    for (const CaseLines& group : m_cases) {
        unmet += group.unmet;
        drawable += group.lines.size();
    }
    // -1 means no line is drawable at all.
    if (drawable == 0)
        return -1;
    ++m_question;
    // The forms brought back for a question are cleared before bringBack may set them again.
    m_brought = {};
    if (const std::optional<std::int32_t> line = bringBack())
        return *line;
    // One draw in four, or every draw while no line is met, takes an unmet line; m_lineFresh then
    // tells drawNoun to pair it with an unmet noun.
    m_lineFresh = unmet > 0 && (m_metLines == 0 || m_random.InRange(0, 3) == 0);
    if (m_lineFresh)
        return drawUnmetLine(std::nullopt);

    const double mean = meanForm();
    double total = 0;
    // Each case weighs its offset times its met weights, its unmet person shares at the mean form,
    // and its unmet lines at one mean form each.
    for (std::size_t i = 0; i < m_cases.size(); ++i)
        total += m_caseOffsets[i] * (m_cases[i].met.total() + m_cases[i].notMet.total() * mean +
                                     static_cast<double>(m_cases[i].unmet) * mean);
    if (total <= 0) {
        // Every form was reviewed this very moment: any line will do.
        double point = uniform() * static_cast<double>(drawable);
        for (const CaseLines& group : m_cases) {
            if (point < static_cast<double>(group.lines.size()))
                return group.lines[static_cast<std::size_t>(point)];
            point -= static_cast<double>(group.lines.size());
        }
    }
    double point = uniform() * total;
    std::optional<int> last;
    // The point walks each case's three bands in turn; a point in a tree band is scaled back by
    // the offset, and by the mean for notMet, before find.
    for (std::size_t i = 0; i < m_cases.size(); ++i) {
        CaseLines& group = m_cases[i];
        const double met = m_caseOffsets[i] * group.met.total();
        if (point < met)
            return group
                .slotLine[static_cast<std::size_t>(group.met.find(point / m_caseOffsets[i]))];
        point -= met;
        const double formsNotMet = m_caseOffsets[i] * group.notMet.total() * mean;
        if (point < formsNotMet)
            return group.slotLine[static_cast<std::size_t>(
                group.notMet.find(point / (m_caseOffsets[i] * mean)))];
        point -= formsNotMet;
        const double notMet = m_caseOffsets[i] * static_cast<double>(group.unmet) * mean;
        if (point < notMet)
            return drawUnmetLine(static_cast<int>(i));
        point -= notMet;
        if (!group.lines.empty())
            last = static_cast<int>(i);
    }
    // Rounding left the point past the end: the last group with lines takes it.
    CaseLines& group = m_cases[static_cast<std::size_t>(*last)];
    // drawable is above 0, so some group has lines and last is set; a group with lines and none
    // unmet has met lines in slotLine.
    return group.unmet > 0 ? drawUnmetLine(*last) : group.slotLine.back();
}

// Relearning steps.

bool WeakSpots::askable(const RelearningQueue::Form& form) const {
    // A noun form needs noun questions, a valid case and some drawable line governing that case,
    // since bringBack draws the line for it from that case's list.
    if (form.noun)
        return m_asked.nouns && static_cast<std::size_t>(form.index) < m_nounForms.size() &&
               form.number >= 1 && isCaseNumber(form.number) &&
               !m_cases[static_cast<std::size_t>(form.number)].lines.empty();
    if (static_cast<std::size_t>(form.index) >= m_lines.size())
        return false;
    const Line& line = m_lines[static_cast<std::size_t>(form.index)];
    // A line form needs its line to be drawable and its person to be among those asked; a
    // preposition has only slot 0.
    return line.drawable &&
           (line.preposition ? form.number == 0
                             : std::find(m_asked.persons.begin(), m_asked.persons.end(),
                                         form.number) != m_asked.persons.end());
}

// The line of a question that brings back a form waiting for its next step, built as any other:
// a verb form or preposition with a noun in the case it governs, a noun form through a line that
// governs its case. A form of the other kind that is due too and fits comes along.
std::optional<std::int32_t> WeakSpots::bringBack() {
    using Form = RelearningQueue::Form;
    const std::optional<Form> form =
        m_relearning.next(m_question, [this](const Form& each) { return askable(each); });
    if (!form)
        return std::nullopt;
    m_lineFresh = false;
    const auto bringLine = [this](const Form& line) {
        m_brought.line = line.index;
        if (!m_lines[static_cast<std::size_t>(line.index)].preposition)
            m_brought.person = line.number;
        return line.index;
    };
    // A line form may take along a noun form that is due in the case the line governs, when nouns
    // are asked and the line governs one.
    if (!form->noun) {
        const int governed = m_lines[static_cast<std::size_t>(form->index)].governedCase;
        if (m_asked.nouns && governed >= 1) {
            const std::optional<Form> noun =
                m_relearning.alsoDue(m_question, [&](const Form& each) {
                    return each.noun && each.number == governed && askable(each);
                });
            if (noun)
                m_brought.noun = *noun;
        }
        return bringLine(*form);
    }
    // A noun form prefers a line form that is due in its case; otherwise any drawable line of that
    // case is used, which askable made sure exists.
    m_brought.noun = *form;
    const std::optional<Form> line = m_relearning.alsoDue(m_question, [&](const Form& each) {
        return !each.noun && askable(each) &&
               m_lines[static_cast<std::size_t>(each.index)].governedCase == form->number;
    });
    if (line)
        return bringLine(*line);
    const std::vector<std::int32_t>& lines = m_cases[static_cast<std::size_t>(form->number)].lines;
    m_brought.line = lines[static_cast<std::size_t>(
        m_random.InRange(0, static_cast<std::int32_t>(lines.size()) - 1))];
    return m_brought.line;
}

std::int32_t WeakSpots::drawPerson(std::int32_t line) {
    // A person brought back for this line is handed out once and then cleared.
    if (m_brought.person && m_brought.line == line)
        return *std::exchange(m_brought.person, std::nullopt);
    const std::vector<std::int32_t>& persons = m_asked.persons;
    // With at most one person there is nothing to weigh; with none, 0 is returned.
    if (persons.size() <= 1)
        return persons.empty() ? 0 : persons.front();
    m_now = m_record.now();
    const Line& facts = m_lines[static_cast<std::size_t>(line)];
    const double mean = meanPerson(facts);
    std::vector<double> weights;
    weights.reserve(persons.size());
    for (const std::int32_t person : persons) {
        const Memory* memory = facts.forms < 0
                                   ? nullptr
                                   : &m_lineMemories[static_cast<std::size_t>(facts.forms) +
                                                     static_cast<std::size_t>(person)];
        // Each person weighs its 1 - R, or the line's mean for one not met, times its offset.
        // Example: weights 0.2 and 0.6 put a point from [0, 0.8) below 0.2 on the first person and
        // the rest on the second.
        weights.push_back((memory && memory->met ? forgotten(*memory) : mean) *
                          personOffset(person));
    }
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (total <= 0)
        return persons[static_cast<std::size_t>(
            m_random.InRange(0, static_cast<std::int32_t>(persons.size()) - 1))];
    double point = uniform() * total;
    for (std::size_t i = 0; i < persons.size(); ++i) {
        if (point < weights[i])
            return persons[i];
        point -= weights[i];
    }
    // Only rounding lets the point pass every weight.
    return persons.back();
}

std::int32_t WeakSpots::drawUnmetNoun(std::int32_t caseNumber) {
    // Any noun without a memory for this case is accepted; callers only come here while the case
    // has unmet nouns.
    return drawAmong(
        m_random, static_cast<std::int32_t>(m_nounForms.size()), [](std::int32_t i) { return i; },
        [&](std::int32_t noun) {
            const std::int32_t forms = m_nounForms[static_cast<std::size_t>(noun)];
            return forms < 0 || !m_nounMemories[static_cast<std::size_t>(forms) +
                                                static_cast<std::size_t>(caseNumber)]
                                     .met;
        });
}

std::int32_t WeakSpots::drawNoun(std::int32_t caseNumber) {
    if (m_nounForms.empty())
        return -1;
    // A noun brought back for this case is handed out once and then cleared.
    if (m_brought.noun && m_brought.noun->number == caseNumber)
        return std::exchange(m_brought.noun, std::nullopt)->index;
    // The fresh flag is read and cleared, so it pairs only the next noun with a fresh line.
    const bool fresh = m_lineFresh;
    m_lineFresh = false;
    CaseNouns& group = m_nounCases[static_cast<std::size_t>(caseNumber)];
    if (group.unmet > 0 && (fresh || group.met.size() == 0))
        return drawUnmetNoun(caseNumber);
    // Nouns never met come at a steady pace, as new lines do.
    if (m_newNouns > 0 && m_random.InRange(0, 3) == 0)
        return drawNewNoun();
    if (group.met.size() == 0)
        return m_random.InRange(0, static_cast<std::int32_t>(m_nounForms.size()) - 1);
    const double met = group.met.total();
    // Unmet nouns enter with the right tree's total, so the more forms of the case were last
    // answered right, the more often a new noun comes.
    const double total = met + (group.unmet > 0 ? group.right.total() : 0);
    if (total <= 0) {
        // Every form met was reviewed this very moment: one missed comes first, then a new one.
        if (group.missed > 0)
            return drawMissedNoun(caseNumber);
        return group.unmet > 0 ? drawUnmetNoun(caseNumber)
                               : group.slotNoun[static_cast<std::size_t>(m_random.InRange(
                                     0, static_cast<std::int32_t>(group.slotNoun.size()) - 1))];
    }
    const double point = uniform() * total;
    // A point below met picks a met form by its own weight; the rest picks an unmet noun.
    if (point < met)
        return group.slotNoun[static_cast<std::size_t>(group.met.find(point))];
    return drawUnmetNoun(caseNumber);
}

bool WeakSpots::nounMet(std::int32_t noun) const {
    const std::int32_t forms = m_nounForms[static_cast<std::size_t>(noun)];
    if (forms < 0)
        return false;
    for (std::size_t caseNumber = 1; caseNumber < kNounForms; ++caseNumber) {
        if (m_nounMemories[static_cast<std::size_t>(forms) + caseNumber].met)
            return true;
    }
    return false;
}

std::int32_t WeakSpots::drawNewNoun() {
    // The list keeps the nouns met since it was made until they are drawn: then they leave it.
    for (;;) {
        // Nouns met since the list was made are removed lazily, swapped with the last; the loop
        // ends because callers come only while m_newNouns counts an unmet noun, which is still on
        // the list.
        const auto drawn = static_cast<std::size_t>(
            m_random.InRange(0, static_cast<std::int32_t>(m_newNounList.size()) - 1));
        const std::int32_t noun = m_newNounList[drawn];
        if (!nounMet(noun))
            return noun;
        m_newNounList[drawn] = m_newNounList.back();
        m_newNounList.pop_back();
    }
}

std::int32_t WeakSpots::drawMissedNoun(std::int32_t caseNumber) {
    const std::vector<std::int32_t>& nouns =
        m_nounCases[static_cast<std::size_t>(caseNumber)].slotNoun;
    // Only nouns whose form in this case was last missed are accepted; drawNoun comes here only
    // while group.missed is above 0.
    return drawAmong(
        m_random, static_cast<std::int32_t>(nouns.size()),
        [&](std::int32_t i) { return nouns[static_cast<std::size_t>(i)]; },
        [&](std::int32_t noun) { return nounMemory(noun, caseNumber).lastMissed; });
}

std::int32_t WeakSpots::drawNounAlone() {
    refreshSome();
    ++m_question;
    m_brought = {};
    // Only noun forms in case 1 that are due for a step, and still in range, are brought back
    // here.
    const std::optional<RelearningQueue::Form> waiting =
        m_relearning.next(m_question, [this](const RelearningQueue::Form& form) {
            return form.noun && form.number == 1 &&
                   static_cast<std::size_t>(form.index) < m_nounForms.size();
        });
    if (waiting)
        return waiting->index;
    // One draw in four takes an unmet noun while case 1 has one.
    m_lineFresh = m_nounCases[1].unmet > 0 && m_random.InRange(0, 3) == 0;
    return drawNoun(1);
}

// Reviews.

void WeakSpots::remember(Memory& memory, bool missed) {
    // A miss rates Again and a right answer Good; a form not met before starts with no state and 0
    // days.
    const fsrs::Rating rating = missed ? fsrs::Rating::Again : fsrs::Rating::Good;
    std::optional<fsrs::MemoryState> before;
    if (memory.met)
        before = fsrs::MemoryState{memory.stability, memory.difficulty};
    const fsrs::MemoryState after =
        fsrs::nextState(before, memory.met ? reviewDays(memory.lastReview, m_now) : 0, rating);
    memory.stability = after.stability;
    memory.difficulty = after.difficulty;
    // lastReview never moves back, even when the clock does.
    memory.lastReview = std::max(m_now, memory.lastReview);
    memory.met = true;
    memory.lastMissed = missed;
}

void WeakSpots::review(const Review& review) {
    m_now = m_record.now();
    // The line part and the noun part are handled independently; an index out of range skips its
    // part.
    if (review.line >= 0 && static_cast<std::size_t>(review.line) < m_lines.size()) {
        meetLine(review.line);
        Line& line = m_lines[static_cast<std::size_t>(review.line)];
        // Prepositions use slot 0, and a line review without a person counts as person 0. An
        // invalid person leaves memories and the queue untouched, but the line is still scored.
        const int person = line.preposition ? 0 : review.person.value_or(0);
        if (isPersonNumber(person)) {
            remember(m_lineMemories[static_cast<std::size_t>(line.forms) +
                                    static_cast<std::size_t>(person)],
                     review.lineMissed);
            m_relearning.reviewed({false, review.line, person}, review.lineMissed, m_question,
                                  m_random);
        }
        CaseLines& group = m_cases[static_cast<std::size_t>(line.governedCase)];
        // A drawable line's first review moves it from its case's unmet count into the trees, as
        // the constructor does for met lines.
        if (line.drawable && line.slot < 0) {
            line.slot = group.met.add(0);
            group.notMet.add(0);
            group.slotLine.push_back(review.line);
            --group.unmet;
            ++m_metLines;
            m_refreshes.push_back({false, review.line, 0});
        }
        scoreLine(review.line);
        // Only lines with a slot join the recent list, as only they have tree weights to refresh.
        if (line.slot >= 0)
            reviewed({false, review.line, 0});
    }
    if (review.noun >= 0 && static_cast<std::size_t>(review.noun) < m_nounForms.size() &&
        review.caseNumber >= 1 && isCaseNumber(review.caseNumber)) {
        // This is checked before remember marks the form met, so the first form met of a noun
        // takes it out of the new count.
        if (!nounMet(review.noun))
            --m_newNouns;
        Memory& memory = nounMemory(review.noun, review.caseNumber);
        const bool met = memory.met;
        CaseNouns& group = m_nounCases[static_cast<std::size_t>(review.caseNumber)];
        // This adds the current miss and takes back the form's earlier miss, so missed counts the
        // forms whose last answer was a miss.
        group.missed += (review.nounMissed ? 1 : 0) - (met && memory.lastMissed ? 1 : 0);
        remember(memory, review.nounMissed);
        m_relearning.reviewed({true, review.noun, review.caseNumber}, review.nounMissed, m_question,
                              m_random);
        if (!met) {
            memory.slot = group.met.add(0);
            group.right.add(0);
            group.slotNoun.push_back(review.noun);
            --group.unmet;
            m_refreshes.push_back({true, review.noun, review.caseNumber});
        }
        updateNoun(review.noun, review.caseNumber);
        reviewed({true, review.noun, review.caseNumber});
    }
    const auto count = [](OutcomeCounts& counts, bool missed) {
        counts.add(missed ? Outcome::AfterWrongTries : Outcome::FirstTry);
    };
    // The answer also counts toward its case and person, and the offsets are worked out again at
    // once for the next draw.
    if (review.countedCase && isCaseNumber(*review.countedCase))
        count(m_questions.byCase[static_cast<std::size_t>(*review.countedCase)], review.caseMissed);
    if (review.countedPerson && isPersonNumber(*review.countedPerson))
        count(m_questions.byPerson[static_cast<std::size_t>(*review.countedPerson)],
              review.personMissed);
    computeOffsets();
}

} // namespace quendril
