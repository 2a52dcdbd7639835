// The editor's document: a file made again from its lines keeps every byte of the lines not
// edited, edited lines take the file's encoding and line ends, and its check is the load's.
#include "core/vocabularydocument.h"
#include "platform/text.h"
#include "support/tempfolder.h"
#include "support/utf16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quendril {
namespace {

using namespace std::string_literals;

using test::ByteOrder;
using test::TempFolder;
using test::utf16Bytes;

enum class Coding { Utf8, Utf16LE, Utf16BE };

// Each UTF-16 unit is encoded on its own and appended with the byte count encodeUtf8 returns; the
// texts given to it here hold no surrogate pairs.
std::string utf8Of(std::u16string_view units) {
    std::string out;
    for (const char16_t unit : units) {
        char bytes[4];
        out.append(bytes, encodeUtf8(bytes, unit));
    }
    return out;
}

// The text in the coding, without a mark.
std::string inCoding(std::u16string_view units, Coding coding) {
    // Gives only the text's bytes; the mark is added separately by RoundTrip::file, so lines and
    // line ends can be encoded with this too.
    switch (coding) {
    case Coding::Utf8:
        return utf8Of(units);
    case Coding::Utf16LE:
        return utf16Bytes(units, ByteOrder::LittleEndian);
    case Coding::Utf16BE:
        return utf16Bytes(units, ByteOrder::BigEndian);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

// A file as lines of bytes, each with its line end, after an optional mark.
struct RoundTrip {
    const char* name;
    std::string mark;
    std::vector<std::string> lines; // the bytes of each line, without its end
    std::vector<std::string> ends;  // the bytes of each line's end
    std::size_t editRow;
    std::string editedText;  // UTF-8, as the editor hands it over
    std::string editedBytes; // the line's bytes as they must be written

    // Joins mark, then each line followed by its own end; with replaced set, the bytes at editRow
    // are swapped for it. For example mark "", lines {"a","b"}, ends {"\n",""} give "a\nb". An
    // editRow of SIZE_MAX matches no row, so nothing is swapped.
    [[nodiscard]] std::string file(std::optional<std::string> replaced = std::nullopt) const {
        std::string bytes = mark;
        for (std::size_t i = 0; i < lines.size(); ++i)
            bytes += (i == editRow && replaced ? *replaced : lines[i]) + ends[i];
        return bytes;
    }
};

// Names each instantiated case by its name field, so the name must be a valid test name.
struct ByName {
    std::string operator()(const testing::TestParamInfo<RoundTrip>& info) const {
        return info.param.name;
    }
};

// Builds five lines (a comment, a noun, a Cyrillic line, a blanks-only line, the noun again), each
// followed by the end, all in the given coding. Row 2, the Cyrillic line, is the one edited.
RoundTrip roundTrip(const char* name, Coding coding, bool mark, std::u16string_view end,
                    bool finalEnd) {
    const std::u16string pira = u"pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower";
    const std::u16string tower = u"\u0431\u0430\u0448\u043d\u044f\t2\tnear"; // Cyrillic
    RoundTrip trip{name, {}, {}, {}, 2, {}, {}};
    if (mark) {
        trip.mark = coding == Coding::Utf8      ? "\xEF\xBB\xBF"
                    : coding == Coding::Utf16LE ? std::string(test::kLittleEndianMark)
                                                : std::string(test::kBigEndianMark);
    }
    for (const std::u16string& line :
         {std::u16string(u"' my nouns  "), pira, tower, std::u16string(u"  "), pira}) {
        trip.lines.push_back(inCoding(line, coding));
        trip.ends.push_back(inCoding(end, coding));
    }
    // Without a final end the last line's end is empty, so the file stops right after its last
    // line.
    if (!finalEnd)
        trip.ends.back().clear();
    const std::u16string edited = u"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\t\u00e9";
    trip.editedText = utf8Of(edited);
    // The edited text's bytes as the document must write them, in the file's coding and without a
    // mark.
    trip.editedBytes = inCoding(edited, coding);
    return trip;
}

std::vector<RoundTrip> roundTrips() {
    std::vector<RoundTrip> trips = {
        roundTrip("Utf8_LF", Coding::Utf8, false, u"\n", true),
        roundTrip("Utf8Mark_CRLF", Coding::Utf8, true, u"\r\n", true),
        roundTrip("Utf8_CR_NoFinalEnd", Coding::Utf8, false, u"\r", false),
        roundTrip("Utf16LE_NoMark_LF", Coding::Utf16LE, false, u"\n", true),
        roundTrip("Utf16LEMark_CRLF", Coding::Utf16LE, true, u"\r\n", true),
        roundTrip("Utf16BE_NoMark_CR", Coding::Utf16BE, false, u"\r", true),
        roundTrip("Utf16BEMark_LF_NoFinalEnd", Coding::Utf16BE, true, u"\n", false),
    };
    // Bytes that are no UTF-8 and a NUL, in lines that stay as they are; trailing blanks; line
    // ends that differ from line to line.
    RoundTrip bad = roundTrip("Utf8_InvalidBytes_Nul_MixedEnds", Coding::Utf8, false, u"\n", true);
    // Every row but editRow 2 is overwritten here, so the edited line stays valid while the others
    // must survive unchanged.
    bad.lines[0] = "pira\tpi\xFF\xFEras\tpiran\tpiram\tpirad\tpirae\tthe tower  ";
    // The s suffix keeps the embedded NUL; a plain literal would stop the string at it.
    bad.lines[1] = "do\0ma\tdomas\tdoman\tdomam\tdomad\tdomae\tthe house"s;
    // Row 1 now ends in CR LF while the others end in LF.
    bad.ends[1] = "\r\n";
    bad.lines[3] = "\xC3";
    trips.push_back(bad);
    // A lone surrogate and an odd final byte in UTF-16.
    RoundTrip wide =
        roundTrip("Utf16LE_LoneSurrogate_OddByte", Coding::Utf16LE, true, u"\r\n", false);
    // Row 1 carries a lone surrogate unit, written straight as UTF-16 bytes.
    wide.lines[1] = utf16Bytes(u"x\xD800y\tz\t1\ta", ByteOrder::LittleEndian);
    // Since this trip has no final end, the appended byte is the last in the file and leaves it
    // with an odd byte count.
    wide.lines[4] += "A";
    trips.push_back(wide);
    return trips;
}

class DocumentRoundTrip : public testing::TestWithParam<RoundTrip> {
protected:
    // Writes the case's file and reads it as a verbs file. EXPECT is used because ASSERT cannot
    // return a value; if reading failed, std::get throws and the test fails there.
    VocabularyDocument read() {
        const std::filesystem::path file = m_folder.write("verbs.txt", GetParam().file());
        auto read = VocabularyDocument::read(file, VocabularyDocument::Kind::Verbs);
        EXPECT_TRUE(std::holds_alternative<VocabularyDocument>(read));
        return std::get<VocabularyDocument>(std::move(read));
    }

    TempFolder m_folder;
};

TEST_P(DocumentRoundTrip, KeepsEveryByteThatWasNotEdited) {
    const RoundTrip& trip = GetParam();
    VocabularyDocument document = read();
    // One row per line: a final line end adds no empty row, and a missing one loses no row.
    ASSERT_EQ(document.rowCount(), trip.lines.size());
    EXPECT_TRUE(document.unedited());
    EXPECT_EQ(document.bytes(), trip.file()) << "no edit gives the bytes read";

    const VocabularyDocument::LineId read = document.lineAt(trip.editRow);
    // Makes a line from the UTF-8 text, taking the read line as the base for its line end.
    const VocabularyDocument::LineId edited = document.lineFor(trip.editedText, read);
    const VocabularyDocument::LineId editedLine[] = {edited};
    // Replaces one row at editRow with the new line; the other rows keep their ids and so their
    // bytes.
    document.replaceRows(trip.editRow, 1, editedLine);
    EXPECT_FALSE(document.unedited());
    EXPECT_EQ(document.bytes(), trip.file(trip.editedBytes)) << "one line's bytes change";

    // Typed back as it was read: the line as read again, byte for byte.
    const VocabularyDocument::LineId typedBack =
        document.lineFor(std::string(document.textOf(read)), edited);
    EXPECT_EQ(typedBack, read);
    const VocabularyDocument::LineId readLine[] = {read};
    document.replaceRows(trip.editRow, 1, readLine);
    EXPECT_TRUE(document.unedited());
    EXPECT_EQ(document.bytes(), trip.file());
}

TEST_P(DocumentRoundTrip, ALineEditedKeepsItsLineEndAndANewOneTakesTheOneAbove) {
    const RoundTrip& trip = GetParam();
    VocabularyDocument document = read();
    const std::string added = "pelu\t5\tin front of";
    const VocabularyDocument::LineId line =
        document.lineFor(added, VocabularyDocument::kNoLine, /*above=*/0);
    const VocabularyDocument::LineId lines[] = {line};
    // A count of 0 inserts before row 1 and removes nothing.
    document.replaceRows(1, 0, lines); // below the first line

    RoundTrip expected = trip;
    // SIZE_MAX matches no row, so file() swaps nothing.
    expected.editRow = SIZE_MAX;
    // An empty placeholder row takes the first line's end; the new text is inserted at its place
    // below.
    expected.lines.insert(expected.lines.begin() + 1, std::string());
    expected.ends.insert(expected.ends.begin() + 1, trip.ends[0]);
    std::string file = expected.file();
    // The new line's text in the file's coding: re-encode through the same helper the table
    // uses, from the ASCII text.
    const std::u16string units(added.begin(), added.end());
    const Coding coding = document.encoding() == VocabularyDocument::Encoding::Utf8 ? Coding::Utf8
                          : document.encoding() == VocabularyDocument::Encoding::Utf16LE
                              ? Coding::Utf16LE
                              : Coding::Utf16BE;
    // The new line starts after the mark, the first line and that line's end.
    file.insert(trip.mark.size() + trip.lines[0].size() + trip.ends[0].size(),
                inCoding(units, coding));
    EXPECT_EQ(document.bytes(), file);
}

INSTANTIATE_TEST_SUITE_P(Files, DocumentRoundTrip, testing::ValuesIn(roundTrips()), ByName());

TEST(VocabularyDocument, ARowAddedAfterALastLineWithoutEndGivesThatLineTheFilesEnd) {
    TempFolder folder;
    // The last line, b, has no end.
    const auto file = folder.write("nouns.txt", "a\r\nb");
    auto document = std::get<VocabularyDocument>(
        VocabularyDocument::read(file, VocabularyDocument::Kind::Nouns));
    const VocabularyDocument::LineId line[] = {
        document.lineFor("c", VocabularyDocument::kNoLine, /*above=*/1)};
    document.replaceRows(2, 0, line);
    EXPECT_EQ(document.bytes(), "a\r\nb\r\nc\r\n");
    // Deleting the new line again leaves the file as read.
    document.replaceRows(2, 1, {});
    EXPECT_EQ(document.bytes(), "a\r\nb");
}

TEST(VocabularyDocument, ANewFileIsUtf8WithLineFeeds) {
    TempFolder folder;
    // Constructed for a path that was not read: no rows, no bytes, and counted as unedited.
    VocabularyDocument document(folder.path() / "nouns.txt", VocabularyDocument::Kind::Nouns);
    EXPECT_TRUE(document.unedited());
    EXPECT_EQ(document.bytes(), "");
    const VocabularyDocument::LineId lines[] = {
        document.lineFor("\xC3\xA9", VocabularyDocument::kNoLine),
        document.lineFor("b", VocabularyDocument::kNoLine, 0)};
    document.replaceRows(0, 0, lines);
    EXPECT_EQ(document.bytes(), "\xC3\xA9\nb\n");
}

TEST(VocabularyDocument, NamesTheEditedRowsThatHoldTheReplacementCharacter) {
    TempFolder folder;
    // The 0xFF byte is no UTF-8, so row 0 is read repaired.
    const auto file = folder.write("nouns.txt", "a\xFF\nb\n");
    auto document = std::get<VocabularyDocument>(
        VocabularyDocument::read(file, VocabularyDocument::Kind::Nouns));
    EXPECT_TRUE(document.repaired(0));
    // An unedited repaired row is written with its bytes as read, so it is not counted.
    EXPECT_TRUE(document.editedRowsWithReplacement().empty()) << "read so, and written so";
    const VocabularyDocument::LineId edited[] = {
        document.lineFor(std::string(document.text(0)) + "x", document.lineAt(0))};
    document.replaceRows(0, 1, edited);
    EXPECT_FALSE(document.repaired(0));
    EXPECT_EQ(document.editedRowsWithReplacement(), std::vector<std::size_t>{0});
    // The edited row is written from its text, so the bad byte becomes the replacement character's
    // bytes.
    EXPECT_EQ(document.bytes(), "a\xEF\xBF\xBDx\nb\n");
}

TEST(VocabularyDocument, LaysOutEachRowByItsFields) {
    TempFolder folder;
    // Rows: a comment, an empty line, a blanks-only line, nine fields, three fields, and one field
    // made of blank-separated words.
    const auto file = folder.write(
        "verbs.txt", "' comment\n\n   \nkalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee\n"
                     "pelu\t5\tin front of\nkalon kalo kalas\n");
    const auto document = std::get<VocabularyDocument>(
        VocabularyDocument::read(file, VocabularyDocument::Kind::Verbs));
    const RowKind expected[] = {RowKind::Comment, RowKind::Blank,       RowKind::Blank,
                                RowKind::Verb,    RowKind::Preposition, RowKind::Raw};
    ASSERT_EQ(document.rowCount(), std::size(expected));
    for (std::size_t row = 0; row < document.rowCount(); ++row)
        EXPECT_EQ(document.rowKind(row), expected[row]) << "row " << row;
}

TEST(VocabularyDocument, SaysWhenBlanksStandWhereTabsBelong) {
    TempFolder folder;
    // The first line has seven blank-separated words, as many as a noun line's fields; the second
    // has two.
    const auto file = folder.write("nouns.txt", "pira piras piran piram pirad pirae the tower\n"
                                                "pira piras\n");
    const auto document = std::get<VocabularyDocument>(
        VocabularyDocument::read(file, VocabularyDocument::Kind::Nouns));
    ASSERT_EQ(document.findings().size(), 2u);
    const auto messages = [&](std::size_t at) {
        std::string said;
        // word calls back once per message of a finding; the lambda joins them one per line.
        document.word(document.findings()[at],
                      [&](VocabularyCheck::Severity, std::string_view message) {
                          said.append(message).append("\n");
                      });
        return said;
    };
    EXPECT_NE(messages(0).find("blanks where tabs may belong"), std::string::npos) << messages(0);
    // The two-word line has a finding, but not this one.
    EXPECT_EQ(messages(1).find("blanks where tabs may belong"), std::string::npos) << messages(1);
}

TEST(VocabularyDocument, NoticesAFileChangedSinceItWasRead) {
    TempFolder folder;
    const auto file = folder.write("nouns.txt", "a\tb\n");
    const auto document = std::get<VocabularyDocument>(
        VocabularyDocument::read(file, VocabularyDocument::Kind::Nouns));
    // A fingerprint taken at read matches the file while it is unchanged.
    EXPECT_TRUE(fileStillHolds(file, document.fingerprint()));
    // Same size and the same modification time: only the bytes tell.
    const auto modified = std::filesystem::last_write_time(file);
    folder.write("nouns.txt", "a\tc\n");
    // Restores the old modification time, and the size is the same, so only the bytes differ.
    std::filesystem::last_write_time(file, modified);
    EXPECT_FALSE(fileStillHolds(file, document.fingerprint()));
    std::filesystem::remove(file);
    // A removed file no longer holds what was read.
    EXPECT_FALSE(fileStillHolds(file, document.fingerprint()));

    // A file that was not there when the editor opened has changed once someone else makes it.
    const VocabularyDocument fresh(folder.path() / "verbs.txt", VocabularyDocument::Kind::Verbs);
    // Made without reading a file that is not there, the fingerprint holds while the file is still
    // absent.
    EXPECT_TRUE(fileStillHolds(folder.path() / "verbs.txt", fresh.fingerprint()));
}

// The editor's check says what `quendril --check` says, line for line.
class DocumentCheck : public testing::TestWithParam<const char*> {};

TEST_P(DocumentCheck, AgreesWithTheCheckCommand) {
    // QUENDRIL_FIXTURES is the folder holding the named fixture folders.
    const std::filesystem::path folder = std::filesystem::path(QUENDRIL_FIXTURES) / GetParam();
    std::string printed;
    {
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        (void)printVocabularyCheck(folder, out);
        // Writing left the position at the end, so it must go back before reading.
        std::rewind(out);
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
            printed.append(buffer, got);
        std::fclose(out);
    }
    std::string said;
    for (const auto kind : {VocabularyDocument::Kind::Nouns, VocabularyDocument::Kind::Verbs}) {
        const std::filesystem::path file =
            folder / (kind == VocabularyDocument::Kind::Nouns ? kNounsFileName : kVerbsFileName);
        auto read = VocabularyDocument::read(file.string(), kind);
        // A file that cannot be loaded gives no rows to check; the filter below drops what the
        // command prints for it.
        if (!std::holds_alternative<VocabularyDocument>(read))
            continue;
        const auto& document = std::get<VocabularyDocument>(read);
        for (const auto& line : document.findings()) {
            document.word(line, [&](VocabularyCheck::Severity severity, std::string_view message) {
                // Formats each message as the command does, with the file, the finding's line and
                // severity.
                VocabularyProblem::appendFormatted(said, file.string(), line.line, severity,
                                                   message);
            });
        }
    }
    // --check also says when a whole file is missing or lacks its words; those are not lines.
    std::istringstream lines(printed);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // Keeps only lines where ": error:" does not follow the ".txt" name directly, dropping the
        // ones about whole files.
        if (line.find(".txt: error:") == std::string::npos)
            kept += line + "\n";
    }
    EXPECT_EQ(said, kept);
    // Every fixture but vocab-basic must give at least one finding, so two empty outputs cannot
    // agree by chance.
    EXPECT_FALSE(said.empty() && GetParam() != std::string_view("vocab-basic"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentCheck,
                         testing::Values("check-blank-fields", "check-invalid-bytes",
                                         "check-missing-verbs", "check-mistakes",
                                         "check-warnings-only", "vocab-basic"));

} // namespace
} // namespace quendril
