// A vocabulary file as the editor holds it.
#include "core/vocabularydocument.h"

#include "platform/text.h"

#include <algorithm>

namespace quendril {

namespace {

// Edited rows are searched for these bytes: an invalid byte read in a line is decoded to this
// character, and once that line is edited it is written as the character itself, not as the byte
// it stood for.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

VocabularyDocument::VocabularyDocument(std::filesystem::path file, Kind kind)
    : m_file(std::move(file))
    , m_kind(kind) {}

std::variant<VocabularyDocument, LoadFailure>
VocabularyDocument::read(const std::filesystem::path& file, Kind kind) {
    VocabularyDocument document(file, kind);
    // The bytes are kept as they are read, a chunk at a time, while the lines are decoded.
    TextInputStream lines(file, TextInputStream::kDefaultChunkSize, &document.m_raw);
    if (auto failure = openFailureOf(lines))
        return *std::move(failure);
    document.m_encoding = lines.encoding();
    // A guess of one line per 48 bytes; it only sets capacity, so a wrong guess costs
    // reallocations, not lines.
    document.m_read.reserve(lines.fileSize() / 48);
    document.m_starts.reserve(lines.fileSize() / 48);
    while (!lines.Eof()) {
        const std::string_view text = lines.readLineView();
        // Asked after the line is read, lineStart() is where that line began in m_raw, so each
        // entry pairs with the text pushed next to it.
        document.m_starts.push_back(lines.lineStart());
        document.m_read.push_back(text);
        document.m_repaired.push_back(lines.lineWasRepaired());
    }
    // Eof() also ends the loop when reading stops early, so a read error is asked for only after
    // it, and the lines read so far are then given up.
    if (auto failure = readFailureOf(lines))
        return *std::move(failure);
    // A file changed while it was read has a size or a time of its own by now, and so is asked
    // about before it is written over.
    document.m_fingerprint = {lines.fileSize(), lines.fileModified(),
                              ContentHash::of(document.m_raw)};
    // Bytes before the first line are the prefix; with no line at all, every byte read counts as
    // prefix.
    const std::size_t firstLine =
        document.m_starts.empty() ? document.m_raw.size() : document.m_starts.front();
    document.m_prefix = document.m_raw.substr(0, firstLine);
    // A closing entry at the end of m_raw makes line i's bytes, its line end included, run from
    // m_starts[i] to m_starts[i + 1] for the last line too; endOfRead and write both rely on it.
    document.m_starts.push_back(document.m_raw.size());
    document.m_readLines = static_cast<LineId>(document.m_read.size());
    // Row i shows line i at first, which is what unedited() tests for.
    document.m_rows.resize(document.m_readLines);
    for (LineId line = 0; line < document.m_readLines; ++line)
        document.m_rows[line] = line;
    // New lines end as the file's lines do: the first line end decides (only the last line has
    // none).
    if (document.m_readLines > 0 && document.endOfRead(0) != LineEnd::None)
        document.m_usualEnd = document.endOfRead(0);
    // So that the findings and m_check are there as soon as the file is loaded.
    document.check();
    return document;
}

// Ids below m_readLines index the lines read; id m_readLines + i is the i-th edited text.
std::string_view VocabularyDocument::textOf(LineId line) const {
    return line < m_readLines ? m_read[line] : std::string_view(m_edited[line - m_readLines].text);
}

// Only a line as read can be repaired; an edited line gives false even when it holds U+FFFD.
bool VocabularyDocument::repaired(std::size_t row) const {
    const LineId line = m_rows[row];
    return line < m_readLines && m_repaired[line];
}

// Blank and comment are told from the cleaned text, the field count from the text as held. In a
// verbs document 9 fields make a verb and 3 a preposition; in a nouns document only 7 make a noun;
// any other count is Raw.
RowKind VocabularyDocument::rowKind(std::size_t row) const {
    const std::string_view text = this->text(row);
    const std::string_view cleaned = cleanLine(text);
    if (cleaned.empty())
        return RowKind::Blank;
    if (!isVocabularyLine(cleaned))
        return RowKind::Comment;
    const std::size_t fields = fieldCount(text);
    if (m_kind == Kind::Nouns)
        return fields == kNounLine.fields ? RowKind::Noun : RowKind::Raw;
    if (fields == kVerbLine.fields)
        return RowKind::Verb;
    return fields == kPrepositionLine.fields ? RowKind::Preposition : RowKind::Raw;
}

// The line's bytes run up to the next line's start, so they end in its line end; their last one or
// two code units are read in the file's encoding. In UTF-16LE a line ending in 0D 00 0A 00 gives
// \n last and \r before it, so CrLf. unitAt gives 0 past the line's start, so a line that is only
// \n is Lf.
VocabularyDocument::LineEnd VocabularyDocument::endOfRead(LineId line) const {
    const std::string_view bytes(m_raw.data() + m_starts[line],
                                 m_starts[line + 1] - m_starts[line]);
    const bool wide = m_encoding != Encoding::Utf8;
    const std::size_t unit = wide ? 2 : 1;
    const auto unitAt = [&](std::size_t fromEnd) -> char16_t {
        if (bytes.size() < fromEnd * unit)
            return 0;
        const auto* at =
            reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - fromEnd * unit);
        if (!wide)
            return at[0];
        return m_encoding == Encoding::Utf16LE ? static_cast<char16_t>(at[0] | at[1] << 8)
                                               : static_cast<char16_t>(at[0] << 8 | at[1]);
    };
    if (bytes.size() % unit != 0)
        return LineEnd::None; // an odd final byte
    // A CR last is a lone CR end; CR LF can only be told once LF is last.
    if (unitAt(1) == u'\r')
        return LineEnd::Cr;
    if (unitAt(1) != u'\n')
        return LineEnd::None;
    return unitAt(2) == u'\r' ? LineEnd::CrLf : LineEnd::Lf;
}

VocabularyDocument::LineEnd VocabularyDocument::endOf(LineId line) const {
    return line < m_readLines ? endOfRead(line) : m_edited[line - m_readLines].end;
}

// An edited line is traced back to the line read that it came from, so a text edited twice and set
// back to what was read still yields the read line and is written byte for byte. Otherwise a new
// edited line is appended; m_edited only grows, so ids handed out earlier stay valid.
VocabularyDocument::LineId VocabularyDocument::lineFor(std::string text, LineId from,
                                                       std::size_t above) {
    LineId readAs = from;
    if (from != kNoLine && from >= m_readLines)
        readAs = m_edited[from - m_readLines].readAs;
    if (readAs != kNoLine && m_read[readAs] == text)
        return readAs;
    // The line end comes from `from`, else from the line now at row `above`, else the file's usual
    // one; with the default `above` of SIZE_MAX the usual end is taken.
    LineEnd end = m_usualEnd;
    if (from != kNoLine)
        end = endOf(from);
    else if (above < m_rows.size())
        end = endOf(m_rows[above]);
    // A new line placed below the file's last line, which has no end, takes the usual end; a line
    // made from that last line keeps None, and write adds an end only if rows follow it.
    if (end == LineEnd::None && from == kNoLine)
        end = m_usualEnd;
    m_edited.push_back({std::move(text), readAs, end});
    return static_cast<LineId>(m_readLines + m_edited.size() - 1);
}

std::vector<VocabularyDocument::LineId> VocabularyDocument::lines(std::size_t row,
                                                                  std::size_t count) const {
    return {m_rows.begin() + static_cast<std::ptrdiff_t>(row),
            m_rows.begin() + static_cast<std::ptrdiff_t>(row + count)};
}

// The first min(count, lines.size()) rows are overwritten, then the rest of `lines` is inserted or
// the rest of the old rows erased. Replacing 2 rows by 3 lines overwrites 2 and inserts 1;
// replacing 3 rows by 1 overwrites 1 and erases 2.
void VocabularyDocument::replaceRows(std::size_t row, std::size_t count,
                                     std::span<const LineId> lines) {
    const auto at = m_rows.begin() + static_cast<std::ptrdiff_t>(row);
    const std::size_t common = std::min(count, lines.size());
    std::copy_n(lines.begin(), common, at);
    if (lines.size() > count)
        m_rows.insert(at + static_cast<std::ptrdiff_t>(common), lines.begin() + common,
                      lines.end());
    else
        m_rows.erase(at + static_cast<std::ptrdiff_t>(common),
                     at + static_cast<std::ptrdiff_t>(count));
}

// Since lineFor gives back the read line for a text restored to what was read, an edit set back
// this way counts as unedited.
bool VocabularyDocument::unedited() const {
    if (m_rows.size() != m_readLines)
        return false;
    for (LineId line = 0; line < m_readLines; ++line) {
        if (m_rows[line] != line)
            return false;
    }
    return true;
}

std::vector<std::size_t> VocabularyDocument::editedRowsWithReplacement() const {
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (edited(row) && text(row).find(kReplacement) != std::string_view::npos)
            rows.push_back(row);
    }
    return rows;
}

// UTF-8 passes through as it is; otherwise each character, its code point taken by Asc from up to
// four bytes, becomes UTF-16 code units, each put low byte first for little-endian.
void VocabularyDocument::appendEncoded(std::string& out, std::string_view text) const {
    if (m_encoding == Encoding::Utf8) {
        out += text;
        return;
    }
    const bool little = m_encoding == Encoding::Utf16LE;
    const auto put = [&](char16_t unit) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += little ? low : high;
        out += little ? high : low;
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t c = Asc(text.substr(at, 4));
        const auto byte = static_cast<unsigned char>(text[at]);
        // The lead byte gives the character's length: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, else four.
        at += byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // A code point beyond U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(c));
        }
    }
}

// Line ends go through appendEncoded too, so in UTF-16BE a CrLf is 00 0D 00 0A.
void VocabularyDocument::appendEnd(std::string& out, LineEnd end) const {
    switch (end) {
    case LineEnd::None:
        break;
    case LineEnd::Lf:
        appendEncoded(out, "\n");
        break;
    case LineEnd::CrLf:
        appendEncoded(out, "\r\n");
        break;
    case LineEnd::Cr:
        appendEncoded(out, "\r");
        break;
    }
}

bool VocabularyDocument::write(const ByteSink& sink) const {
    // At most one piece waits at a time: a span of the bytes read, which the next line read
    // extends when it follows it there, or bytes made.
    std::string_view run;
    std::string made;
    // Once the sink refuses a piece, taken stays false: the && keeps the sink from being called
    // again and the loop ends.
    bool taken = true;
    const auto handOn = [&] {
        if (!run.empty())
            taken = taken && sink(run);
        else if (!made.empty())
            taken = taken && sink(made);
        run = {};
        made.clear();
    };
    // Made bytes are handed on once they reach 64 KiB, so a long run of edited lines does not pile
    // up in one string.
    constexpr std::size_t kBlock = 1 << 16;
    // The run starts as the mark so that the first line read, which follows it in m_raw, extends
    // it.
    run = std::string_view(m_raw).substr(0, m_prefix.size()); // the byte-order mark
    for (std::size_t row = 0; row < m_rows.size() && taken; ++row) {
        const LineId line = m_rows[row];
        const bool last = row + 1 == m_rows.size();
        LineEnd end = endOf(line);
        if (line < m_readLines) {
            const std::string_view bytes(m_raw.data() + m_starts[line],
                                         m_starts[line + 1] - m_starts[line]);
            // Made bytes go out before a read span so the pieces keep the rows' order.
            if (!made.empty())
                handOn();
            // Read lines that lie next to each other in m_raw merge into one span, so a file not
            // edited goes to the sink as one piece.
            if (!run.empty() && run.data() + run.size() == bytes.data())
                run = std::string_view(run.data(), run.size() + bytes.size());
            else {
                handOn();
                run = bytes;
            }
            if (end == LineEnd::None && !last) { // the file's last line, no longer last
                handOn();
                appendEnd(made, m_usualEnd);
            }
            continue;
        }
        if (!run.empty())
            handOn();
        appendEncoded(made, m_edited[line - m_readLines].text);
        // An edited line without an end, made from the file's last line, takes the usual end when
        // rows follow it.
        if (end == LineEnd::None && !last)
            end = m_usualEnd;
        appendEnd(made, end);
        if (made.size() >= kBlock)
            handOn();
    }
    // Hands on whatever still waits, the last span or the last made block.
    handOn();
    return taken;
}

std::string VocabularyDocument::bytes() const {
    std::string out;
    // About one sixteenth more room for ends added or text grown; the sink always takes, so
    // write's result is not needed.
    out.reserve(m_raw.size() + m_raw.size() / 16);
    write([&out](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

// Each vocabulary line is checked with its line number (row + 1), its repaired flag and `kept`,
// which counts vocabulary lines only. Findings are cleared before finish so a second check
// replaces them rather than adding to them; the check is kept to word them later.
void VocabularyDocument::check() {
    VocabularyCheck check(m_file.string(), m_kind);
    check.setEncoding(encodingName());
    std::size_t kept = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const std::string_view cleaned = cleanLine(text(row));
        if (isVocabularyLine(cleaned))
            check.checkLine(row + 1, cleaned, repaired(row), kept++);
    }
    m_findings.clear();
    check.finish([this](const VocabularyCheck::LineFindings& line) { m_findings.push_back(line); });
    m_check.emplace(std::move(check));
}

const VocabularyCheck::LineFindings* VocabularyDocument::findingsOf(std::size_t row) const {
    // A binary search for line number row + 1, which needs m_findings in ascending line order.
    const auto found = std::lower_bound(m_findings.begin(), m_findings.end(), row + 1,
                                        [](const VocabularyCheck::LineFindings& line,
                                           std::uint64_t number) { return line.line < number; });
    return found != m_findings.end() && found->line == row + 1 ? &*found : nullptr;
}

void VocabularyDocument::word(const VocabularyCheck::LineFindings& line,
                              const VocabularyCheck::Sink& sink) const {
    // The row is line.line - 1, its current text cleaned as check() cleaned it; m_check is set
    // only by check(), which read() calls but the constructor does not, so check() must have run
    // first.
    m_check->word(line, cleanLine(text(line.line - 1)), sink);
}

std::size_t VocabularyDocument::linesWithErrors() const {
    // Counts the lines the check rates as Error; this too needs m_check set by check().
    return static_cast<std::size_t>(std::count_if(
        m_findings.begin(), m_findings.end(), [this](const VocabularyCheck::LineFindings& line) {
            return m_check->severityOf(line) == VocabularyCheck::Severity::Error;
        }));
}

} // namespace quendril
