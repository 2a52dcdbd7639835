// A vocabulary file as the editor holds it: its lines in order, each either a line as it was read
// or an edited text, and the file's bytes made again from them. A line that was not edited is
// written back exactly as it was read (its bytes, invalid ones included, and its line end); an
// edited one in the file's encoding, with the line end of the line it was made from, or, for a new
// line, of the line above it. The lines are checked by the load's own check.
#pragma once

#include "core/vocabularycheck.h"
#include "core/wordlist.h"
#include "platform/filefingerprint.h"
#include "platform/textinputstream.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quendril {

// How a vocabulary line is laid out in the editor.
enum class RowKind { Blank, Comment, Noun, Verb, Preposition, Raw };

class VocabularyDocument final {
public:
    using Kind = VocabularyCheck::Kind;
    using Encoding = TextInputStream::Encoding;
    // A line: one of those read (numbered from 0 in file order), or an edited text.
    using LineId = std::uint32_t;
    static constexpr LineId kNoLine = std::numeric_limits<LineId>::max();

    // An empty document for a file that does not exist yet: UTF-8 without a mark, LF line ends.
    VocabularyDocument(std::filesystem::path file, Kind kind);

    // The file read, or why it could not be.
    [[nodiscard]] static std::variant<VocabularyDocument, LoadFailure>
    read(const std::filesystem::path& file, Kind kind);

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] Encoding encoding() const { return m_encoding; }
    [[nodiscard]] const char* encodingName() const { return quendril::encodingName(m_encoding); }
    [[nodiscard]] bool hasByteOrderMark() const { return !m_prefix.empty(); }
    // The file as last read or written; size 0 and time 0 for a file not yet made.
    [[nodiscard]] const FileFingerprint& fingerprint() const { return m_fingerprint; }
    // After the bytes were written to the file: it now holds them.
    void markWritten(const FileFingerprint& written) { m_fingerprint = written; }

    [[nodiscard]] std::size_t rowCount() const { return m_rows.size(); }
    [[nodiscard]] LineId lineAt(std::size_t row) const { return m_rows[row]; }
    // The line's text in UTF-8, its invalid bytes as U+FFFD.
    [[nodiscard]] std::string_view text(std::size_t row) const { return textOf(m_rows[row]); }
    [[nodiscard]] std::string_view textOf(LineId line) const;
    // Whether the row is a line as read with bytes that are not valid in the file's encoding.
    [[nodiscard]] bool repaired(std::size_t row) const;
    [[nodiscard]] bool edited(std::size_t row) const { return m_rows[row] >= m_readLines; }
    [[nodiscard]] RowKind rowKind(std::size_t row) const;

    // A line that holds `text`, made from `from` (kNoLine: a new line to stand below row
    // `above`, or first). A text that is the one `from` was read with gives back the line as read.
    [[nodiscard]] LineId lineFor(std::string text, LineId from, std::size_t above = SIZE_MAX);
    // The lines from `row` on, `count` of them.
    [[nodiscard]] std::vector<LineId> lines(std::size_t row, std::size_t count) const;
    // Puts `lines` in place of the `count` rows from `row` on.
    void replaceRows(std::size_t row, std::size_t count, std::span<const LineId> lines);

    // Whether the rows are the lines as read, in their order.
    [[nodiscard]] bool unedited() const;
    // The rows that were edited and hold U+FFFD, which is written as that character.
    [[nodiscard]] std::vector<std::size_t> editedRowsWithReplacement() const;
    // Hands the file's bytes as they would be written now to `sink`, in order, in pieces: the
    // lines not edited as spans of the bytes read, the others made in blocks. Stops at the first
    // piece the sink refuses, and says whether all were taken.
    using ByteSink = std::function<bool(std::string_view)>;
    bool write(const ByteSink& sink) const;
    // The same bytes in one string.
    [[nodiscard]] std::string bytes() const;

    // Checks every row as a load does, afterwards findings() holds what is wrong.
    void check();
    // The lines with a problem, by line number (a row's line number is its position plus one).
    [[nodiscard]] const std::vector<VocabularyCheck::LineFindings>& findings() const {
        return m_findings;
    }
    // The row's findings, or none.
    [[nodiscard]] const VocabularyCheck::LineFindings* findingsOf(std::size_t row) const;
    // The messages of a line's problems, worded as the check words them.
    void word(const VocabularyCheck::LineFindings& line, const VocabularyCheck::Sink& sink) const;
    // How many of the lines with a problem have an error.
    [[nodiscard]] std::size_t linesWithErrors() const;

private:
    enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };
    struct Edited {
        std::string text;
        LineId readAs; // the line as read it was made from, or kNoLine
        LineEnd end;
    };

    [[nodiscard]] LineEnd endOfRead(LineId line) const;
    [[nodiscard]] LineEnd endOf(LineId line) const;
    void appendEncoded(std::string& out, std::string_view text) const;
    void appendEnd(std::string& out, LineEnd end) const;

    std::filesystem::path m_file;
    Kind m_kind;
    Encoding m_encoding = Encoding::Utf8;
    FileFingerprint m_fingerprint;
    std::string m_raw;                   // the file as read
    std::string m_prefix;                // its byte-order mark
    std::vector<std::uint64_t> m_starts; // where each line read starts in m_raw, then its size
    WordList m_read;                     // the lines as read, decoded
    std::vector<bool> m_repaired;        // by line read
    LineId m_readLines = 0;
    LineEnd m_usualEnd = LineEnd::Lf; // the first line end of the file
    std::vector<Edited> m_edited;     // line m_readLines + i is m_edited[i]
    std::vector<LineId> m_rows;
    std::vector<VocabularyCheck::LineFindings> m_findings;
    std::optional<VocabularyCheck> m_check; // what worded the findings
};

} // namespace quendril
