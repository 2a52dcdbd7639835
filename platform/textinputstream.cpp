// The vocabulary line stream: chunked reading, encoding detection and decoding to UTF-8.
#include "textinputstream.h"

#include "text.h"
#include "utf16blocks.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utf8proc.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quendril {

namespace {

// How much of the start of a file tells its encoding.
constexpr std::size_t kEncodingSample = 16 * 1024;

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// Bytes in the valid UTF-8 sequence that starts `bytes`, or 0 when none starts there.
std::size_t sequenceLength(const char* bytes, std::size_t size) {
    if (static_cast<unsigned char>(bytes[0]) < 0x80)
        return 1;
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes),
                         static_cast<utf8proc_ssize_t>(std::min<std::size_t>(size, 4)), &codePoint);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

bool isValidUtf8(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size;) {
        const std::size_t length = sequenceLength(bytes + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Appends `bytes` to `out`; each byte that starts no valid UTF-8 sequence becomes U+FFFD.
void appendValidUtf8(std::string& out, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size;) {
        const std::size_t length = sequenceLength(bytes + i, size - i);
        if (length > 0)
            out.append(bytes + i, length);
        else
            out.append(kReplacement);
        i += std::max<std::size_t>(length, 1);
    }
}

// "3.0 GiB", "1.5 MiB": a size the way a file manager shows it.
std::string describeSize(std::uint64_t bytes) {
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    double size = static_cast<double>(bytes);
    std::size_t unit = 0;
    while (size >= 1024 && unit + 1 < std::size(units)) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    if (unit == 0)
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    else
        std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

} // namespace

TextInputStream::TextInputStream(const std::filesystem::path& file, std::size_t chunkSize,
                                 std::string* keep)
    : m_kept(keep) {
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files are read.
    m_fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        m_error = std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        m_error = "It is a folder, not a file";
    } else if (!S_ISREG(status.st_mode)) {
        m_error = "It is not a regular file";
    } else if (static_cast<std::uint64_t>(status.st_size) > kMaxFileSize) {
        m_tooLarge = true;
        m_error = "It is " + describeSize(static_cast<std::uint64_t>(status.st_size)) +
                  ", and vocabulary files larger than 1 GiB are not read";
    }
    if (!m_error.empty()) {
        Close();
        return;
    }
    m_fileSize = static_cast<std::uint64_t>(status.st_size);
    m_fileModified = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_buffer.resize(std::max<std::size_t>(chunkSize, 4));
    if (m_kept)
        m_kept->reserve(m_kept->size() + m_fileSize);
    detectEncoding();
}

TextInputStream::~TextInputStream() {
    Close();
}

void TextInputStream::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_atFileEnd = true;
    m_pos = m_end = 0;
}

// Moves the unread bytes to the front and reads until the buffer is full or the file ends.
// Returns whether new bytes arrived.
bool TextInputStream::fill() {
    if (m_atFileEnd)
        return false;
    const std::size_t kept = available();
    m_bufferStart += m_pos;
    std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
    m_pos = 0;
    m_end = kept;
    while (m_end < m_buffer.size()) {
        const ssize_t got = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (got > 0) {
            m_end += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            if (got < 0)
                m_error = std::strerror(errno);
            m_atFileEnd = true;
            break;
        }
    }
    if (m_kept)
        m_kept->append(m_buffer.data() + kept, m_end - kept);
    return m_end > kept;
}

// The encoding is told from the first bytes of the file, read apart from the chunks so that the
// chunk size cannot change the verdict.
void TextInputStream::detectEncoding() {
    unsigned char bytes[kEncodingSample];
    ssize_t got = 0;
    do
        got = ::pread(m_fd, bytes, sizeof bytes, 0);
    while (got < 0 && errno == EINTR);
    const std::size_t size = got > 0 ? static_cast<std::size_t>(got) : 0;
    const auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        return size >= mark.size() && std::equal(mark.begin(), mark.end(), bytes);
    };
    std::size_t mark = 0;
    if (startsWith({0xFF, 0xFE})) {
        m_encoding = Encoding::Utf16LE;
        mark = 2;
    } else if (startsWith({0xFE, 0xFF})) {
        m_encoding = Encoding::Utf16BE;
        mark = 2;
    } else if (startsWith({0xEF, 0xBB, 0xBF})) {
        m_encoding = Encoding::Utf8;
        mark = 3;
    } else {
        // No mark. UTF-8 text holds a zero byte only for a NUL character, which no vocabulary
        // has; UTF-16 text holds one in every ASCII-range character, on the high side, and
        // every vocabulary line has several (its tabs and line end), whatever its alphabet, even
        // Cyrillic or Greek with no English at all: about one code unit in ten. So the zeros
        // decide when they are not rare and fall clearly on one side.
        std::size_t evenZeros = 0;
        std::size_t oddZeros = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (bytes[i] == 0)
                ++(i % 2 == 0 ? evenZeros : oddZeros);
        }
        const std::size_t units = size / 2;
        const auto decides = [units](std::size_t side, std::size_t other) {
            return side >= 2 && side >= 4 * other && side * 32 >= units;
        };
        if (decides(oddZeros, evenZeros))
            m_encoding = Encoding::Utf16LE;
        else if (decides(evenZeros, oddZeros))
            m_encoding = Encoding::Utf16BE;
        else
            m_encoding = Encoding::Utf8;
    }
    // The mark is no part of the text. Chunks are at least four bytes, so the first holds it.
    fill();
    m_pos = std::min(mark, m_end);
}

char16_t TextInputStream::unitAt(std::size_t at) const {
    const auto first = static_cast<unsigned char>(m_buffer[at]);
    const auto second = static_cast<unsigned char>(m_buffer[at + 1]);
    return m_encoding == Encoding::Utf16LE ? static_cast<char16_t>(first | (second << 8))
                                           : static_cast<char16_t>((first << 8) | second);
}

// A CR that ended the previous line may be the first half of a CR LF pair.
void TextInputStream::skipLineFeedAfterCarriageReturn() {
    if (!m_afterCarriageReturn)
        return;
    const std::size_t unit = m_encoding == Encoding::Utf8 ? 1 : 2;
    if (available() < unit)
        fill();
    if (available() >= unit) {
        m_afterCarriageReturn = false;
        const bool lineFeed = unit == 1 ? m_buffer[m_pos] == '\n' : unitAt(m_pos) == u'\n';
        if (lineFeed)
            m_pos += unit;
    }
}

bool TextInputStream::Eof() {
    if (m_fd < 0)
        return true;
    skipLineFeedAfterCarriageReturn();
    return available() == 0 && !fill();
}

std::string TextInputStream::ReadLine() {
    return std::string(readLineView());
}

std::string_view TextInputStream::readLineView() {
    m_lineSize = 0;
    m_lineRepaired = false;
    if (Eof())
        return {};
    m_lineStart = m_bufferStart + m_pos;
    switch (m_encoding) {
    case Encoding::Utf8:
        readUtf8Line();
        break;
    case Encoding::Utf16LE:
        readUtf16Line<Encoding::Utf16LE>();
        break;
    case Encoding::Utf16BE:
        readUtf16Line<Encoding::Utf16BE>();
        break;
    }
    return {m_line.get(), m_lineSize};
}

char* TextInputStream::lineRoom(std::size_t bytes) {
    if (!m_line || m_lineCapacity - m_lineSize < bytes) {
        const std::size_t capacity =
            std::max({m_lineCapacity * 2, m_lineSize + bytes, std::size_t{256}});
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_lineSize > 0)
            std::memcpy(grown.get(), m_line.get(), m_lineSize);
        m_line = std::move(grown);
        m_lineCapacity = capacity;
    }
    return m_line.get() + m_lineSize;
}

char* TextInputStream::putReplacement(char* out) {
    m_lineRepaired = true;
    return std::copy_n(kReplacement, 3, out);
}

void TextInputStream::readUtf8Line() {
    // Line ends are ASCII bytes and never occur inside a multi-byte sequence, so the raw line
    // is gathered first and checked once.
    for (;;) {
        const char* begin = m_buffer.data() + m_pos;
        const char* end = m_buffer.data() + m_end;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
        const auto length = static_cast<std::size_t>(stop - begin);
        std::memcpy(lineRoom(length), begin, length);
        m_lineSize += length;
        m_pos += length;
        if (stop != end) {
            m_afterCarriageReturn = *stop == '\r';
            ++m_pos;
            break;
        }
        if (!fill())
            break;
    }
    if (isValidUtf8(m_line.get(), m_lineSize))
        return;
    m_lineRepaired = true;
    std::string repaired;
    appendValidUtf8(repaired, m_line.get(), m_lineSize);
    m_lineSize = 0;
    std::memcpy(lineRoom(repaired.size()), repaired.data(), repaired.size());
    m_lineSize = repaired.size();
}

// Decodes straight into the line buffer, chunk by chunk, with ASCII first: vocabulary lines are
// mostly ASCII, and this loop is most of the time a load takes.
template <TextInputStream::Encoding order>
void TextInputStream::readUtf16Line() {
    char16_t highSurrogate = 0;
    for (;;) {
        if (available() < 2 && !fill()) {
            char* out = lineRoom(6);
            if (highSurrogate != 0)
                out = putReplacement(out);
            if (available() == 1) { // an odd final byte
                out = putReplacement(out);
                m_pos = m_end;
            }
            m_lineSize = static_cast<std::size_t>(out - m_line.get());
            return;
        }
        const std::size_t units = available() / 2;
        if (units == 0)
            continue; // one byte kept, more arrived: combine them on the next pass
        // Each unit gives at most three bytes; a surrogate left over gives three more.
        char* out = lineRoom(units * 3 + 3);
        const auto* in = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_pos);
        const auto* inEnd = in + units * 2;
        bool lineEnded = false;
        while (in != inEnd) {
#if defined(__SSE2__)
            // Eight units at a time, up to the first line end or unit from U+0800 on: what comes
            // before it takes one UTF-8 byte (ASCII) or two (the Latin letters beyond ASCII and
            // the Greek, Cyrillic, Armenian, Hebrew and Arabic alphabets), which is most of a
            // vocabulary line in most languages.
            const bool shuffles = canShuffleBytes();
            while (highSurrogate == 0 && inEnd - in >= 16) {
                __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
                if constexpr (order == Encoding::Utf16BE)
                    block = _mm_or_si128(_mm_slli_epi16(block, 8), _mm_srli_epi16(block, 8));
                const __m128i zero = _mm_setzero_si128();
                const auto mask = [](__m128i lanes) {
                    return static_cast<unsigned>(_mm_movemask_epi8(lanes)) & 0xFFFFu;
                };
                // Two bits per unit: those beyond ASCII, and those that end the run.
                const __m128i ascii =
                    _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(-0x80)), zero);
                const unsigned beyondAscii = ~mask(ascii) & 0xFFFFu;
                const unsigned stops =
                    (~mask(_mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(-0x800)), zero)) |
                     mask(_mm_or_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16(u'\n')),
                                       _mm_cmpeq_epi16(block, _mm_set1_epi16(u'\r'))))) &
                    0xFFFFu;
                const int run = stops == 0 ? 8 : std::countr_zero(stops) / 2;
                if ((beyondAscii & ((1u << (2 * run)) - 1)) == 0) {
                    // ASCII alone: all eight are written; those past the run are written over
                    // afterwards (the line has room for three bytes per unit).
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                                     _mm_packus_epi16(block, block));
                    out += run;
                } else {
                    alignas(16) char16_t lanes[8];
                    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), block);
                    out += shuffles ? encodeShuffled(lanes, run, out)
                                    : encodePortably(lanes, run, out);
                }
                in += 2 * run;
                if (run < 8)
                    break;
            }
            if (in == inEnd)
                break;
#endif
            const char16_t unit = order == Encoding::Utf16LE
                                      ? static_cast<char16_t>(in[0] | (in[1] << 8))
                                      : static_cast<char16_t>((in[0] << 8) | in[1]);
            in += 2;
            if (unit < 0x80 && highSurrogate == 0) {
                if (unit == u'\n' || unit == u'\r') {
                    m_afterCarriageReturn = unit == u'\r';
                    lineEnded = true;
                    break;
                }
                *out++ = static_cast<char>(unit);
                continue;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (highSurrogate != 0) {
                    out = encodeUtf8(out, 0x10000 + ((char32_t(highSurrogate) - 0xD800) << 10) +
                                              (char32_t(unit) - 0xDC00));
                    highSurrogate = 0;
                } else {
                    out = putReplacement(out);
                }
                continue;
            }
            if (highSurrogate != 0) { // a high surrogate not followed by a low one
                out = putReplacement(out);
                highSurrogate = 0;
            }
            if (unit == u'\n' || unit == u'\r') {
                m_afterCarriageReturn = unit == u'\r';
                lineEnded = true;
                break;
            }
            if (unit >= 0xD800 && unit <= 0xDBFF)
                highSurrogate = unit;
            else
                out = encodeUtf8(out, unit);
        }
        m_pos = static_cast<std::size_t>(reinterpret_cast<const char*>(in) - m_buffer.data());
        m_lineSize = static_cast<std::size_t>(out - m_line.get());
        if (lineEnded) {
            if (highSurrogate != 0) {
                putReplacement(m_line.get() + m_lineSize);
                m_lineSize += 3;
            }
            return;
        }
    }
}

} // namespace quendril
