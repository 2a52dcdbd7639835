// Problems in the lines of a vocabulary file, found while the file is loaded and reported in the
// form that editors and terminals link ("nouns.txt:12: error: ..."). The check only reports: the
// drill keeps every line exactly as it would without it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

class WordList;

struct VocabularyProblem {
    enum class Severity { Warning, Error };

    std::string file;       // the file's path, as it is opened
    std::uint64_t line = 0; // counted from 1, blank and comment lines included; 0: the whole file
    Severity severity = Severity::Error;
    std::string message;
    std::string text;        // the line as kept (cut short when very long)
    bool unreadable = false; // the file could not be read at all

    // "PATH:LINE: error: message", or "PATH: error: message" for the whole file.
    [[nodiscard]] std::string format() const;
};

// Checks one file's kept lines, one at a time, in the load's own pass.
class VocabularyCheck final {
public:
    enum class Kind { Nouns, Verbs };

    VocabularyCheck(std::string file, Kind kind);

    // The name of the encoding the file is read in, for the message on bytes that are invalid in
    // it.
    void setEncoding(std::string_view name) { m_encoding = name; }
    // A line that the drill keeps: its number in the file, its cleaned text, whether the reader
    // replaced invalid bytes in it, and its position in the word list that keeps it.
    void checkLine(std::uint64_t number, std::string_view line, bool repaired, std::size_t keptAt);
    // Adds the warnings for lines that repeat an earlier one (`kept` is the list that
    // checkLine's positions count in) and hands out every problem, in line order.
    [[nodiscard]] std::vector<VocabularyProblem> finish(const WordList& kept);

private:
    void add(std::uint64_t line, VocabularyProblem::Severity severity, std::string message,
             std::string_view text);

    std::string m_file;
    Kind m_kind;
    std::string m_encoding = "UTF-8";
    std::vector<VocabularyProblem> m_problems;
    // For finding repeated lines after the pass: a hash of each kept line with its position in
    // the list, and the line number of each.
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_lineNumbers;
    std::size_t m_firstKept = 0;
};

// How many lines of each file have problems: "verbs.txt: 2 lines look wrong", or "" when none.
[[nodiscard]] std::string summarizeProblems(const std::vector<VocabularyProblem>& problems);

} // namespace quendril
