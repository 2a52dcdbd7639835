// The vocabulary format: cleaning lines, counting fields, the answer part of a line, reading a
// file, and the wording of a load failure.
#include "core/vocabularyfile.h"

#include "platform/text.h"

#include <algorithm>

namespace quendril {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; // U+FEFF in UTF-8

} // namespace

// Trimming comes first, so blanks that follow a leading mark stay in the line.
std::string_view cleanLine(std::string_view raw) {
    // The stream has already split at every line ending and decoded to UTF-8.
    std::string_view line = trimView(raw);
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size()); // not trimmed again
    return line;
}

// A line whose first character is an apostrophe is a comment.
bool isVocabularyLine(std::string_view cleaned) {
    return !cleaned.empty() && cleaned.front() != '\'';
}

std::size_t countSeparators(std::string_view line, std::string_view separator) {
    if (separator.empty())
        return 0;
    if (separator.size() == 1) // the tab, nearly always
        return countByte(line, separator.front());
    std::size_t count = 0;
    // For a longer separator the search resumes after each match, so matches do not overlap: "::"
    // stands once in ":::".
    for (std::size_t at = line.find(separator); at != std::string_view::npos;
         at = line.find(separator, at + separator.size()))
        ++count;
    return count;
}

// `fields` is the line's field count and `others` the fields after the answers. For a verb line (2
// others), 9 fields keep 7 answers and 6 fields keep 4, each by stepping back over the last 2
// separators; 11 fields keep 7, up to the 7th separator from the start; 2 fields or fewer keep
// none.
std::string_view answerFields(std::string_view line, const LineLayout& layout, std::size_t fields,
                              char separator) {
    const std::size_t others = layout.fields - layout.answers; // the case number and the English
    const std::size_t kept = std::min(layout.answers, fields > others ? fields - others : 0);
    if (kept == 0)
        return {};
    std::size_t end = line.size();
    if (kept == fields - others) { // as in every well-formed line: the end is near
        for (std::size_t i = 0; i < others; ++i)
            end = line.rfind(separator, end - 1);
    } else {
        end = 0;
        for (std::size_t i = 0; i < kept; ++i)
            end = line.find(separator, i == 0 ? 0 : end + 1);
    }
    return line.substr(0, end);
}

// An empty line gives one empty field and a trailing separator an empty last field: "a\t\tb"
// splits into a, an empty field, and b.
std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// No fields give an empty line.
std::string joinFields(std::span<const std::string> fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += fields[i];
    }
    return line;
}

std::string withField(std::string_view line, std::size_t field, std::string_view value,
                      char separator) {
    const std::vector<std::string_view> fields = splitFields(line, separator);
    std::vector<std::string> changed(fields.begin(), fields.end());
    if (field < changed.size()) {
        changed[field] = value;
        std::replace(changed[field].begin(), changed[field].end(), separator, ' ');
    }
    return joinFields(changed, separator);
}

// A line is left as it is when made a noun, when it already has the target layout, or when its
// count fits no layout of verbs.txt: 5 fields count as a verb but are not 9. A 9-field verb
// becomes its infinitive, the case from field 8 and the English; a preposition becomes a verb with
// its case in field 8 and the persons empty.
std::string convertedLine(std::string_view line, LineKind to, char separator) {
    const std::vector<std::string_view> fields = splitFields(line, separator);
    const LineLayout& into = layoutOf(to);
    const LineLayout& from = layoutOf(verbFileLineKind(fields.size()));
    if (to == LineKind::Noun || &into == &from || fields.size() != from.fields)
        return std::string(line);
    std::vector<std::string> changed(into.fields);
    changed.front() = fields.front();
    changed[into.caseField - 1] = fields[from.caseField - 1];
    changed.back() = fields.back();
    return joinFields(changed, separator);
}

// A layout of n fields needs n - 1 separators: 8 tabs for a verb line.
std::string emptyLine(LineKind kind, char separator) {
    return std::string(layoutOf(kind).fields - 1, separator);
}

std::string LoadFailure::sentence() const {
    switch (reason) {
    case Reason::CannotOpen:
    case Reason::TooLarge:
        return detail;
    case Reason::CannotRead:
        return "It could not be read to its end (" + detail + ")";
    case Reason::NoLines:
        break;
    }
    // NoLines words the kinds asked for, nouns first; when verbs were not asked for, the sentence
    // speaks of prepositions.
    if (kinds.nouns)
        return "It holds no nouns";
    if (kinds.verbs && kinds.prepositions)
        return "It holds no verbs and no prepositions";
    return kinds.verbs ? "It holds no verbs" : "It holds no prepositions";
}

VocabularyFileReader::VocabularyFileReader(const std::filesystem::path& file)
    : m_stream(file) {}

// A value outside the three gives an empty name.
const char* encodingName(TextInputStream::Encoding encoding) {
    switch (encoding) {
    case TextInputStream::Encoding::Utf8:
        return "UTF-8";
    case TextInputStream::Encoding::Utf16LE:
        return "UTF-16 (little-endian)";
    case TextInputStream::Encoding::Utf16BE:
        return "UTF-16 (big-endian)";
    }
    return "";
}

std::optional<LoadFailure> openFailureOf(const TextInputStream& stream) {
    if (stream.isOpen())
        return std::nullopt;
    // The stream's own tooLarge() tells a file too large from one that would not open.
    return LoadFailure{stream.tooLarge() ? LoadFailure::Reason::TooLarge
                                         : LoadFailure::Reason::CannotOpen,
                       stream.error(),
                       {}};
}

std::optional<LoadFailure> readFailureOf(const TextInputStream& stream) {
    // Any error text the stream holds after reading counts as a read failure.
    if (stream.error().empty())
        return std::nullopt;
    return LoadFailure{LoadFailure::Reason::CannotRead, stream.error(), {}};
}

bool VocabularyFileReader::next(VocabularyLine& line) {
    while (!m_stream.Eof()) {
        const std::string_view text = cleanLine(m_stream.readLineView());
        // Every line read, blank and comment lines included, is counted, so numbers match the
        // file's; the text view stays valid only until the next read.
        ++m_number;
        if (isVocabularyLine(text)) {
            line = {m_number, text, m_stream.lineWasRepaired()};
            return true;
        }
    }
    return false;
}

} // namespace quendril
