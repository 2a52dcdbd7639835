// Hand-edited vocabulary files at their worst: each either gives a clear message naming the file
// or a drill that keeps working, and no file is ever changed by reading it.
#include "core/drill.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/tempfolder.h"
#include "support/utf16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

namespace quendril {
namespace {

using test::MemoryView;
using test::SeededRandom;
using test::TempFolder;
using Field = ExerciseView::Field;

// UTF-16 little-endian with a byte-order mark, from code units (lone surrogates included).
std::string utf16(std::u16string_view units) {
    // The helper adds the byte-order mark and writes each code unit as two bytes, so the files
    // match what a UTF-16 editor saves.
    return test::utf16WithMark(units);
}

// Both lines have the full field counts: six noun forms plus the English, and seven verb forms
// plus case 4 plus the English.
const std::u16string kPira = u"pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower";
const std::u16string kKalon = u"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)";
// Each of these well-formed files holds one line ending in CRLF. The cases below pair them with
// one broken file, so the broken one is the only cause of a message.
const std::string kNouns = utf16(kPira + u"\r\n");
const std::string kVerbs = utf16(kKalon + u"\r\n");

// Only regular files are read, so a folder such as the one named nouns.txt below is skipped.
// Binary mode keeps marks and line endings byte for byte for the comparison.
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

struct HostileCase {
    const char* name;
    std::function<void(const TempFolder&)> make;
    // What the learner sees: the file named in the message and its reason, or, when `file` is
    // empty, a drill whose lists hold these many lines.
    std::string_view file;
    std::string_view reason;
    std::size_t nouns = 0;
    std::size_t verbs = 0;

    friend std::ostream& operator<<(std::ostream& os, const HostileCase& c) { return os << c.name; }
};

class HostileFileTest : public testing::TestWithParam<HostileCase> {};

// The folder is snapshotted before the drill reads it and compared after every load and every
// exercise step.
TEST_P(HostileFileTest, GivesAMessageOrAWorkingDrillAndLeavesTheFilesAlone) {
    const HostileCase& c = GetParam();
    TempFolder folder;
    c.make(folder);
    const auto before = contents(folder.path());

    MemoryView view;
    SeededRandom random;
    Drill drill(view, random, folder.path());
    // A set LoadError means the load failed, and it names the file and the reason.
    const std::optional<LoadError> error = drill.Init();

    if (!c.file.empty()) {
        ASSERT_TRUE(error) << "expected a message about " << c.file;
        EXPECT_EQ(error->file, c.file);
        EXPECT_EQ(error->reason, c.reason);
        EXPECT_FALSE(view.exerciseButtonsEnabled());
    } else {
        // The streamed message is evaluated only when the assertion fails, and it fails only when
        // error holds a value.
        ASSERT_FALSE(error) << error->message();
        EXPECT_EQ(drill.listNouns.size(), c.nouns);
        EXPECT_EQ(drill.listVerbs.size(), c.verbs);
        EXPECT_TRUE(view.exerciseButtonsEnabled());
        // The drill keeps working: every revealed answer is accepted and moves on.
        for (int round = 0; round < 20; ++round) {
            // Whatever ShowAnswer leaves in the answer field is submitted. An empty field, with
            // nothing to reveal, is not checked.
            drill.ShowAnswer();
            const bool answered = !view.text(Field::editAnswer).empty();
            // The result is cleared so that a message left from an earlier round cannot satisfy
            // the check.
            view.setText(Field::editResult, {});
            drill.NextQuestion();
            if (answered) {
                EXPECT_EQ(view.text(Field::editResult), "Last answer was correct.") << round;
            }
        }
        // Subset and Next are run on the odd lists too; the test only needs them to return without
        // disturbing the files.
        drill.PickRandomWords(5);
        drill.NextQuestion();
    }
    EXPECT_EQ(contents(folder.path()), before) << "a file was changed";
}

// The strings are captured by value because the returned lambda runs after this call has ended.
std::function<void(const TempFolder&)> files(std::string nouns, std::string verbs) {
    return [=](const TempFolder& folder) {
        folder.write("nouns.txt", nouns);
        folder.write("verbs.txt", verbs);
    };
}

std::u16string repeat(char16_t unit, std::size_t count) {
    return std::u16string(count, unit);
}

// Lines ending in a lone CR count as separate lines, while the empty line inside "\r\n\r" adds no
// noun. A trailing odd byte still leaves two nouns, and lines with odd case numbers or too few or
// too many fields are all kept. Lines starting with "'" are not counted, so a file of them holds
// no nouns. The last argument names each case for gtest, which accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileFileTest,
    testing::Values(
        HostileCase{"MissingFile",
                    [](const TempFolder& folder) { folder.write("nouns.txt", kNouns); },
                    "verbs.txt", "No such file or directory"},
        HostileCase{"FolderNamedLikeTheFile",
                    [](const TempFolder& folder) {
                        // A folder takes the file's name, and the load must report it as a folder
                        // rather than fail to read it.
                        std::filesystem::create_directory(folder.path() / "nouns.txt");
                        folder.write("verbs.txt", kVerbs);
                    },
                    "nouns.txt", "It is a folder, not a file"},
        HostileCase{"EmptyFile", files("", kVerbs), "nouns.txt", "It holds no nouns"},
        HostileCase{"ByteOrderMarkAlone", files(kNouns, "\xFF\xFE"), "verbs.txt",
                    "It holds no verbs and no prepositions"},
        HostileCase{"OddNumberOfBytes", files(kNouns + "x", kVerbs), "", "", 2, 1},
        HostileCase{
            "LoneSurrogates",
            files(utf16(u"pi\xD800ra\tpiras\tpiran\tpiram\tpirad\tpirae\tthe \xDC00tower"), kVerbs),
            "", "", 1, 1},
        HostileCase{"NulCharacters",
                    files(utf16(std::u16string(
                              u"pi\0ra\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower", 44)),
                          kVerbs),
                    "", "", 1, 1},
        HostileCase{
            "InvalidUtf8",
            files("pi\xFFra\tpiras\tpiran\tpiram\tpirad\tpirae\tthe \xC0tower\n",
                  "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee\xED\xA0\x80(s)"),
            "", "", 1, 1},
        HostileCase{
            "TenMegabyteLine",
            files(utf16(u"pira\tpiras\tpiran\tpiram\tpirad\tpirae\t" + repeat(u'w', 10'000'000)),
                  kVerbs),
            "", "", 1, 1},
        HostileCase{"HundredThousandTabs", files(kNouns, utf16(u"kalon" + repeat(u'\t', 100'000))),
                    "", "", 1, 1},
        HostileCase{"CarriageReturnsOnly", files(utf16(kPira + u"\r" + kPira + u"\r"), kVerbs), "",
                    "", 2, 1},
        HostileCase{"MixedLineEndings",
                    files(utf16(kPira + u"\n" + kPira + u"\r\n\r" + kPira), kVerbs), "", "", 3, 1},
        HostileCase{"OddCaseNumbers",
                    files(kNouns, utf16(u"a\ta1\ta2\ta3\ta4\ta5\ta6\t7\tx\r\n"
                                        u"b\tb1\tb2\tb3\tb4\tb5\tb6\t-1\tx\r\n"
                                        u"c\tc1\tc2\tc3\tc4\tc5\tc6\t99999999999\tx\r\n"
                                        u"d\td1\td2\td3\td4\td5\td6\t 4\tx\r\n"
                                        u"e\te1\te2\te3\te4\te5\te6\t4x\tx\r\n")),
                    "", "", 1, 5},
        HostileCase{"FieldCounts",
                    files(utf16(u"one\r\ntwo\tfields\r\nthree\tfields\there\r\n" +
                                repeat(u'\t', 19) + u"twenty"),
                          utf16(u"one\r\ntwo\tfields\r\nthree\t3\there\r\n" + repeat(u'\t', 19) +
                                u"twenty")),
                    "", "", 4, 4},
        HostileCase{"OnlyComments", files(utf16(u"' nouns\r\n' more\r\n"), kVerbs), "nouns.txt",
                    "It holds no nouns"}),
    [](const auto& row) { return std::string(row.param.name); });

// Files that change between two reloads: each reload reads them anew and says what it finds.
TEST(HostileFiles, FilesChangedBetweenReloads) {
    TempFolder folder;
    folder.write("nouns.txt", kNouns);
    folder.write("verbs.txt", kVerbs);
    MemoryView view;
    SeededRandom random;
    Drill drill(view, random, folder.path());
    ASSERT_FALSE(drill.Init());

    // Each reload reads the files again, so a file removed after a successful Init is reported.
    std::filesystem::remove(folder.path() / "verbs.txt");
    auto error = drill.ReloadVocabFiles();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "No such file or directory");

    // An empty file with no byte-order mark gives the same reason as one holding only a mark.
    folder.write("verbs.txt", "");
    error = drill.ReloadVocabFiles();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "It holds no verbs and no prepositions");
    EXPECT_FALSE(view.exerciseButtonsEnabled());

    // The same verb line appears twice, and the last line has no line end. The count of 3 below
    // shows that duplicates are kept and that a final unterminated line is read.
    const std::string replaced = utf16(kKalon + u"\r\n" + kKalon + u"\r\npelu\t5\tin front of");
    folder.write("verbs.txt", replaced);
    EXPECT_FALSE(drill.ReloadVocabFiles());
    EXPECT_EQ(drill.listVerbs.size(), 3u);
    EXPECT_TRUE(view.exerciseButtonsEnabled());
    // After three reloads the folder holds exactly the two files written by the test, byte for
    // byte.
    EXPECT_EQ(contents(folder.path()),
              (std::map<std::string, std::string>{{"nouns.txt", kNouns}, {"verbs.txt", replaced}}));
}

} // namespace
} // namespace quendril
