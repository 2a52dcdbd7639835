// The vocabulary line stream: encodings, line endings, malformed input and files that do not open.
#include "platform/text.h"
#include "platform/textinputstream.h"
#include "support/tempfolder.h"
#include "support/utf16.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quendril {
namespace {

using test::TempFolder;
using Encoding = TextInputStream::Encoding;
using Lines = std::vector<std::string>;

// UTF-8 bytes of U+FFFD, which the stream puts in place of what it cannot decode.
const std::string kReplacement = "\xEF\xBF\xBD";

// UTF-16 bytes of a text given as code units (so that tests can write lone surrogates).
std::string utf16(std::u16string_view units, Encoding order) {
    // Every encoding but Utf16LE, Utf8 included, gives big-endian bytes here.
    return test::utf16Bytes(units, order == Encoding::Utf16LE ? test::ByteOrder::LittleEndian
                                                              : test::ByteOrder::BigEndian);
}

const std::string kLeMark(test::kLittleEndianMark);
const std::string kBeMark(test::kBigEndianMark);
const std::string kUtf8Mark = "\xEF\xBB\xBF";

Lines readAll(TextInputStream& stream) {
    Lines lines;
    // Reads until Eof: a file ending in a line end yields no extra empty line, as
    // NoFinalLineEnding and Utf8WithoutMark show.
    while (!stream.Eof())
        lines.push_back(stream.ReadLine());
    return lines;
}

struct StreamCase {
    const char* name;
    std::string bytes;
    Encoding encoding;
    Lines lines;

    friend std::ostream& operator<<(std::ostream& os, const StreamCase& c) { return os << c.name; }
};

class StreamDecodingTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamDecodingTest, ReadsTheExpectedLines) {
    const StreamCase& c = GetParam();
    TempFolder folder;
    TextInputStream stream(folder.write("words.txt", c.bytes));
    ASSERT_TRUE(stream.isOpen()) << stream.error();
    EXPECT_EQ(stream.encoding(), c.encoding);
    EXPECT_EQ(readAll(stream), c.lines);
    // At the end, further reads keep giving empty text and set no error.
    EXPECT_EQ(stream.ReadLine(), "") << "past the end";
    EXPECT_TRUE(stream.error().empty());
}

std::vector<StreamCase> streamCases() {
    const auto le = Encoding::Utf16LE;
    const auto be = Encoding::Utf16BE;
    // Without a mark the byte order is found from the content, and other bytes read as UTF-8. Line
    // ends are CR LF, LF or CR alone, so "\n\r" is two ends with an empty line between. A stray
    // final byte, a lone surrogate and each byte of a bad UTF-8 sequence, whether overlong, an
    // encoded surrogate or cut off, each become one U+FFFD; NUL bytes are kept.
    return {
        {"Utf16LeMarkCrLf",
         kLeMark + utf16(u"kalon\tsee(s)\r\npira\r\n", le),
         le,
         {"kalon\tsee(s)", "pira"}},
        {"Utf16BeMarkLf", kBeMark + utf16(u"kalon\nšela\n", be), be, {"kalon", "šela"}},
        {"Utf16LeWithoutMark",
         utf16(u"pira\tthe tower\r\nlúma\r\n", le),
         le,
         {"pira\tthe tower", "lúma"}},
        {"Utf16BeWithoutMark",
         utf16(u"pira\tthe tower\rlúma", be),
         be,
         {"pira\tthe tower", "lúma"}},
        {"Utf8WithMark", kUtf8Mark + "ŝalon\r\nx", Encoding::Utf8, {"ŝalon", "x"}},
        {"Utf8WithoutMark", "ŝalon\nlúma\n", Encoding::Utf8, {"ŝalon", "lúma"}},
        {"Utf8StartingWithABlankLine", "\r\nŝalon", Encoding::Utf8, {"", "ŝalon"}},
        {"MixedLineEndings",
         kLeMark + utf16(u"a\r\nb\nc\rd\n\re", le),
         le,
         {"a", "b", "c", "d", "", "e"}},
        {"BlankLinesAreLines", kLeMark + utf16(u"\r\n\r\na\r\n", le), le, {"", "", "a"}},
        {"NoFinalLineEnding", kLeMark + utf16(u"a\r\nb", le), le, {"a", "b"}},
        {"EmptyFile", "", Encoding::Utf8, {}},
        {"MarkAlone", kLeMark, le, {}},
        {"SurrogatePair", kLeMark + utf16(u"\U0001D11E clef", le), le, {"𝄞 clef"}},
        {"OddFinalByte", kLeMark + utf16(u"ab", le) + "c", le, {"ab" + kReplacement}},
        {"LoneHighSurrogate",
         kLeMark + utf16(u"a\xD834x\r\n\xD834", le),
         le,
         {"a" + kReplacement + "x", kReplacement}},
        {"LoneLowSurrogate", kBeMark + utf16(u"a\xDD1E", be), be, {"a" + kReplacement}},
        {"NulCharacters",
         kLeMark + utf16(std::u16string_view(u"a\0b", 3), le),
         le,
         {std::string("a\0b", 3)}},
        {"InvalidUtf8",
         "a\xFF"
         "b\n\xC0\xAF\n\xED\xA0\x80\n\xE2\x82",
         Encoding::Utf8,
         {"a" + kReplacement + "b", kReplacement + kReplacement,
          kReplacement + kReplacement + kReplacement, kReplacement + kReplacement}},
        {"Utf8WithScatteredNuls",
         std::string("kalon\0\tsee\nok\n", 14),
         Encoding::Utf8,
         {std::string("kalon\0\tsee", 10), "ok"}},
    };
}

// Small chunks put a boundary between every pair of bytes somewhere: what is read must not change.
TEST_P(StreamDecodingTest, ReadsTheSameInChunksOfAnySize) {
    // Chunk sizes 4 to 11, odd and even, put a boundary inside a UTF-16 unit, a surrogate pair, a
    // UTF-8 sequence or a CR LF pair somewhere in these files.
    const StreamCase& c = GetParam();
    TempFolder folder;
    const auto file = folder.write("words.txt", c.bytes);
    for (std::size_t chunk = 4; chunk <= 11; ++chunk) {
        TextInputStream stream(file, chunk);
        EXPECT_EQ(stream.encoding(), c.encoding) << "chunks of " << chunk;
        EXPECT_EQ(readAll(stream), c.lines) << "chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(Stream, StreamDecodingTest, testing::ValuesIn(streamCases()),
                         [](const auto& row) { return std::string(row.param.name); });

// The stream reads in chunks of 64 KiB. Lines of every length around that size put a CR LF pair,
// a surrogate pair or a multi-byte UTF-8 sequence across the boundary between two chunks.
TEST(Stream, LinesCrossingChunkBoundariesStayWhole) {
    constexpr std::size_t kChunk = 64 * 1024;
    for (const Encoding encoding : {Encoding::Utf16LE, Encoding::Utf16BE, Encoding::Utf8}) {
        const std::size_t unitSize = encoding == Encoding::Utf8 ? 1 : 2;
        // Lengths from 6 units below a chunk to 2 above move the boundary across the tail. In
        // UTF-16 the mark takes unit 0 of 32768 per chunk: a head of 32763 leaves CR as the
        // chunk's last unit and LF opening the next, and 32766 splits the surrogate pair.
        for (std::size_t length = kChunk / unitSize - 6; length <= kChunk / unitSize + 2;
             ++length) {
            const std::u16string head(length, u'a');
            const std::u16string tail = u"\U0001D11Eé\r\nnext";
            std::string bytes;
            if (encoding == Encoding::Utf8)
                bytes = std::string(length, 'a') + "𝄞é\r\nnext";
            else
                bytes = (encoding == Encoding::Utf16LE ? kLeMark : kBeMark) +
                        utf16(head + tail, encoding);
            TempFolder folder;
            TextInputStream stream(folder.write("long.txt", bytes));
            // The UTF-16 and UTF-8 files hold the same text, so one expectation serves all three
            // encodings.
            const Lines expected{std::string(length, 'a') + "𝄞é", "next"};
            EXPECT_EQ(readAll(stream), expected) << "line length " << length;
        }
    }
}

// Long lines of every kind of unit, in both byte orders, read in the stream's own chunks (where it
// decodes many units at a time) and compared with a decoding one unit at a time.
TEST(Stream, ReadsLongMixedLinesAsOneUnitAtATimeWould) {
    // Sixteen units: one-byte ASCII, two- and three-byte UTF-8 characters, U+FFFD itself, a high
    // and a low surrogate, CR and LF.
    const char16_t choices[] = {
        u'a',      u' ',      u'\t',     u'\x7F',   u'\x80',   u'\u00E7',        u'\u0416',
        u'\u0451', u'\u07FF', u'\u0800', u'\u20AC', u'\uFFFD', char16_t{0xD834}, char16_t{0xDD1E},
        u'\r',     u'\n'};
    // A fixed seed gives the same units each run, so a failure repeats.
    std::mt19937 random(7);
    for (const Encoding encoding : {Encoding::Utf16LE, Encoding::Utf16BE}) {
        std::u16string units;
        for (int i = 0; i < 300'000; ++i) {
            // Mostly letters, so that runs of them are long.
            const std::size_t pick = random() % 64;
            // A pick of 0 to 15 indexes the table; from 16 up, pick % 8 lands in the first eight,
            // making each of those 7/64 likely and each other unit 1/64.
            units += choices[pick < std::size(choices) ? pick : pick % 8];
        }
        // One unit at a time: a surrogate pair is one character, a lone surrogate U+FFFD.
        Lines expected(1);
        char bytes[4];
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i];
            if (unit == u'\r' || unit == u'\n') {
                // CR then LF is one line end; either alone is also one.
                if (unit == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n')
                    ++i;
                expected.emplace_back();
            } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() &&
                       units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                // For 0xD834 then 0xDD1E: 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E.
                const char32_t c =
                    0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
                // encodeUtf8 fills the four-byte buffer and returns how many bytes it wrote.
                expected.back().append(bytes, encodeUtf8(bytes, c));
                ++i;
            } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                // A high surrogate not followed by a low one, or a low one alone, becomes one
                // U+FFFD.
                expected.back() += kReplacement;
            } else {
                expected.back().append(bytes, encodeUtf8(bytes, unit));
            }
        }
        if (expected.back().empty())
            expected.pop_back(); // a last line end ends the last line
        TempFolder folder;
        TextInputStream stream(
            folder.write("mixed.txt", (encoding == Encoding::Utf16LE ? kLeMark : kBeMark) +
                                          utf16(units, encoding)));
        const Lines lines = readAll(stream);
        // Sizes first, then line by line with ASSERT, so a mismatch stops at the first differing
        // line.
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t line = 0; line < lines.size(); ++line)
            ASSERT_EQ(lines[line], expected[line]) << "line " << line + 1;
    }
}

TEST(Stream, ReportsWhyAFileDoesNotOpen) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "nouns.txt");
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.txt").c_str(), 0600), 0);

    const struct {
        const char* name;
        // A missing path gives the system's text; a folder and a named pipe give the stream's own
        // wording.
        const char* reason;
    } cases[] = {{"missing.txt", "No such file or directory"},
                 {"nouns.txt", "It is a folder, not a file"},
                 {"pipe.txt", "It is not a regular file"}};
    for (const auto& c : cases) {
        TextInputStream stream(folder.path() / c.name);
        EXPECT_FALSE(stream.isOpen()) << c.name;
        EXPECT_EQ(stream.error(), c.reason) << c.name;
        // A stream that did not open is at its end at once, so a read loop on it ends without
        // reading.
        EXPECT_TRUE(stream.Eof()) << c.name;
        EXPECT_EQ(stream.ReadLine(), "") << c.name;
    }
}

TEST(Stream, ReportsAFileWithoutReadPermission) {
    // Root reads a file whatever its permission bits, so the refusal cannot happen there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const auto file = folder.write("locked.txt", "x");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    TextInputStream stream(file);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.error(), "Permission denied");
}

TEST(Stream, CloseEndsTheStream) {
    TempFolder folder;
    TextInputStream stream(folder.write("words.txt", "a\nb\n"));
    EXPECT_EQ(stream.ReadLine(), "a");
    // After Close the stream is at its end and reads give empty text, though line "b" was never
    // read.
    stream.Close();
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.ReadLine(), "");
}

} // namespace
} // namespace quendril
