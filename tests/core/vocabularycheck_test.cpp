// Checking a vocabulary: what `quendril --check` prints and returns for folders with mistakes,
// the check inside the drill's load, and files too large to read.
#include "core/drill.h"
#include "platform/folder.h"
#include "platform/textinputstream.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

namespace quendril {
namespace {

using test::MemoryView;
using test::ScriptedRandom;
using test::TempFolder;

// Root of the fixture folders with checked vocabularies.
const std::filesystem::path kFixtures = QUENDRIL_FIXTURES;

// What printVocabularyCheck prints and returns, with the folder's path written as FOLDER.
std::pair<std::string, int> runCheck(const std::filesystem::path& folder) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // open_memstream gives a FILE* that writes into a growing buffer. buffer and size hold the
    // whole text only after fclose, and the buffer must then be freed with free.
    std::FILE* out = open_memstream(&buffer, &size);
    const int status = printVocabularyCheck(folder, out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    // Every occurrence of the folder's path is replaced, so the expected texts below do not depend
    // on where the fixtures or temporary folders lie.
    const std::string prefix = folder.string();
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;)
        text.replace(at, prefix.size(), "FOLDER");
    return {text, status};
}

struct CheckCase {
    const char* fixture;
    // The exit code expected of printVocabularyCheck: 0 for no problems or warnings only, 1 when
    // any line is in error, and 2 in the case where a file cannot be opened.
    int status;
    // The whole printed text, each problem on its own line as path, line number, error or warning,
    // and text.
    std::string output;

    friend std::ostream& operator<<(std::ostream& os, const CheckCase& c) {
        return os << c.fixture;
    }
};

class CheckCommandTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCommandTest, PrintsEachProblemAsEditorsLinkItAndExitsWithItsStatus) {
    // Each fixture is checked in place; nothing is copied.
    const auto [output, status] = runCheck(kFixtures / GetParam().fixture);
    EXPECT_EQ(output, GetParam().output);
    EXPECT_EQ(status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Check, CheckCommandTest,
    testing::Values(
        CheckCase{"vocab-prepositions-only", 0, ""},
        CheckCase{
            "check-mistakes", 1,
            "FOLDER/nouns.txt:4: error: a noun line needs 7 fields (the six case forms and the "
            "English noun), this one has 6\n"
            "FOLDER/nouns.txt:5: error: a noun line needs 7 fields (the six case forms and the "
            "English noun), this one has 8\n"
            "FOLDER/nouns.txt:6: error: the Dative and English fields (fields 3 and 7) are empty\n"
            "FOLDER/verbs.txt:2: error: the Case field (field 8) is \"00\"; it must be one digit "
            "from 0 to 6\n"
            "FOLDER/verbs.txt:3: error: the Case field (field 8) is \"0 \"; it must be one digit "
            "from 0 to 6\n"
            "FOLDER/verbs.txt:3: warning: the Case field (field 8) starts or ends with a blank, so "
            "what is asked or expected holds two blanks in a row\n"
            "FOLDER/verbs.txt:4: error: the Case field (field 2) is \"A\"; it must be one digit "
            "from 1 to 6\n"
            "FOLDER/verbs.txt:5: error: the Case field (field 2) is \"0\"; it must be one digit "
            "from 1 to 6\n"
            "FOLDER/verbs.txt:6: error: the Case field (field 8) is \"7\"; it must be one digit "
            "from 0 to 6\n"
            "FOLDER/verbs.txt:7: error: a line of verbs.txt needs 9 fields (a verb) or 3 (a "
            "preposition), this one has 2\n"
            "FOLDER/verbs.txt:8: error: a line of verbs.txt needs 9 fields (a verb) or 3 (a "
            "preposition), this one has 8\n"
            "FOLDER/verbs.txt:8: warning: it has blanks where tabs may belong: fields are "
            "separated by tabs\n"
            "FOLDER/verbs.txt:9: error: the English field (field 9) is empty\n"},
        // A field of blanks asks for nothing: an error, worded as an empty field is.
        CheckCase{"check-blank-fields", 1,
                  "FOLDER/nouns.txt:1: error: the Accusative field (field 4) is empty\n"
                  "FOLDER/nouns.txt:2: error: the Genitive, Dative, Accusative and Ablative fields "
                  "(fields 2, 3, 4 and 5) are empty\n"
                  "FOLDER/nouns.txt:3: error: the Dative field (field 3) is empty\n"
                  "FOLDER/nouns.txt:3: warning: the Locative field (field 6) starts or ends with a "
                  "blank, so what is asked or expected holds two blanks in a row\n"
                  "FOLDER/verbs.txt:1: error: the \"we\" field (field 5) is empty\n"},
        CheckCase{
            "check-warnings-only", 0,
            "FOLDER/nouns.txt:2: warning: the Nominative field (field 1) starts or ends with a "
            "blank, so what is asked or expected holds two blanks in a row\n"
            "FOLDER/nouns.txt:3: warning: repeats line 1 exactly\n"
            "FOLDER/verbs.txt:3: warning: the English field (field 3) starts or ends with a "
            "blank, so what is asked or expected holds two blanks in a row\n"},
        CheckCase{"check-invalid-bytes", 1,
                  "FOLDER/nouns.txt:2: error: some bytes are not valid UTF-16 (little-endian); "
                  "they read as \xEF\xBF\xBD\n"},
        // Blank and comment lines count; the first line of the file is 1, a mark or not.
        CheckCase{"vocab-basic", 1,
                  "FOLDER/nouns.txt:7: warning: repeats line 3 exactly\n"
                  "FOLDER/verbs.txt:6: error: a line of verbs.txt needs 9 fields (a verb) or 3 (a "
                  "preposition), this one has 2\n"
                  "FOLDER/verbs.txt:7: error: a line of verbs.txt needs 9 fields (a verb) or 3 (a "
                  "preposition), this one has 4\n"
                  "FOLDER/verbs.txt:9: warning: repeats line 2 exactly\n"
                  "FOLDER/verbs.txt:10: error: the Preposition field (field 1) is empty\n"},
        // The file that cannot be read comes last, after the other file's problems.
        CheckCase{"check-missing-verbs", 2,
                  "FOLDER/nouns.txt:2: error: a noun line needs 7 fields (the six case forms and "
                  "the English noun), this one has 6\n"
                  "FOLDER/verbs.txt: error: No such file or directory\n"},
        CheckCase{"vocab-comments-only", 1, "FOLDER/nouns.txt: error: It holds no nouns\n"}),
    [](const auto& row) {
        // Test names are the fixture names with the hyphens removed, since googletest accepts only
        // letters, digits and underscores there.
        std::string name = row.param.fixture;
        std::erase(name, '-');
        return name;
    });

TEST(Check, TheShippedSampleHasNoProblems) {
    // The folder the application ships its vocabulary in must print nothing and return 0.
    EXPECT_EQ(runCheck(applicationFolder()), std::make_pair(std::string(), 0));
}

TEST(Check, RepeatsAreFoundHoweverManyAndNamedByTheirFirstLine) {
    TempFolder folder;
    std::string nouns;
    for (int i = 0; i < 3000; ++i)
        nouns += "n" + std::to_string(i % 1000) + "\tb\tc\td\te\tf\tthe " + std::to_string(i) +
                 "\n"; // all different: the English field differs
    nouns += "same\tb\tc\td\te\tf\tg\nsame\tb\tc\td\te\tf\tg\nsame\tb\tc\td\te\tf\tg\n";
    folder.write("nouns.txt", nouns);
    folder.write("verbs.txt", "pelu\t5\tin front of\n");
    const auto [output, status] = runCheck(folder.path());
    EXPECT_EQ(output, "FOLDER/nouns.txt:3002: warning: repeats line 3001 exactly\n"
                      "FOLDER/nouns.txt:3003: warning: repeats line 3001 exactly\n");
    // Repeats are warnings, so the status stays 0.
    EXPECT_EQ(status, 0);
}

// Lines that differ in a single byte, wherever it stands, are never taken for repeats: neither
// those listed in full nor those only counted, past the first VocabularyReport::kMaxListed.
TEST(Check, LinesThatDifferInOneByteAreNoRepeats) {
    TempFolder folder;
    std::string nouns;
    for (std::size_t i = 0; i < VocabularyReport::kMaxListed; ++i)
        nouns += "n" + std::to_string(i) + "\tb\tc\td\te\tthe thing\n"; // six fields: listed
    std::size_t variants = 0;
    for (std::size_t length = 14; length <= 90; ++length) {
        // The six short fields and their tabs take 12 bytes, so with length - 12 x's the line is
        // exactly length bytes long. For example, length 14 gives a last field of "xx".
        const std::string base =
            "a\tb\tc\td\te\tf\t" + std::string(length - 12, 'x'); // seven fields
        nouns += base + "\n";
        // Every byte of the last field is changed in turn, one variant each. Lengths 14 to 90 give
        // 2 + 3 + ... + 78 = 3080 variants.
        for (std::size_t at = 12; at < length; ++at) {
            std::string variant = base;
            variant[at] = 'y';
            nouns += variant + "\n";
            ++variants;
        }
    }
    ASSERT_GT(variants, 2000u);
    folder.write("nouns.txt", nouns);
    folder.write("verbs.txt", "pelu\t5\tin front of\n");

    MemoryView view;
    ScriptedRandom random;
    Drill drill(view, random, folder.path());
    drill.tab = "\t";
    ASSERT_FALSE(drill.LoadVocabFiles());
    // Only the six-field lines are counted as wrong, so none of the variants is taken for a
    // problem line.
    EXPECT_EQ(drill.vocabularyReport().summary(), "nouns.txt: 10000 lines look wrong");
    const auto [output, status] = runCheck(folder.path());
    // No repeat is reported anywhere in the check's output, listed or not.
    EXPECT_EQ(output.find("repeats"), std::string::npos);
}

// Many different lines, none a repeat: two lines are taken for one only when the whole of their
// hashes agree (with half of them, a few lines of these would be).
TEST(Check, ManyDifferentLinesAreNoRepeats) {
    TempFolder folder;
    std::string nouns;
    for (int i = 0; i < 300'000; ++i) {
        const std::string n = std::to_string(i);
        nouns += "a" + n + "\tb\tc\td\te\tf\tthe " + n + "\n";
    }
    folder.write("nouns.txt", nouns);
    folder.write("verbs.txt", "pelu\t5\tin front of\n");
    const auto [output, status] = runCheck(folder.path());
    // Nothing printed and status 0: none of the 300,000 lines is reported.
    EXPECT_EQ(output, "");
    EXPECT_EQ(status, 0);
}

// The window's load runs the same check and keeps every line as it would without it.
TEST(Check, TheDrillsLoadReportsProblemsAndKeepsEveryLine) {
    MemoryView view;
    ScriptedRandom random;
    Drill drill(view, random, kFixtures / "check-mistakes");
    drill.tab = "\t";
    // The load succeeds although both files hold errors. The problems go into the report and the
    // lines into the lists.
    ASSERT_FALSE(drill.LoadVocabFiles());
    EXPECT_EQ(drill.listNouns.size(), 4u);
    EXPECT_EQ(drill.listVerbs.size(), 9u);
    EXPECT_EQ(drill.vocabularyReport().summary(),
              "nouns.txt: 3 lines look wrong, verbs.txt: 8 lines look wrong");
    // A listed problem carries the line as it stands in the file: here the first problem line,
    // with six fields.
    EXPECT_EQ(drill.vocabularyReport().listed().front().text,
              "doma\tdomas\tdoman\tdomam\tdomad\tthe house");

    // Lines that the switches leave out are not the drill's, so not checked.
    drill.listNouns.clear();
    drill.listVerbs.clear();
    drill.tfVerbs = false;
    ASSERT_FALSE(drill.LoadVocabFiles());
    EXPECT_EQ(drill.vocabularyReport().summary(),
              "nouns.txt: 3 lines look wrong, verbs.txt: 2 lines look wrong");
}

TEST(Check, AFileLargerThanOneGibibyteIsRefusedAtOnceWithItsSize) {
    TempFolder folder;
    const std::filesystem::path nouns = folder.write("nouns.txt", "");
    // 3 << 30 plus 1 << 29 is 3 GiB plus half a GiB, the 3.5 GiB that the message must name.
    std::filesystem::resize_file(nouns, (std::uint64_t{3} << 30) + (std::uint64_t{1} << 29));
    folder.write("verbs.txt", "pelu\t5\tin front of\n");

    TextInputStream stream(nouns);
    // The size is checked on opening, so the stream is not open and already holds its error before
    // any line is read.
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.error(), "It is 3.5 GiB, and vocabulary files larger than 1 GiB are not read");

    MemoryView view;
    ScriptedRandom random;
    Drill drill(view, random, folder.path());
    drill.tab = "\t";
    const auto error = drill.LoadVocabFiles();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "nouns.txt");
    // The load passes the stream's refusal on as its error for nouns.txt, size included.
    EXPECT_NE(error->message().find("3.5 GiB"), std::string::npos) << error->message();

    // Exactly the limit is still read.
    std::filesystem::resize_file(nouns, TextInputStream::kMaxFileSize);
    EXPECT_TRUE(TextInputStream(nouns).isOpen());
}

// Vocabularies in other alphabets, saved as UTF-16 without a mark: under a quarter of their
// characters are ASCII, but their tabs, digits and line ends still give the byte order away.
struct AlphabetCase {
    const char* fixture;
    TextInputStream::Encoding encoding;
    // The first line of nouns.txt as ReadLine must return it, in UTF-8 whatever the file's byte
    // order.
    const char* firstNoun;

    friend std::ostream& operator<<(std::ostream& os, const AlphabetCase& c) {
        return os << c.fixture;
    }
};

class UnmarkedUtf16Test : public testing::TestWithParam<AlphabetCase> {};

TEST_P(UnmarkedUtf16Test, IsReadInItsByteOrder) {
    const std::filesystem::path folder = kFixtures / GetParam().fixture;
    for (const char* name : {"nouns.txt", "verbs.txt"}) {
        // Both files of a fixture are opened on their own, so each has its byte order found from
        // its own bytes.
        TextInputStream stream(folder / name);
        EXPECT_EQ(stream.encoding(), GetParam().encoding) << name;
    }
    TextInputStream nouns(folder / "nouns.txt");
    EXPECT_EQ(nouns.ReadLine(), GetParam().firstNoun);

    MemoryView view;
    ScriptedRandom random;
    Drill drill(view, random, folder);
    drill.tab = "\t";
    ASSERT_FALSE(drill.LoadVocabFiles());
    EXPECT_EQ(drill.listVerbs.size(), 2u);
    // No problem may be found. The streamed message, built only when the expectation fails, shows
    // the first problem's formatted text.
    EXPECT_TRUE(drill.vocabularyReport().listed().empty())
        << drill.vocabularyReport().listed().front().format();
}

// A noun line of seven fields, the six case forms and the English noun, in Cyrillic letters.
constexpr const char* kTeacher = "учительница\tучительницы\tучительнице\tучительницу\t"
                                 "учительницей\tучительнице\tteacher";
// The same layout in Greek letters, some with accents and the iota subscript.
constexpr const char* kDidaskalos =
    "διδάσκαλος\tδιδασκάλου\tδιδασκάλῳ\tδιδάσκαλον\tδιδασκάλῳ\tδιδάσκαλε\tteacher";

INSTANTIATE_TEST_SUITE_P(
    Encoding, UnmarkedUtf16Test,
    testing::Values(
        AlphabetCase{"vocab-cyrillic-utf16le-nomark", TextInputStream::Encoding::Utf16LE, kTeacher},
        AlphabetCase{"vocab-cyrillic-utf16be-nomark", TextInputStream::Encoding::Utf16BE, kTeacher},
        AlphabetCase{"vocab-greek-utf16le-nomark", TextInputStream::Encoding::Utf16LE, kDidaskalos},
        AlphabetCase{"vocab-greek-utf16be-nomark", TextInputStream::Encoding::Utf16BE,
                     kDidaskalos}),
    [](const auto& row) {
        // As above: hyphens are removed so the fixture names can serve as googletest names.
        std::string name = row.param.fixture;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace quendril
