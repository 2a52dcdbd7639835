// The line-by-line check of a vocabulary file.
#include "core/vocabularycheck.h"

#include "core/grammar.h"
#include "core/wordlist.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>

namespace quendril {

namespace {

using Severity = VocabularyProblem::Severity;

constexpr std::size_t kMaxShownText = 300; // bytes of a line's text kept with its problem

constexpr std::size_t kNounFields = kNounLine.fields;
constexpr std::size_t kVerbFields = kVerbLine.fields;
constexpr std::size_t kPrepositionFields = kPrepositionLine.fields;

std::string_view shortened(std::string_view text) {
    if (text.size() <= kMaxShownText)
        return text;
    std::size_t cut = kMaxShownText;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never inside a UTF-8 sequence
    return text.substr(0, cut);
}

// "3", "3 and 5", "3, 5 and 6"
std::string listNumbers(const std::vector<std::size_t>& numbers) {
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            list += i + 1 == numbers.size() ? " and " : ", ";
        list += std::to_string(numbers[i]);
    }
    return list;
}

// A field as the editor's column header names it, with its number: "the Ablative field (field 5)";
// a preposition's first field, which stands under "Infinitive", is named for what it holds.
// Fields of a line of another length than its kind's go by their numbers alone.
class FieldNames {
public:
    FieldNames(VocabularyCheck::Kind kind, std::size_t count)
        : m_kind(kind == VocabularyCheck::Kind::Nouns ? LineKind::Noun : verbFileLineKind(count))
        , m_named(count == layoutOf(m_kind).fields) {}

    // "the Ablative field (field 5)", "the Genitive and Locative fields (fields 2 and 6)"
    [[nodiscard]] std::string of(const std::vector<std::size_t>& numbers) const {
        const bool several = numbers.size() > 1;
        if (!m_named)
            return (several ? "fields " : "field ") + listNumbers(numbers);
        std::string names;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (i > 0)
                names += i + 1 == numbers.size() ? " and " : ", ";
            names += header(numbers[i]);
        }
        return "the " + names + (several ? " fields (fields " : " field (field ") +
               listNumbers(numbers) + ")";
    }

    // Whether the fields go by the names of their columns.
    [[nodiscard]] bool named() const { return m_named; }

private:
    [[nodiscard]] std::string header(std::size_t number) const {
        const std::size_t fields = layoutOf(m_kind).fields;
        if (number == fields)
            return "English";
        switch (m_kind) {
        case LineKind::Noun:
            return std::string(kCases[number].title);
        case LineKind::Verb:
            if (number == 1)
                return "Infinitive";
            if (number == fields - 1)
                return "Case";
            return '"' + std::string(kPersons[number - 1].pronoun) + '"';
        case LineKind::Preposition:
            return number == 1 ? "Preposition" : "Case";
        }
        return std::to_string(number);
    }

    LineKind m_kind;
    bool m_named; // the line has its kind's fields, so each has a column of its own
};

// What the check needs of a line's fields, gathered in one pass over its bytes.
struct Fields {
    std::size_t count = 0;
    std::vector<std::size_t> empty; // numbers of the empty fields, the first few
    std::size_t emptyCount = 0;
    std::size_t blankEdged = 0; // the first field with a blank at an end, or 0
    std::string_view caseField; // the field that holds the case number, if any

    static constexpr std::size_t kListed = 4;
};

// The case number stands where the line's layout puts it.
Fields inspect(std::string_view line) {
    Fields fields;
    std::string_view prepositionCase;
    std::string_view verbCase;
    std::size_t start = 0;
    for (;;) {
        const void* tab = std::memchr(line.data() + start, '\t', line.size() - start);
        const std::size_t end =
            tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - line.data())
                : line.size();
        const std::string_view field = line.substr(start, end - start);
        const std::size_t number = ++fields.count;
        // A field of blanks asks for nothing, as an empty one does.
        if (field.find_first_not_of(' ') == std::string_view::npos) {
            if (fields.empty.size() < Fields::kListed)
                fields.empty.push_back(number);
            ++fields.emptyCount;
        } else if (fields.blankEdged == 0 && (field.front() == ' ' || field.back() == ' ')) {
            fields.blankEdged = number;
        }
        if (number == kPrepositionLine.caseField)
            prepositionCase = field;
        if (number == kVerbLine.caseField)
            verbCase = field;
        if (!tab)
            break;
        start = end + 1;
    }
    if (fields.count == kVerbFields)
        fields.caseField = verbCase;
    else if (fields.count == kPrepositionFields)
        fields.caseField = prepositionCase;
    return fields;
}

// What the pass needs of a line, in one sweep over it, eight bytes at a time: a hash of the whole
// line, the number of tabs, whether a tab stands next to another tab, a line end or a blank, and
// the field between the last two tabs (the case number of a verb or a preposition line).
struct Scan {
    std::uint64_t hash = 0;
    std::size_t tabs = 0;
    bool emptyField = false;
    bool blankEdge = false;
    std::string_view caseField;
};

std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    return std::rotl((hash ^ word) * 0x9E3779B97F4A7C15u, 29);
}

Scan scanLine(std::string_view line) {
    Scan scan;
    const char* data = line.data();
    const std::size_t size = line.size();
    std::size_t lastTab = 0;
    std::size_t tabBeforeLast = 0;
    const auto atTab = [&](std::size_t at) {
        ++scan.tabs;
        if (at == 0 || data[at - 1] == '\t' || at + 1 == size)
            scan.emptyField = true;
        else if (data[at - 1] == ' ' || data[at + 1] == ' ')
            scan.blankEdge = true;
        tabBeforeLast = lastTab;
        lastTab = at;
    };
    const auto markTabs = [&](std::size_t from, std::uint64_t word) {
        // A byte of `tabs` is zero exactly where the line holds a tab; mark those bytes.
        const std::uint64_t tabs = word ^ 0x0909090909090909u;
        std::uint64_t marks =
            ~(((tabs & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | tabs | 0x7F7F7F7F7F7F7F7Fu);
        while (marks != 0) {
            atTab(from + static_cast<std::size_t>(std::countr_zero(marks)) / 8);
            marks &= marks - 1;
        }
    };
    // Two hashes over alternate words, so that neither waits for the other's multiplications.
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    std::uint64_t other = 0xC2B2AE3D27D4EB4Fu;
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
        std::uint64_t words[2];
        std::memcpy(words, data + at, 16);
        hash = mix(hash, words[0]);
        other = mix(other, words[1]);
        markTabs(at, words[0]);
        markTabs(at + 8, words[1]);
    }
    if (at + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, data + at, 8);
        hash = mix(hash, word);
        markTabs(at, word);
        at += 8;
    }
    std::uint64_t last = 0; // fewer than eight bytes: all of them fit
    for (std::size_t i = at; i < size; ++i) {
        last = last << 8 | static_cast<unsigned char>(data[i]);
        if (data[i] == '\t')
            atTab(i);
    }
    if (size == 0)
        scan.emptyField = true;
    if (scan.tabs >= 2)
        scan.caseField = line.substr(tabBeforeLast + 1, lastTab - tabBeforeLast - 1);
    hash = mix(hash, last) ^ std::rotl(other, 17) ^ size;
    hash ^= hash >> 33; // the final avalanche of MurmurHash3
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53u;
    hash ^= hash >> 33;
    scan.hash = hash;
    return scan;
}

bool isOneDigit(std::string_view field, char lowest, char highest) {
    return field.size() == 1 && field[0] >= lowest && field[0] <= highest;
}

// Whether a line with too few fields would have enough if blanks were tabs: a line typed in an
// editor that put spaces where the tab key was pressed. Blanks in the English field (the last) are
// its own, unless the line has no tab at all.
bool blanksForTabs(std::string_view line, VocabularyCheck::Kind kind) {
    const std::size_t tabFields = countByte(line, '\t') + 1;
    const std::size_t needed =
        kind == VocabularyCheck::Kind::Nouns
            ? kNounFields
            : (tabFields < kPrepositionFields ? kPrepositionFields : kVerbFields);
    if (tabFields >= needed)
        return false;
    const std::string_view words = tabFields == 1 ? line : line.substr(0, line.rfind('\t'));
    std::size_t gaps = 0; // runs of blanks between two words of one field
    for (std::size_t at = 0; at < words.size();) {
        if (words[at] != ' ') {
            ++at;
            continue;
        }
        const std::size_t end = words.find_first_not_of(' ', at);
        if (at > 0 && words[at - 1] != '\t' && end != std::string_view::npos && words[end] != '\t')
            ++gaps;
        at = end == std::string_view::npos ? words.size() : end;
    }
    return gaps >= needed - tabFields;
}

// Sorts the keys by their upper 32 bits (the hash), keeping the order of equal hashes: the
// positions below them then stay in file order within each hash.
void sortByHash(std::vector<std::uint64_t>& keys) {
    std::vector<std::uint64_t> other(keys.size());
    constexpr int kDigits[][2] = {{32, 11}, {43, 11}, {54, 10}}; // shift, bits
    for (const auto [shift, bits] : kDigits) {
        const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        std::vector<std::size_t> counts((std::size_t{1} << bits) + 1);
        for (const std::uint64_t key : keys)
            ++counts[((key >> shift) & mask) + 1];
        for (std::size_t i = 1; i < counts.size(); ++i)
            counts[i] += counts[i - 1];
        for (const std::uint64_t key : keys)
            other[counts[(key >> shift) & mask]++] = key;
        keys.swap(other);
    }
}

} // namespace

std::string VocabularyProblem::format() const {
    std::string formatted;
    appendFormatted(formatted, file, line, severity, message);
    formatted.pop_back(); // the line end
    return formatted;
}

void VocabularyProblem::appendFormatted(std::string& text, std::string_view file,
                                        std::uint64_t line, Severity severity,
                                        std::string_view message) {
    text += file;
    if (line > 0) {
        char number[24] = {':'};
        text.append(number, std::to_chars(number + 1, std::end(number), line).ptr);
    }
    text += severity == Severity::Error ? ": error: " : ": warning: ";
    text += message;
    text += '\n';
}

VocabularyCheck::VocabularyCheck(std::string file, Kind kind)
    : m_file(std::move(file))
    , m_kind(kind) {}

namespace {

enum Flag : std::uint32_t {
    kFieldCount = 1,
    kCaseField = 2,
    kEmptyField = 4,
    kInvalidBytes = 8,
    kBlankEdge = 16,
};

std::uint32_t flagsOf(const Scan& scan, VocabularyCheck::Kind kind) {
    std::uint32_t flags = 0;
    const std::size_t count = scan.tabs + 1;
    if (kind == VocabularyCheck::Kind::Nouns) {
        if (count != kNounFields)
            flags |= kFieldCount;
    } else if (count == kVerbFields) {
        if (!isOneDigit(scan.caseField, kVerbLine.lowestCase, kHighestCase))
            flags |= kCaseField;
    } else if (count == kPrepositionFields) {
        if (!isOneDigit(scan.caseField, kPrepositionLine.lowestCase, kHighestCase))
            flags |= kCaseField;
    } else {
        flags |= kFieldCount;
    }
    if (scan.emptyField)
        flags |= kEmptyField;
    if (scan.blankEdge)
        flags |= kBlankEdge;
    return flags;
}

} // namespace

void VocabularyCheck::expectBytes(std::uint64_t bytes) {
    // Reserved memory that is never touched costs nothing; growing by copies would cost time.
    const auto lines = static_cast<std::size_t>(bytes / 32);
    m_keys.reserve(lines);
    m_marks.reserve(lines);
}

void VocabularyCheck::checkLine(std::uint64_t number, std::string_view line, bool repaired,
                                std::size_t keptAt) {
    if (m_keys.empty())
        m_firstKept = keptAt;
    const auto kept = static_cast<std::uint32_t>(keptAt - m_firstKept);
    const Scan scan = scanLine(line);
    m_keys.push_back((scan.hash >> 32) << 32 | kept);
    m_marks.push_back(static_cast<std::uint32_t>(scan.hash));
    // Kept lines mostly follow each other; a new run starts after a skipped line.
    if (m_runs.empty() || number != m_lastNumber + 1)
        m_runs.push_back({kept, number});
    m_lastNumber = number;

    std::uint32_t flags = flagsOf(scan, m_kind);
    if (flags & kBlankEdge) {
        // Seldom: the fields themselves tell a field of blanks (empty) from a blank at the edge
        // of a word.
        const Fields fields = inspect(line);
        if (fields.emptyCount > 0)
            flags |= kEmptyField;
        if (fields.blankEdged == 0)
            flags &= ~std::uint32_t{kBlankEdge};
    }
    if (repaired)
        flags |= kInvalidBytes;
    if (flags != 0)
        m_findings.push_back({kept, flags});
}

// Lines with equal texts have equal hashes, so sorted by hash they stand side by side; within a
// run of equal upper halves, the lower halves (in m_marks) tell texts apart. Afterwards m_marks
// holds, for each line that repeats an earlier one, the earlier one's position plus one.
void VocabularyCheck::findRepeats() {
    if (m_repeatsFound)
        return;
    m_repeatsFound = true;
    sortByHash(m_keys);
    struct Seen {
        std::uint32_t low;
        std::uint32_t at;
    };
    std::vector<Seen> firsts;
    std::vector<std::uint32_t> marks;
    for (std::size_t begin = 0; begin < m_keys.size();) {
        std::size_t end = begin + 1;
        while (end < m_keys.size() && (m_keys[end] >> 32) == (m_keys[begin] >> 32))
            ++end;
        if (end - begin == 1) {
            if (end + 8 < m_keys.size())
                __builtin_prefetch(&m_marks[static_cast<std::uint32_t>(m_keys[end + 8])], 1);
            m_marks[static_cast<std::uint32_t>(m_keys[begin])] = 0;
            begin = end;
            continue;
        }
        firsts.clear();
        marks.clear();
        for (std::size_t i = begin; i < end; ++i) {
            if (i + 8 < m_keys.size())
                __builtin_prefetch(&m_marks[static_cast<std::uint32_t>(m_keys[i + 8])]);
            const auto at = static_cast<std::uint32_t>(m_keys[i]); // in file order within the run
            const std::uint32_t low = m_marks[at];
            const auto earlier =
                std::find_if(firsts.begin(), firsts.end(),
                             [low](const Seen& first) { return first.low == low; });
            if (earlier == firsts.end()) {
                firsts.push_back({low, at});
                marks.push_back(0);
            } else {
                marks.push_back(earlier->at + 1);
            }
        }
        for (std::size_t i = begin; i < end; ++i)
            m_marks[static_cast<std::uint32_t>(m_keys[i])] = marks[i - begin];
        begin = end;
    }
    m_keys = {};
}

std::size_t VocabularyCheck::finish(const LineSink& each, std::size_t atMost) {
    findRepeats();
    // The line number of any kept line, from the runs: an index of which run holds every 32nd
    // line leaves a step or two to walk, where a binary search would miss the cache at every step
    // for each of a million repeats.
    constexpr int kStride = 5; // bits
    std::vector<std::uint32_t> runOf((m_marks.size() >> kStride) + 1);
    for (std::size_t run = 0, slot = 0; slot < runOf.size(); ++slot) {
        while (run + 1 < m_runs.size() && m_runs[run + 1].kept <= slot << kStride)
            ++run;
        runOf[slot] = static_cast<std::uint32_t>(run);
    }
    const auto lineNumberOf = [&](std::uint32_t kept) {
        std::size_t run = runOf[kept >> kStride];
        while (run + 1 < m_runs.size() && m_runs[run + 1].kept <= kept)
            ++run;
        return m_runs[run].line + (kept - m_runs[run].kept);
    };

    std::size_t lines = 0;
    auto finding = m_findings.begin();
    for (std::uint32_t at = 0; at < m_marks.size(); ++at) {
        std::uint32_t flags = 0;
        if (finding != m_findings.end() && finding->kept == at)
            flags = (finding++)->flags;
        if (flags == 0 && m_marks[at] == 0)
            continue;
        if (lines++ >= atMost)
            continue;
        const std::uint64_t repeats = m_marks[at] != 0 ? lineNumberOf(m_marks[at] - 1) : 0;
        each({lineNumberOf(at), at, flags, repeats});
    }
    m_findings = {};
    m_marks = {};
    m_runs = {};
    return lines;
}

std::string_view VocabularyCheck::textOf(const WordList& kept, const LineFindings& line) const {
    return kept[m_firstKept + line.kept];
}

// The messages of one line's problems, worded from its text.
void VocabularyCheck::word(const LineFindings& finding, const WordList& kept,
                           const Sink& sink) const {
    word(finding, textOf(kept, finding), sink);
}

VocabularyCheck::Severity VocabularyCheck::severityOf(const LineFindings& line) {
    return (line.flags & ~std::uint32_t{kBlankEdge}) != 0 ? Severity::Error : Severity::Warning;
}

void VocabularyCheck::word(const LineFindings& finding, std::string_view text,
                           const Sink& sink) const {
    // "repeats line N exactly", the most common problem of long files, worded without the heap.
    const auto sayRepeat = [&] {
        constexpr std::string_view kBefore = "repeats line ";
        constexpr std::string_view kAfter = " exactly";
        char message[kBefore.size() + 20 + kAfter.size()];
        char* end = std::copy(kBefore.begin(), kBefore.end(), message);
        end = std::to_chars(end, message + sizeof message, finding.repeats).ptr;
        end = std::copy(kAfter.begin(), kAfter.end(), end);
        sink(Severity::Warning, std::string_view(message, static_cast<std::size_t>(end - message)));
    };
    if (finding.flags == 0) {
        sayRepeat();
        return;
    }
    const Fields fields = inspect(text);
    const std::string count = std::to_string(fields.count);
    if (finding.flags & kFieldCount) {
        sink(Severity::Error,
             m_kind == Kind::Nouns
                 ? "a noun line needs 7 fields (the six case forms and the English noun), this one "
                   "has " +
                       count
                 : "a line of verbs.txt needs 9 fields (a verb) or 3 (a preposition), this one "
                   "has " +
                       count);
    }
    if ((finding.flags & kFieldCount) && blanksForTabs(text, m_kind))
        sink(Severity::Warning,
             "it has blanks where tabs may belong: fields are separated by tabs");
    const FieldNames names(m_kind, fields.count);
    if (finding.flags & kCaseField) {
        const bool verb = fields.count == kVerbFields;
        sink(Severity::Error, names.of({fields.count - 1})
                                  .append(" is \"")
                                  .append(shortened(fields.caseField))
                                  .append("\"; it must be one digit from ")
                                  .append(verb ? "0" : "1")
                                  .append(" to 6"));
    }
    if (finding.flags & kEmptyField) {
        if (fields.emptyCount == 1 && fields.empty.front() == fields.count && !names.named())
            sink(Severity::Error, "the English field (the last) is empty");
        else if (fields.emptyCount > Fields::kListed)
            sink(Severity::Error, std::to_string(fields.emptyCount) + " fields are empty");
        else
            sink(Severity::Error,
                 names.of(fields.empty) + (fields.emptyCount == 1 ? " is empty" : " are empty"));
    }
    if (finding.flags & kInvalidBytes) {
        sink(Severity::Error,
             "some bytes are not valid " + m_encoding + "; they read as \xEF\xBF\xBD");
    }
    if (finding.flags & kBlankEdge) {
        sink(Severity::Warning, names.of({fields.blankEdged}) +
                                    " starts or ends with a blank, so what is asked or expected "
                                    "holds two blanks in a row");
    }
    if (finding.repeats != 0)
        sayRepeat();
}

void VocabularyReport::clear() {
    m_files.clear();
    m_unlisted = 0;
    m_linesPerFile.clear();
    m_listed.reset();
}

void VocabularyReport::add(VocabularyCheck&& check, const WordList& kept) {
    std::size_t listed = 0;
    for (const File& file : m_files)
        listed += file.check ? file.lines.size() : 1;
    const std::size_t room = kMaxListed - std::min(kMaxListed, listed);
    File file{std::nullopt, kept, {}, {}};
    const std::size_t lines = check.finish(
        [&file](const VocabularyCheck::LineFindings& line) { file.lines.push_back(line); }, room);
    if (lines > 0)
        m_linesPerFile.emplace_back(std::filesystem::path(check.file()).filename().string(), lines);
    if (lines > room)
        m_unlisted += lines - room;
    file.check.emplace(std::move(check));
    m_files.push_back(std::move(file));
    m_listed.reset();
}

void VocabularyReport::addFileProblem(VocabularyProblem problem) {
    m_files.push_back({std::nullopt, {}, {}, std::move(problem)});
    m_listed.reset();
}

const std::vector<VocabularyProblem>& VocabularyReport::listed() const {
    if (!m_listed) {
        // Worded when first asked for: a load that nobody asks about costs no messages.
        m_listed.emplace();
        for (const File& file : m_files) {
            if (!file.check) {
                m_listed->push_back(file.problem);
                continue;
            }
            for (const VocabularyCheck::LineFindings& line : file.lines) {
                const std::string_view text = file.check->textOf(file.kept, line);
                file.check->word(line, file.kept, [&](Severity severity, std::string_view message) {
                    m_listed->push_back({file.check->file(), line.line, severity,
                                         std::string(message), std::string(shortened(text)),
                                         false});
                });
            }
        }
    }
    return *m_listed;
}

std::string VocabularyReport::summary() const {
    std::string summary;
    for (const auto& [name, count] : m_linesPerFile) {
        if (!summary.empty())
            summary += ", ";
        summary.append(name).append(": ").append(std::to_string(count));
        summary += count == 1 ? " line looks wrong" : " lines look wrong";
    }
    return summary;
}

} // namespace quendril
