// A vocabulary file as the editor holds it.
#include "core/vocabularydocument.h"

#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quendril {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

std::uint64_t hashBytes(std::string_view bytes) {
    // FNV-1a over eight bytes at a time, finished by MurmurHash3's avalanche: quick, and a change
    // anywhere changes it.
    std::uint64_t hash = 0xCBF29CE484222325u ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = std::rotl((hash ^ word) * 0x100000001B3u, 31);
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 0x100000001B3u;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return hash;
}

bool fileStillHolds(const std::filesystem::path& file, const FileFingerprint& read) {
    if (read == FileFingerprint{}) { // it was not there when it was read
        std::error_code error;
        return !std::filesystem::exists(file, error) && !error;
    }
    TextInputStream stream(file);
    if (!stream.isOpen())
        return false;
    if (stream.fileSize() != read.size || stream.fileModified() != read.modified)
        return false;
    std::string bytes;
    return stream.readWhole(bytes) && hashBytes(bytes) == read.hash;
}

VocabularyDocument::VocabularyDocument(std::filesystem::path file, Kind kind)
    : m_file(std::move(file))
    , m_kind(kind)
    , m_starts{0} {}

std::variant<VocabularyDocument, LoadFailure>
VocabularyDocument::read(const std::filesystem::path& file, Kind kind) {
    TextInputStream stream(file);
    if (!stream.isOpen()) {
        return LoadFailure{stream.tooLarge() ? LoadFailure::Reason::TooLarge
                                             : LoadFailure::Reason::CannotOpen,
                           stream.error(),
                           {}};
    }
    VocabularyDocument document(file, kind);
    if (!stream.readWhole(document.m_raw))
        return LoadFailure{LoadFailure::Reason::CannotRead, stream.error(), {}};
    document.m_fingerprint = {stream.fileSize(), stream.fileModified(), hashBytes(document.m_raw)};
    stream.Close();

    TextInputStream lines{std::string_view(document.m_raw)};
    document.m_encoding = lines.encoding();
    document.m_starts.clear();
    document.m_read.reserve(document.m_raw.size() / 48);
    document.m_starts.reserve(document.m_raw.size() / 48);
    while (!lines.Eof()) {
        const std::string_view text = lines.readLineView();
        document.m_starts.push_back(lines.lineStart());
        document.m_read.push_back(text);
        document.m_repaired.push_back(lines.lineWasRepaired());
    }
    const std::size_t firstLine =
        document.m_starts.empty() ? document.m_raw.size() : document.m_starts.front();
    document.m_prefix = document.m_raw.substr(0, firstLine);
    document.m_starts.push_back(document.m_raw.size());
    document.m_readLines = static_cast<LineId>(document.m_read.size());
    document.m_rows.resize(document.m_readLines);
    for (LineId line = 0; line < document.m_readLines; ++line)
        document.m_rows[line] = line;
    // New lines end as the file's lines do: the first line end decides (only the last line has
    // none).
    if (document.m_readLines > 0 && document.endOfRead(0) != LineEnd::None)
        document.m_usualEnd = document.endOfRead(0);
    document.check();
    return document;
}

const char* VocabularyDocument::encodingName() const {
    switch (m_encoding) {
    case Encoding::Utf8:
        return "UTF-8";
    case Encoding::Utf16LE:
        return "UTF-16 (little-endian)";
    case Encoding::Utf16BE:
        return "UTF-16 (big-endian)";
    }
    return "";
}

std::string_view VocabularyDocument::textOf(LineId line) const {
    return line < m_readLines ? m_read[line] : std::string_view(m_edited[line - m_readLines].text);
}

bool VocabularyDocument::repaired(std::size_t row) const {
    const LineId line = m_rows[row];
    return line < m_readLines && m_repaired[line];
}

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
    if (unitAt(1) == u'\r')
        return LineEnd::Cr;
    if (unitAt(1) != u'\n')
        return LineEnd::None;
    return unitAt(2) == u'\r' ? LineEnd::CrLf : LineEnd::Lf;
}

VocabularyDocument::LineEnd VocabularyDocument::endOf(LineId line) const {
    return line < m_readLines ? endOfRead(line) : m_edited[line - m_readLines].end;
}

VocabularyDocument::LineId VocabularyDocument::lineFor(std::string text, LineId from,
                                                       std::size_t above) {
    LineId readAs = from;
    if (from != kNoLine && from >= m_readLines)
        readAs = m_edited[from - m_readLines].readAs;
    if (readAs != kNoLine && m_read[readAs] == text)
        return readAs;
    LineEnd end = m_usualEnd;
    if (from != kNoLine)
        end = endOf(from);
    else if (above < m_rows.size())
        end = endOf(m_rows[above]);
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
        at += byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        if (c >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(c));
        }
    }
}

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

std::string VocabularyDocument::bytes() const {
    std::string out;
    out.reserve(m_raw.size() + m_raw.size() / 16);
    out += m_prefix;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const LineId line = m_rows[row];
        const bool last = row + 1 == m_rows.size();
        LineEnd end = endOf(line);
        if (line < m_readLines) {
            out.append(m_raw, m_starts[line], m_starts[line + 1] - m_starts[line]);
            if (end == LineEnd::None && !last)
                appendEnd(out, m_usualEnd); // the file's last line, no longer last
            continue;
        }
        appendEncoded(out, m_edited[line - m_readLines].text);
        if (end == LineEnd::None && !last)
            end = m_usualEnd;
        appendEnd(out, end);
    }
    return out;
}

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
    const auto found = std::lower_bound(m_findings.begin(), m_findings.end(), row + 1,
                                        [](const VocabularyCheck::LineFindings& line,
                                           std::uint64_t number) { return line.line < number; });
    return found != m_findings.end() && found->line == row + 1 ? &*found : nullptr;
}

void VocabularyDocument::word(const VocabularyCheck::LineFindings& line,
                              const VocabularyCheck::Sink& sink) const {
    m_check->word(line, cleanLine(text(line.line - 1)), sink);
}

std::size_t VocabularyDocument::linesWithErrors() const {
    return static_cast<std::size_t>(std::count_if(
        m_findings.begin(), m_findings.end(), [this](const VocabularyCheck::LineFindings& line) {
            return m_check->severityOf(line) == VocabularyCheck::Severity::Error;
        }));
}

} // namespace quendril
