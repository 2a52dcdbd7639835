// Problems in the lines of a vocabulary file, found while the file is loaded and reported in the
// form that editors and terminals link ("nouns.txt:12: error: ..."). The check only reports: the
// drill keeps every line exactly as it would without it.
#pragma once

#include "core/vocabularyfile.h"
#include "core/wordlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

struct VocabularyProblem {
    enum class Severity { Warning, Error };

    std::string file;       // the file's path, as it is opened
    std::uint64_t line = 0; // counted from 1, blank and comment lines included; 0: the whole file
    Severity severity = Severity::Error;
    std::string message;
    std::string text;        // the line as kept (cut short when very long), when asked for
    bool unreadable = false; // the file could not be read at all

    // "PATH:LINE: error: message", or "PATH: error: message" for the whole file.
    [[nodiscard]] std::string format() const;
    // Appends that line, with its line end, for a problem not made into a value.
    static void appendFormatted(std::string& text, std::string_view file, std::uint64_t line,
                                Severity severity, std::string_view message);
};

// Checks one file's kept lines, one at a time, in the load's own pass. During the pass it only
// notes which lines have which kinds of problem; the messages are worded afterwards from the kept
// lines, so that a file with a problem on every line costs little more than one without.
class VocabularyCheck final {
public:
    enum class Kind { Nouns, Verbs };
    using Severity = VocabularyProblem::Severity;
    // Takes one problem of a line; the message lives only as long as the call.
    using Sink = std::function<void(Severity, std::string_view message)>;

    VocabularyCheck(std::string file, Kind kind);

    // The name of the encoding the file is read in, for the message on its invalid bytes.
    void setEncoding(std::string_view name) { m_encoding = name; }
    // The file's size, which tells about how many lines to make room for.
    void expectBytes(std::uint64_t bytes);
    // A line that the drill keeps: its number in the file, its cleaned text, whether the reader
    // replaced invalid bytes in it, and its position in the word list that keeps it.
    void checkLine(std::uint64_t number, std::string_view line, bool repaired, std::size_t keptAt);
    // What one line has wrong, before it is put in words.
    struct LineFindings {
        std::uint64_t line;
        std::uint32_t kept;    // position in the list, from the first kept line
        std::uint32_t flags;   // which checks the line failed
        std::uint64_t repeats; // the line it repeats, or 0
    };
    using LineSink = std::function<void(const LineFindings&)>;

    // Finds the lines that repeat an earlier one, which finish() does when it has not been done;
    // a thread that reads the file can do it before handing the check on.
    void findRepeats();
    // Finds the lines that repeat an earlier one (see findRepeats), then hands the first `atMost`
    // lines that have a problem to `each`, in line order. Returns how many lines have a problem.
    // Lines with equal 64-bit hashes count as equal: for two files of a million lines each, the
    // chance that two different lines are taken for a repeat is about one in ten million.
    std::size_t finish(const LineSink& each, std::size_t atMost = SIZE_MAX);
    // The line's text, from the list that checkLine's positions count in.
    [[nodiscard]] std::string_view textOf(const WordList& kept, const LineFindings& line) const;
    // Hands the line's problems to `sink` as messages, worded from its text in the same list.
    void word(const LineFindings& line, const WordList& kept, const Sink& sink) const;
    // The gravest of the line's problems.
    [[nodiscard]] static Severity severityOf(const LineFindings& line);
    // The same for a line whose text is at hand (cleaned, as checkLine had it).
    void word(const LineFindings& line, std::string_view text, const Sink& sink) const;

    [[nodiscard]] const std::string& file() const { return m_file; }
    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    struct Finding {
        std::uint32_t kept;
        std::uint32_t flags;
    };

    bool m_repeatsFound = false;

    std::string m_file;
    Kind m_kind;
    std::string m_encoding = "UTF-8";
    std::vector<Finding> m_findings; // in line order
    // By position in the list, the lower half of each kept line's hash (then, after findRepeats,
    // the line it repeats); the upper halves, with the positions, are sorted to find the repeats.
    // Line numbers come from the runs of kept lines that follow each other in the file.
    struct Run {
        std::uint32_t kept;
        std::uint64_t line;
    };
    std::vector<Run> m_runs; // where kept lines follow each other in the file
    std::uint64_t m_lastNumber = 0;
    std::vector<std::uint32_t> m_marks;
    std::vector<std::uint64_t> m_keys;
    std::size_t m_firstKept = 0;
};

// What a load found wrong: the first problems in full, for the window's list, and how many lines of
// each file have one, for the status bar.
class VocabularyReport final {
public:
    static constexpr std::size_t kMaxListed = 10'000; // lines

    void clear();
    // Finishes the check of one file, whose kept lines are in `kept`.
    void add(VocabularyCheck&& check, const WordList& kept);
    // A file that could not be read, or lacks the words asked for.
    void addFileProblem(VocabularyProblem problem);

    // The problems of the first kMaxListed lines that have any, with the lines' text.
    [[nodiscard]] const std::vector<VocabularyProblem>& listed() const;
    [[nodiscard]] std::size_t unlisted() const { return m_unlisted; }
    // "verbs.txt: 2 lines look wrong", for every file with such lines; "" when there are none.
    [[nodiscard]] std::string summary() const;

private:
    // A file's check with the lines it found wrong (the list is a copy that shares the loaded
    // lines), or a problem with a whole file.
    struct File {
        std::optional<VocabularyCheck> check;
        WordList kept;
        std::vector<VocabularyCheck::LineFindings> lines;
        VocabularyProblem problem;
    };

    std::vector<File> m_files;
    std::size_t m_unlisted = 0;
    std::vector<std::pair<std::string, std::size_t>> m_linesPerFile;
    mutable std::optional<std::vector<VocabularyProblem>> m_listed;
};

// Reads a vocabulary file, feeding every vocabulary line to `keep`, which appends it to `kept` or
// not, and checks the kept ones on the way. Returns why the file could not be read to its end, if
// it could not.
template <typename Keep>
[[nodiscard]] std::optional<LoadFailure> readCheckedVocabulary(const std::filesystem::path& file,
                                                               VocabularyCheck& check,
                                                               WordList& kept, Keep keep) {
    VocabularyFileReader reader(file);
    if (auto failure = reader.openFailure())
        return failure;
    check.setEncoding(reader.encodingName());
    check.expectBytes(reader.fileSize());
    // Room for the lines a file of this size is likely to hold (memory that no line takes is
    // never touched), so that the list rarely grows by copies.
    kept.reserve(static_cast<std::size_t>(reader.fileSize() / 64));
    VocabularyLine line;
    while (reader.next(line)) {
        const std::size_t at = kept.size();
        keep(line.text);
        if (kept.size() != at)
            check.checkLine(line.number, line.text, line.repaired, at);
    }
    return reader.readFailure();
}

// checkprinter.cpp: checks the vocabulary in `folder` as a load with every word kind on would, and
// prints one line per problem to `out`, a file that cannot be read last. Returns the exit status
// of `quendril --check`: 0 when there is no error (warnings alone leave 0), 1 when there is one,
// 2 when a file could not be read.
[[nodiscard]] int printVocabularyCheck(const std::filesystem::path& folder, std::FILE* out);

} // namespace quendril
