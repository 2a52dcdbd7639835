// The vocabulary format, in one place: the two files' names, how a raw line becomes a vocabulary
// line, where the fields of noun, verb and preposition lines stand, a line edited field by field,
// reading a file line by line, and why a file could not be loaded. The drill, the check, the row of
// letters and the command line all read the format from here.
#pragma once

#include "platform/textinputstream.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

inline constexpr std::string_view kNounsFileName = "nouns.txt";
inline constexpr std::string_view kVerbsFileName = "verbs.txt";
inline constexpr std::string_view kFieldSeparator = "\t";

enum class LineKind { Noun, Verb, Preposition };

// Where the fields of a well-formed line stand. The forms that the learner types come first, the
// English text is always the last field.
struct LineLayout {
    std::size_t fields;    // how many fields the line has
    std::size_t answers;   // the first `answers` fields are typed by the learner
    std::size_t caseField; // the field that holds the case number, counted from 1; 0: none
    char lowestCase;       // the lowest digit the case field may hold
};

inline constexpr LineLayout kNounLine{7, 6, 0, '1'}; // six case forms, English
inline constexpr LineLayout kVerbLine{9, 7, 8, '0'}; // infinitive, six persons, case, English
inline constexpr LineLayout kPrepositionLine{3, 1, 2, '1'}; // preposition, case, English
inline constexpr char kHighestCase = '6';

[[nodiscard]] constexpr const LineLayout& layoutOf(LineKind kind) {
    return kind == LineKind::Noun   ? kNounLine
           : kind == LineKind::Verb ? kVerbLine
                                    : kPrepositionLine;
}

// A raw line of a vocabulary file with blanks and a leading byte-order mark removed.
[[nodiscard]] std::string_view cleanLine(std::string_view raw);
// Whether a cleaned line is kept: not blank, not a comment (a line whose first character is ').
[[nodiscard]] bool isVocabularyLine(std::string_view cleaned);

// How often `separator` stands in the line (0 for an empty separator), and so its field count.
[[nodiscard]] std::size_t countSeparators(std::string_view line,
                                          std::string_view separator = kFieldSeparator);
[[nodiscard]] inline std::size_t fieldCount(std::string_view line,
                                            std::string_view separator = kFieldSeparator) {
    return countSeparators(line, separator) + 1;
}
// A line of verbs.txt is a preposition line when it has the preposition's three fields.
[[nodiscard]] inline bool isPrepositionLine(std::string_view line,
                                            std::string_view separator = kFieldSeparator) {
    return fieldCount(line, separator) == kPrepositionLine.fields;
}
// The kind of a line of `nouns.txt` or of `verbs.txt`, told by its field count.
[[nodiscard]] inline LineKind verbFileLineKind(std::size_t fields) {
    return fields == kPrepositionLine.fields ? LineKind::Preposition : LineKind::Verb;
}

// How many answer fields a line of `nouns.txt` (`noun`) or of `verbs.txt` has, as its layout says:
// a noun's six cases, a verb's infinitive and six persons, a preposition's one.
[[nodiscard]] inline std::size_t answerFieldCount(std::string_view line, bool noun,
                                                  std::string_view separator = kFieldSeparator) {
    return noun ? kNounLine.answers
                : layoutOf(verbFileLineKind(fieldCount(line, separator))).answers;
}

// The part of a line that holds its answer fields, up to the separator after the last of them.
// A line with fewer fields than its layout keeps none of the fields that stand last in the layout
// (the case number and the English text), so that no English word is taken for an answer.
[[nodiscard]] std::string_view answerFields(std::string_view line, const LineLayout& layout,
                                            std::size_t fields, char separator = '\t');

// Editing a line field by field, as the vocabulary editor does. Fields are counted from 0 here.
// The fields of a line, split at every separator: n separators make n + 1 fields.
[[nodiscard]] std::vector<std::string_view> splitFields(std::string_view line,
                                                        char separator = '\t');
// The fields joined with the separator between them.
[[nodiscard]] std::string joinFields(std::span<const std::string> fields, char separator = '\t');
// The line with field `field` (from 0) made `value`; a separator in `value` becomes a blank, so
// that one field stays one field. A field beyond the line's last is left as it is.
[[nodiscard]] std::string withField(std::string_view line, std::size_t field,
                                    std::string_view value, char separator = '\t');
// A verb line made a preposition line, or the other way round: the first field, the case field
// and the English stay where the new layout puts them; the persons come, empty, or go.
[[nodiscard]] std::string convertedLine(std::string_view line, LineKind to, char separator = '\t');
// A line of the kind with every field empty.
[[nodiscard]] std::string emptyLine(LineKind kind, char separator = '\t');
// Whether `field` is a case digit that a line of that layout may hold.
[[nodiscard]] constexpr bool isCaseDigit(std::string_view field, const LineLayout& layout) {
    return field.size() == 1 && field[0] >= layout.lowestCase && field[0] <= kHighestCase;
}

// Why a vocabulary file could not be loaded.
struct LoadFailure {
    enum class Reason {
        CannotOpen, // missing, a folder, not a regular file, no permission
        TooLarge,   // beyond what a vocabulary can be
        CannotRead, // opened, but reading stopped before its end
        NoLines,    // read, but without a line of the word kinds asked for
    };
    // The word kinds asked for, for NoLines.
    struct Kinds {
        bool nouns = false;
        bool verbs = false;
        bool prepositions = false;
    };

    Reason reason = Reason::CannotOpen;
    std::string detail; // what the system said, for CannotOpen, TooLarge and CannotRead
    Kinds kinds;

    // One sentence without a final full stop: "It holds no verbs", "It could not be read to its
    // end (Input/output error)".
    [[nodiscard]] std::string sentence() const;
    // Whether the file could not be read at all (rather than read and found without words).
    [[nodiscard]] bool unreadable() const { return reason != Reason::NoLines; }
};

// One line of a vocabulary file as the reader hands it out.
struct VocabularyLine {
    std::uint64_t number = 0; // counted from 1, blank and comment lines included
    std::string_view text;    // cleaned; valid until the next line is read
    bool repaired = false;    // invalid bytes in it were read as U+FFFD
};

// The name of an encoding as messages give it ("UTF-16 (little-endian)").
[[nodiscard]] const char* encodingName(TextInputStream::Encoding encoding);
// Why the stream's file did not open; none when it did.
[[nodiscard]] std::optional<LoadFailure> openFailureOf(const TextInputStream& stream);
// Why the stream's file could not be read to its end; none when it was (or has been so far).
[[nodiscard]] std::optional<LoadFailure> readFailureOf(const TextInputStream& stream);

// Reads a vocabulary file, handing out its vocabulary lines (blank and comment lines passed over).
class VocabularyFileReader final {
public:
    explicit VocabularyFileReader(const std::filesystem::path& file);

    // Why the file did not open; none when it did.
    [[nodiscard]] std::optional<LoadFailure> openFailure() const { return openFailureOf(m_stream); }
    // The name of the encoding the file is read in ("UTF-16 (little-endian)").
    [[nodiscard]] const char* encodingName() const {
        return quendril::encodingName(m_stream.encoding());
    }
    [[nodiscard]] std::uint64_t fileSize() const { return m_stream.fileSize(); }

    // The next vocabulary line; false at the end of the file (or of what could be read).
    [[nodiscard]] bool next(VocabularyLine& line);
    // Why the opened file could not be read to its end, once next() has returned false; none when
    // it was.
    [[nodiscard]] std::optional<LoadFailure> readFailure() const { return readFailureOf(m_stream); }

private:
    TextInputStream m_stream;
    std::uint64_t m_number = 0;
};

} // namespace quendril
