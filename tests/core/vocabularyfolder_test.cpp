// Which folder the vocabulary comes from, and the learner's own copy of the sample: made once,
// filled in where a file is missing, never written over.
#include "core/vocabularyfile.h"
#include "core/vocabularyfolder.h"
#include "platform/folder.h"
#include "platform/textinputstream.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>

namespace quendril {
namespace {

using test::TempFolder;
using Source = VocabularyFolder::Source;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One row of the folder-order table. It says whether a folder is passed as an argument, which
// files the learner's folder holds, whether that folder exists, and which source must win.
struct OrderCase {
    const char* name;
    bool argument;
    std::vector<const char*> learnerHolds; // files in the learner's folder; none: no folder
    bool learnerFolderExists;
    Source expected;

    // This printer lets gtest show a failing row by its name rather than by its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.name; }
};

class FolderOrderTest : public testing::TestWithParam<OrderCase> {};

// The program folder is never created here, yet it is still the fallback, so its existence plays
// no part in the choice.
TEST_P(FolderOrderTest, TakesTheFirstThatApplies) {
    TempFolder home;
    const std::filesystem::path learner = home.path() / "quendril";
    const std::filesystem::path program = home.path() / "program";
    const std::filesystem::path given = "relative/folder";
    if (GetParam().learnerFolderExists)
        std::filesystem::create_directory(learner);
    for (const char* file : GetParam().learnerHolds)
        home.write((std::filesystem::path("quendril") / file).string(), "x");

    const VocabularyFolder chosen = chooseVocabularyFolder(
        GetParam().argument ? std::optional(given) : std::nullopt, learner, program);
    EXPECT_EQ(chosen.source, GetParam().expected);
    // The expected path is picked by the Source's underlying value. For example, Source::Learner
    // indexes learner, which holds only while CommandLine, Learner and Program are 0, 1 and 2 in
    // that order.
    const std::filesystem::path expected[] = {given, learner, program};
    EXPECT_EQ(chosen.path, expected[static_cast<int>(GetParam().expected)]);
}

// Either vocabulary file alone is enough to pick the learner's folder, while a folder holding only
// other files falls back to the program's. The lambda names each generated test after its row.
INSTANTIATE_TEST_SUITE_P(
    Folder, FolderOrderTest,
    testing::Values(
        OrderCase{"ArgumentBeforeEverything",
                  true,
                  {"nouns.txt", "verbs.txt"},
                  true,
                  Source::CommandLine},
        OrderCase{"ArgumentWithoutLearnerFolder", true, {}, false, Source::CommandLine},
        OrderCase{"LearnerWithBothFiles", false, {"nouns.txt", "verbs.txt"}, true, Source::Learner},
        OrderCase{"LearnerWithNounsOnly", false, {"nouns.txt"}, true, Source::Learner},
        OrderCase{"LearnerWithVerbsOnly", false, {"verbs.txt"}, true, Source::Learner},
        OrderCase{"LearnerFolderWithoutVocabulary", false, {"notes.txt"}, true, Source::Program},
        OrderCase{"NoLearnerFolder", false, {}, false, Source::Program}),
    [](const auto& row) { return std::string(row.param.name); });

// Only the name is looked at here, so a directory called nouns.txt is enough to make the learner's
// folder count.
TEST(Folder, ALearnerFileThatIsAFolderStillCounts) {
    TempFolder learner;
    std::filesystem::create_directory(learner.path() / "nouns.txt");
    EXPECT_EQ(chooseVocabularyFolder(std::nullopt, learner.path(), "/program").source,
              Source::Learner); // and its load then says what is wrong with it
}

// The sample's lines as the program reads them, whatever their encoding.
std::vector<std::string> lines(const std::filesystem::path& file) {
    // The loop stops only at Eof, so every line ReadLine returns before then is kept, in order.
    TextInputStream stream(file);
    std::vector<std::string> read;
    while (!stream.Eof())
        read.push_back(stream.ReadLine());
    return read;
}

// Neither data nor quendril exists beforehand, so makeOwnVocabulary must create the nested folders
// itself.
TEST(OwnVocabulary, CopiesTheSampleAsPlainUtf8TextLineForLine) {
    TempFolder home;
    const std::filesystem::path learner = home.path() / "data" / "quendril";
    const OwnVocabulary own = makeOwnVocabulary(applicationFolder(), learner);
    EXPECT_EQ(own.error, "");
    EXPECT_EQ(own.copied, (std::vector<std::string>{"nouns.txt", "verbs.txt"}));
    EXPECT_TRUE(own.kept.empty());
    for (const char* name : {"nouns.txt", "verbs.txt"}) {
        const std::string copy = contents(learner / name);
        // Whatever the sample's own bytes are, the raw copy must have no leading marker, no
        // carriage return and a final newline.
        EXPECT_FALSE(copy.starts_with("\xEF\xBB\xBF")) << name;
        EXPECT_EQ(copy.find('\r'), std::string::npos) << name;
        EXPECT_TRUE(copy.ends_with('\n')) << name;
        EXPECT_EQ(TextInputStream(learner / name).encoding(), TextInputStream::Encoding::Utf8);
        // The copy and the sample are compared as decoded lines rather than bytes, because the
        // copy's bytes may differ from the sample's.
        EXPECT_EQ(lines(learner / name), lines(applicationFolder() / name)) << name;
    }
    // Nothing but the two files: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(learner), {}), 2);
}

// The learner's nouns.txt is not sample text at all. It must survive byte for byte while only
// verbs.txt is copied in.
TEST(OwnVocabulary, FillsInAMissingFileAndNeverWritesOverOne) {
    TempFolder learner;
    const std::string mine = "my own words, in whatever shape they are\n";
    learner.write("nouns.txt", mine);

    const OwnVocabulary own = makeOwnVocabulary(applicationFolder(), learner.path());
    EXPECT_EQ(own.error, "");
    EXPECT_EQ(own.copied, std::vector<std::string>{"verbs.txt"});
    EXPECT_EQ(own.kept, std::vector<std::string>{"nouns.txt"});
    EXPECT_EQ(contents(learner.path() / "nouns.txt"), mine);

    // Again: everything is there now, so nothing is written.
    const std::string verbs = contents(learner.path() / "verbs.txt");
    // Appending a line makes verbs.txt differ from the sample, so keeping it on the second call
    // shows that a changed file is not refreshed.
    learner.write("verbs.txt", verbs + "pelu\t5\tin front of\n");
    const OwnVocabulary again = makeOwnVocabulary(applicationFolder(), learner.path());
    EXPECT_TRUE(again.copied.empty());
    EXPECT_EQ(again.kept, (std::vector<std::string>{"nouns.txt", "verbs.txt"}));
    EXPECT_EQ(contents(learner.path() / "nouns.txt"), mine);
    EXPECT_EQ(contents(learner.path() / "verbs.txt"), verbs + "pelu\t5\tin front of\n");
}

// A plain file sits where the folder should be, so the folder cannot be made. Nothing is copied
// and the file is left exactly as it was.
TEST(OwnVocabulary, SaysWhyWhenTheFolderCannotBeMade) {
    TempFolder home;
    home.write("quendril", "a file where the folder should be");
    const OwnVocabulary own = makeOwnVocabulary(applicationFolder(), home.path() / "quendril");
    // Only this phrase is checked, so the message may carry further detail around it.
    EXPECT_NE(own.error.find("could not be made"), std::string::npos) << own.error;
    EXPECT_TRUE(own.copied.empty());
    EXPECT_EQ(contents(home.path() / "quendril"), "a file where the folder should be");
}

} // namespace
} // namespace quendril
