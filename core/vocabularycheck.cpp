// The line-by-line check of a vocabulary file.
#include "core/vocabularycheck.h"

#include "core/wordlist.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace quendril {

namespace {

using Severity = VocabularyProblem::Severity;

constexpr std::size_t kMaxShownText = 300; // bytes of a line's text kept with its problem

constexpr std::size_t kNounFields = 7;
constexpr std::size_t kVerbFields = 9;
constexpr std::size_t kPrepositionFields = 3;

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

// What the check needs of a line's fields, gathered in one pass over its bytes.
struct Fields {
    std::size_t count = 0;
    std::vector<std::size_t> empty; // numbers of the empty fields, the first few
    std::size_t emptyCount = 0;
    std::size_t blankEdged = 0; // the first field with a blank at an end, or 0
    std::string_view caseField; // the field that holds the case number, if any

    static constexpr std::size_t kListed = 4;
};

// The case number stands in field 8 of a verb line and in field 2 of a preposition line.
Fields inspect(std::string_view line) {
    Fields fields;
    std::string_view field2;
    std::string_view field8;
    std::size_t start = 0;
    for (;;) {
        const void* tab = std::memchr(line.data() + start, '\t', line.size() - start);
        const std::size_t end =
            tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - line.data())
                : line.size();
        const std::string_view field = line.substr(start, end - start);
        const std::size_t number = ++fields.count;
        if (field.empty()) {
            if (fields.empty.size() < Fields::kListed)
                fields.empty.push_back(number);
            ++fields.emptyCount;
        } else if (fields.blankEdged == 0 && (field.front() == ' ' || field.back() == ' ')) {
            fields.blankEdged = number;
        }
        if (number == 2)
            field2 = field;
        if (number == 8)
            field8 = field;
        if (!tab)
            break;
        start = end + 1;
    }
    if (fields.count == kVerbFields)
        fields.caseField = field8;
    else if (fields.count == kPrepositionFields)
        fields.caseField = field2;
    return fields;
}

bool isOneDigit(std::string_view field, char lowest, char highest) {
    return field.size() == 1 && field[0] >= lowest && field[0] <= highest;
}

// Sorts the keys by their upper 32 bits (the hash), keeping the order of equal hashes: the
// positions below them then stay in file order within each hash.
void sortByHash(std::vector<std::uint64_t>& keys) {
    std::vector<std::uint64_t> other(keys.size());
    for (int shift = 32; shift < 64; shift += 8) {
        std::size_t counts[257] = {};
        for (const std::uint64_t key : keys)
            ++counts[((key >> shift) & 0xFF) + 1];
        for (std::size_t i = 1; i < 257; ++i)
            counts[i] += counts[i - 1];
        for (const std::uint64_t key : keys)
            other[counts[(key >> shift) & 0xFF]++] = key;
        keys.swap(other);
    }
}

} // namespace

std::string VocabularyProblem::format() const {
    std::string formatted = file;
    if (line > 0)
        formatted += ":" + std::to_string(line);
    formatted += severity == Severity::Error ? ": error: " : ": warning: ";
    formatted += message;
    return formatted;
}

VocabularyCheck::VocabularyCheck(std::string file, Kind kind)
    : m_file(std::move(file))
    , m_kind(kind) {}

void VocabularyCheck::add(std::uint64_t line, Severity severity, std::string message,
                          std::string_view text) {
    m_problems.push_back(
        {m_file, line, severity, std::move(message), std::string(shortened(text)), false});
}

void VocabularyCheck::checkLine(std::uint64_t number, std::string_view line, bool repaired,
                                std::size_t keptAt) {
    if (m_keys.empty())
        m_firstKept = keptAt;
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(line));
    m_keys.push_back(std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(keptAt - m_firstKept));
    m_lineNumbers.push_back(static_cast<std::uint32_t>(number));

    const Fields fields = inspect(line);
    if (m_kind == Kind::Nouns && fields.count != kNounFields) {
        add(number, Severity::Error,
            "a noun line needs 7 fields (the six case forms and the English noun), this one has " +
                std::to_string(fields.count),
            line);
    } else if (m_kind == Kind::Verbs && fields.count != kVerbFields &&
               fields.count != kPrepositionFields) {
        add(number, Severity::Error,
            "a line of verbs.txt needs 9 fields (a verb) or 3 (a preposition), this one has " +
                std::to_string(fields.count),
            line);
    } else if (m_kind == Kind::Verbs) {
        const bool verb = fields.count == kVerbFields;
        const char lowest = verb ? '0' : '1';
        if (!isOneDigit(fields.caseField, lowest, '6')) {
            add(number, Severity::Error,
                std::string("the case field (field ") + (verb ? "8" : "2") + ") is \"" +
                    std::string(shortened(fields.caseField)) + "\"; it must be one digit from " +
                    lowest + " to 6",
                line);
        }
    }
    if (fields.emptyCount == 1 && fields.empty.front() == fields.count) {
        add(number, Severity::Error, "the English field (the last) is empty", line);
    } else if (fields.emptyCount > Fields::kListed) {
        add(number, Severity::Error, std::to_string(fields.emptyCount) + " fields are empty", line);
    } else if (fields.emptyCount > 0) {
        add(number, Severity::Error,
            (fields.emptyCount == 1 ? "field " : "fields ") + listNumbers(fields.empty) +
                (fields.emptyCount == 1 ? " is empty" : " are empty"),
            line);
    }
    if (repaired) {
        add(number, Severity::Error,
            "some bytes are not valid " + m_encoding + "; they read as \xEF\xBF\xBD", line);
    }
    if (fields.blankEdged > 0) {
        add(number, Severity::Warning,
            "field " + std::to_string(fields.blankEdged) +
                " starts or ends with a blank, so what is asked or expected holds two blanks "
                "in a row",
            line);
    }
}

std::vector<VocabularyProblem> VocabularyCheck::finish(const WordList& kept) {
    sortByHash(m_keys);
    const auto lineOf = [this](std::uint64_t key) {
        return m_lineNumbers[key & 0xFFFFFFFF];
    };
    const auto textOf = [&](std::uint64_t key) {
        return kept[m_firstKept + (key & 0xFFFFFFFF)];
    };
    std::vector<std::uint64_t> firsts; // the first line of each different text within one hash
    for (std::size_t begin = 0; begin < m_keys.size();) {
        std::size_t end = begin + 1;
        while (end < m_keys.size() && (m_keys[end] >> 32) == (m_keys[begin] >> 32))
            ++end;
        firsts.clear();
        for (std::size_t i = begin; i < end; ++i) {
            const auto earlier =
                std::find_if(firsts.begin(), firsts.end(), [&](std::uint64_t first) {
                    return textOf(first) == textOf(m_keys[i]);
                });
            if (earlier == firsts.end()) {
                firsts.push_back(m_keys[i]);
            } else {
                add(lineOf(m_keys[i]), Severity::Warning,
                    "repeats line " + std::to_string(lineOf(*earlier)) + " exactly",
                    textOf(m_keys[i]));
            }
        }
        begin = end;
    }
    std::stable_sort(
        m_problems.begin(), m_problems.end(),
        [](const VocabularyProblem& a, const VocabularyProblem& b) { return a.line < b.line; });
    m_keys = {};
    m_lineNumbers = {};
    return std::move(m_problems);
}

std::string summarizeProblems(const std::vector<VocabularyProblem>& problems) {
    std::map<std::string, std::size_t> lines; // per file name, the lines with a problem
    std::map<std::string, std::uint64_t> lastLine;
    for (const VocabularyProblem& problem : problems) {
        const std::string name = problem.file.substr(problem.file.find_last_of('/') + 1);
        auto [last, fresh] = lastLine.try_emplace(name, problem.line);
        if (fresh || last->second != problem.line || problem.line == 0)
            ++lines[name];
        last->second = problem.line;
    }
    std::string summary;
    for (const auto& [name, count] : lines) {
        if (!summary.empty())
            summary += ", ";
        summary += name + ": " + std::to_string(count) +
                   (count == 1 ? " line looks wrong" : " lines look wrong");
    }
    return summary;
}

} // namespace quendril
