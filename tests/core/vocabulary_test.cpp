// Loading the vocabulary files: line cleaning, the word-kind switches, reloading, and the loads
// that fail with a message instead of leaving a drill that cannot draw.
#include "core/drill.h"
#include "core/letters.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/samplelines.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quendril {
namespace {

using test::kDoma;
using test::kKalon;
using test::kMozon;
using test::kPelu;
using test::kPira;

using test::MemoryView;
using test::ScriptedRandom;
using test::TempFolder;
using Field = ExerciseView::Field;

// Root of the checked-in fixture folders; each test picks a subfolder or uses the root itself when
// no file is read.
const std::filesystem::path kFixtures = QUENDRIL_FIXTURES;

// A noun line in the same layout as the other samples: the six case forms, then the English noun.
const std::string kLibr = "libr\tlibres\tlibren\tlibrem\tlibred\tlibri\tthe book";
const std::string kAd = "ad\t3\tto/towards";
// Lines of verbs.txt with one and three tabs, neither a verb line nor a preposition line. They
// show that the load keeps lines the check finds wrong.
const std::string kOneTab = "one\ttab";
const std::string kThreeTabs = "three\ttabs\tin\tit";
const std::string kNowhere = "\t6\tnowhere"; // the trim removes the blanks, not the tab

// A drill that has set its separator, as Init does first, but has loaded nothing yet.
struct Loader {
    // The switches default to all on. Each test that passes them gets the lists of those word
    // kinds only.
    explicit Loader(std::filesystem::path folder, bool nouns = true, bool verbs = true,
                    bool prepositions = true)
        : drill(view, random, std::move(folder)) {
        // Set by hand because these tests call LoadVocabFiles directly and skip Init, which sets
        // the separator before it loads.
        drill.tab = "\t";
        drill.tfNouns = nouns;
        drill.tfVerbs = verbs;
        drill.tfPrepositions = prepositions;
    }

    // Declared before drill on purpose: members are built in declaration order, and drill's
    // constructor is handed view and random.
    MemoryView view;
    // Given no script, so any draw the drill made during a load would fail the test.
    ScriptedRandom random;
    Drill drill;
};

TEST(Vocabulary, KeepsCleanedLinesInFileOrderWithDuplicates) {
    Loader loader(kFixtures / "vocab-basic");
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    // File order is kept, and the repeated kPira line is kept twice; repeats are only reported,
    // never dropped.
    EXPECT_EQ(loader.drill.listNouns, (WordList{kPira, kDoma, kPira, kLibr}));
    // verbs.txt feeds one list with verb and preposition lines mixed, in file order, including the
    // malformed lines and the repeated kKalon.
    EXPECT_EQ(loader.drill.listVerbs,
              (WordList{kKalon, kPelu, kMozon, kOneTab, kThreeTabs, kAd, kKalon, kNowhere}));
    EXPECT_EQ(loader.drill.fitemNounsFile, kFixtures / "vocab-basic" / "nouns.txt");
    EXPECT_EQ(loader.drill.fitemVerbsFile, kFixtures / "vocab-basic" / "verbs.txt");
    // A completed load enables Next, Show and Subset together.
    EXPECT_TRUE(loader.view.exerciseButtonsEnabled());
}

// A load appends to the lists (only Reload empties them first); what it finds wrong is still
// told of its own files' lines.
TEST(Vocabulary, ALoadAppendsToWhatTheListsHold) {
    Loader loader(kFixtures / "vocab-basic");
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    // Copied, so the comparison below has the first load's problems even after the second load
    // builds its own report.
    const std::vector<VocabularyProblem> firstProblems = loader.drill.vocabularyReport().listed();
    ASSERT_FALSE(firstProblems.empty());
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    EXPECT_EQ(loader.drill.listNouns,
              (WordList{kPira, kDoma, kPira, kLibr, kPira, kDoma, kPira, kLibr}));
    // Sixteen is twice the eight lines that one load of vocab-basic puts in listVerbs.
    EXPECT_EQ(loader.drill.listVerbs.size(), 16u);
    const std::vector<VocabularyProblem>& secondProblems = loader.drill.vocabularyReport().listed();
    // Same count, format and text: the report is rebuilt from this load's lines and keeps their
    // own line numbers, not numbers after the lines already held.
    ASSERT_EQ(secondProblems.size(), firstProblems.size());
    for (std::size_t i = 0; i < firstProblems.size(); ++i) {
        EXPECT_EQ(secondProblems[i].format(), firstProblems[i].format());
        EXPECT_EQ(secondProblems[i].text, firstProblems[i].text);
    }
}

// The letters that the load gathers as it reads are those of the lists it leaves, whichever
// word kinds are on, also when it appends to lists that were not empty.
TEST(Vocabulary, GathersTheLettersOfTheListsItLeaves) {
    // Four switch settings, each with a fresh folder and drill, so no letters carry over from one
    // setting to the next.
    for (const auto& [nouns, verbs, prepositions] :
         {std::tuple{true, true, true}, std::tuple{true, true, false},
          std::tuple{false, true, true}, std::tuple{true, false, false}}) {
        const TempFolder folder;
        // Both files hold letters outside ASCII, in the noun forms and in the verb and preposition
        // lines, so the letters a kind adds can be told apart.
        folder.write("nouns.txt", "šala\tšalas\tšalan\tšalam\tšalad\tšalae\tthe hall\n");
        folder.write("verbs.txt", "ĝiron\tĝiro\tĝiras\tĝirat\tĝirome\tĝirete\tĝiront\t4\tturn(s)\n"
                                  "ŭe\t3\tat\n");
        Loader loader(folder.path(), nouns, verbs, prepositions);
        ASSERT_FALSE(loader.drill.LoadVocabFiles());
        // Computed independently from the finished lists, so the test checks that gathering during
        // the read matches a pass over what was kept.
        const std::vector<std::string> expected =
            lettersToOffer(loader.drill.listNouns, loader.drill.listVerbs, "\t");
        EXPECT_EQ(loader.drill.letters(), expected) << nouns << verbs << prepositions;
        // Non-emptiness is asserted only with nouns and verbs both on; the other settings only
        // have to agree with expected.
        if (nouns && verbs) {
            EXPECT_FALSE(expected.empty());
        }
        // The second load appends the same lines again, and repeated lines add no new letters, so
        // the set is unchanged.
        ASSERT_FALSE(loader.drill.LoadVocabFiles()); // appends
        EXPECT_EQ(loader.drill.letters(), expected);
    }
}

// The fixture holds the same words saved in different encodings, and each is read back as the same
// text.
TEST(Vocabulary, ReadsEveryEncodingAlike) {
    Loader loader(kFixtures / "vocab-encodings");
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    EXPECT_EQ(loader.drill.listNouns, (WordList{kPira, kDoma}));
    EXPECT_EQ(loader.drill.listVerbs, (WordList{kKalon, kPelu}));
}

TEST(Vocabulary, TellsPrepositionsByExactlyTwoTabs) {
    // The fixture root is enough: IsPreposition reads no file.
    Loader loader(kFixtures);
    const Drill& drill = loader.drill;
    EXPECT_TRUE(drill.IsPreposition(kPelu));
    EXPECT_TRUE(drill.IsPreposition(kNowhere));
    // Only the tab count decides. Two tabs around empty fields still count, while an empty line,
    // one tab, three tabs or a nine-field verb line do not.
    EXPECT_TRUE(drill.IsPreposition("\t\t"));
    EXPECT_FALSE(drill.IsPreposition(""));
    EXPECT_FALSE(drill.IsPreposition(kOneTab));
    EXPECT_FALSE(drill.IsPreposition(kThreeTabs));
    EXPECT_FALSE(drill.IsPreposition(kKalon));
}

struct SwitchCase {
    const char* name;
    bool nouns, verbs, prepositions;
    WordList listNouns;
    WordList listVerbs;

    friend std::ostream& operator<<(std::ostream& os, const SwitchCase& c) { return os << c.name; }
};

class SwitchTest : public testing::TestWithParam<SwitchCase> {};

// Each setting loads the same vocab-basic files, so the lists differ only by the switches.
TEST_P(SwitchTest, LoadsTheLinesOfTheWordKindsSwitchedOn) {
    const SwitchCase& c = GetParam();
    Loader loader(kFixtures / "vocab-basic", c.nouns, c.verbs, c.prepositions);
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    EXPECT_EQ(loader.drill.listNouns, c.listNouns);
    EXPECT_EQ(loader.drill.listVerbs, c.listVerbs);
}

const WordList kAllNouns{kPira, kDoma, kPira, kLibr};
// The verbs.txt lines that do not have exactly two tabs, and so go with the verbs switch,
// malformed ones included.
const WordList kVerbLines{kKalon, kMozon, kOneTab, kThreeTabs, kKalon};
// The verbs.txt lines with exactly two tabs, kNowhere among them, kept by the prepositions switch.
const WordList kPrepositionLines{kPelu, kAd, kNowhere};
// A list whose word kinds are all off ends up holding one empty string, not nothing.
const WordList kOneEmpty{""};

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, SwitchTest,
    testing::Values(SwitchCase{"NounsVerbsPrepositions",
                               true,
                               true,
                               true,
                               kAllNouns,
                               {kKalon, kPelu, kMozon, kOneTab, kThreeTabs, kAd, kKalon, kNowhere}},
                    SwitchCase{"NounsVerbs", true, true, false, kAllNouns, kVerbLines},
                    SwitchCase{"NounsPrepositions", true, false, true, kAllNouns,
                               kPrepositionLines},
                    SwitchCase{"Nouns", true, false, false, kAllNouns, kOneEmpty},
                    SwitchCase{"VerbsPrepositions",
                               false,
                               true,
                               true,
                               kOneEmpty,
                               {kKalon, kPelu, kMozon, kOneTab, kThreeTabs, kAd, kKalon, kNowhere}},
                    SwitchCase{"Verbs", false, true, false, kOneEmpty, kVerbLines},
                    SwitchCase{"Prepositions", false, false, true, kOneEmpty, kPrepositionLines},
                    SwitchCase{"Nothing", false, false, false, kOneEmpty, kOneEmpty}),
    [](const auto& row) { return std::string(row.param.name); });

// All switches off, so none of the files is opened. The load returns no error and enables the
// buttons, though neither list holds a word.
TEST(Vocabulary, OpensNoFileOfAWordKindSwitchedOff) {
    // An empty folder: any file the load opened would fail it.
    TempFolder empty;
    Loader loader(empty.path(), false, false, false);
    EXPECT_FALSE(loader.drill.LoadVocabFiles());
    EXPECT_EQ(loader.drill.listNouns, kOneEmpty);
    EXPECT_EQ(loader.drill.listVerbs, kOneEmpty);
    // A file path is recorded only for a file the load opened.
    EXPECT_TRUE(loader.drill.fitemNounsFile.empty());
    EXPECT_TRUE(loader.drill.fitemVerbsFile.empty());
    EXPECT_TRUE(loader.view.exerciseButtonsEnabled());
}

TEST(Vocabulary, ReloadForgetsTheExerciseAndLoadsTheSameListsAgain) {
    Loader loader(kFixtures / "vocab-basic");
    Drill& drill = loader.drill;
    // Three draws for the question that Init asks, so the test has a current verb, noun and person
    // to see cleared or kept.
    loader.random.script({{1, 6, 2}, {0, 7, 0}, {0, 3, 1}});
    ASSERT_FALSE(drill.Init());
    // Set by hand, so the checks below can tell what Reload clears (the answer) from what it keeps
    // (the verdict).
    loader.view.setText(Field::editAnswer, "kalas");
    loader.view.setText(Field::editResult, "Wrong!");
    const WordList nouns = drill.listNouns;
    const WordList verbs = drill.listVerbs;

    // Two presses in a row must give the same lists, so Reload empties the lists before it loads,
    // unlike LoadVocabFiles, which appends.
    for (int press = 1; press <= 2; ++press) {
        ASSERT_FALSE(drill.ReloadVocabFiles());
        EXPECT_EQ(drill.listNouns, nouns) << "press " << press;
        EXPECT_EQ(drill.listVerbs, verbs) << "press " << press;
        EXPECT_EQ(drill.strCurrentVerb, "");
        EXPECT_EQ(drill.strCurrentNoun, "");
        EXPECT_EQ(drill.currentPerson, 2) << "the person is kept";
        EXPECT_EQ(loader.view.text(Field::editQuestion), "");
        EXPECT_EQ(loader.view.text(Field::editAnswer), "");
        EXPECT_EQ(loader.view.text(Field::editResult), "Wrong!") << "the verdict is kept";
        EXPECT_TRUE(loader.view.exerciseButtonsEnabled());
    }
}

// The file is rewritten between the load and Reload. The new list holds only the new lines, with
// no trace of kPira.
TEST(Vocabulary, ReloadReadsTheFilesAnew) {
    TempFolder folder;
    folder.write("nouns.txt", kPira + "\n");
    folder.write("verbs.txt", kKalon + "\n");
    Loader loader(folder.path());
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    folder.write("nouns.txt", kDoma + "\n" + kLibr + "\n");
    ASSERT_FALSE(loader.drill.ReloadVocabFiles());
    EXPECT_EQ(loader.drill.listNouns, (WordList{kDoma, kLibr}));
}

// Loads that cannot give a drill: the file, the folder and the reason come back, and Next, Show
// and Subset are disabled so that nothing is drawn from what the load did not complete.
struct FailureCase {
    const char* name;
    const char* folder; // under the fixtures; "" for a folder made by the test
    bool nouns, verbs, prepositions;
    // The file name that the error must name, and the reason text that must follow it in the
    // message.
    std::string_view file;
    std::string_view reason;

    friend std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }
};

class LoadFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailureTest, ReportsTheFileTheFolderAndTheReason) {
    const FailureCase& c = GetParam();
    TempFolder made;
    // Made for every case, but used only where folder is empty: nouns.txt is a directory and
    // verbs.txt holds one verb line.
    std::filesystem::create_directory(made.path() / "nouns.txt");
    made.write("verbs.txt", kKalon);
    // A non-empty fixture name picks the fixture folder; an empty one picks the folder made above.
    const std::filesystem::path folder = *c.folder ? kFixtures / c.folder : made.path();

    Loader loader(folder, c.nouns, c.verbs, c.prepositions);
    // Init is used, not LoadVocabFiles, so the test also sees that no question is drawn after the
    // failed load. random holds no script, so any draw would itself fail.
    const std::optional<LoadError> error = loader.drill.Init();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, c.file);
    EXPECT_EQ(error->folder, folder);
    EXPECT_EQ(error->reason, c.reason);
    // The message puts the file in quotes, then the folder's path, then the reason, and ends with
    // a full stop.
    EXPECT_EQ(error->message(), "Could not load \"" + std::string(c.file) + "\" from the folder " +
                                    folder.string() + ": " + std::string(c.reason) + ".");
    EXPECT_FALSE(loader.view.exerciseButtonsEnabled());
    EXPECT_EQ(loader.view.text(Field::editQuestion), "") << "no question is drawn";
    EXPECT_TRUE(loader.random.exhausted());
}

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, LoadFailureTest,
    testing::Values(FailureCase{"MissingFile", "vocab-no-verbs-file", true, true, true, "verbs.txt",
                                "No such file or directory"},
                    FailureCase{"MissingFileForVerbsAlone", "vocab-no-verbs-file", false, true,
                                false, "verbs.txt", "No such file or directory"},
                    FailureCase{"FolderInsteadOfFile", "", true, true, true, "nouns.txt",
                                "It is a folder, not a file"},
                    FailureCase{"OnlyComments", "vocab-comments-only", true, true, true,
                                "nouns.txt", "It holds no nouns"},
                    FailureCase{"NoPrepositions", "vocab-verbs-only", false, false, true,
                                "verbs.txt", "It holds no prepositions"},
                    FailureCase{"NoVerbs", "vocab-prepositions-only", false, true, false,
                                "verbs.txt", "It holds no verbs"}),
    [](const auto& row) { return std::string(row.param.name); });

// All kinds are on and verbs.txt holds no preposition. That is no error here, because its verbs
// fill listVerbs, unlike the NoPrepositions case where prepositions alone are on.
TEST(Vocabulary, AFileLackingOneKindIsFineWhileTheOtherFillsTheList) {
    Loader loader(kFixtures / "vocab-verbs-only");
    EXPECT_FALSE(loader.drill.LoadVocabFiles());
    EXPECT_EQ(loader.drill.listVerbs, (WordList{kKalon, kMozon}));
    EXPECT_TRUE(loader.view.exerciseButtonsEnabled());
}

// With verbs and prepositions both on and neither found, the reason names both kinds.
TEST(Vocabulary, EmptyFileWithBothVerbKindsNamesBoth) {
    TempFolder folder;
    folder.write("nouns.txt", kPira);
    // Two bytes and no line, so the file yields neither verbs nor prepositions.
    folder.write("verbs.txt", "\xFF\xFE");
    Loader loader(folder.path());
    const auto error = loader.drill.LoadVocabFiles();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "It holds no verbs and no prepositions");
}

TEST(Vocabulary, AFailedReloadDisablesTheButtonsUntilALoadCompletes) {
    TempFolder folder;
    folder.write("nouns.txt", kPira);
    folder.write("verbs.txt", kKalon);
    Loader loader(folder.path());
    ASSERT_FALSE(loader.drill.LoadVocabFiles());
    ASSERT_TRUE(loader.view.exerciseButtonsEnabled());

    // Removing verbs.txt makes the reload fail after a load that had completed.
    std::filesystem::remove(folder.path() / "verbs.txt");
    const auto error = loader.drill.ReloadVocabFiles();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "verbs.txt");
    EXPECT_FALSE(loader.view.exerciseButtonsEnabled());

    // Next cannot be pressed now, but a question asked for anyway draws nothing.
    loader.drill.GetQuestion();
    // random holds no script, so a draw by GetQuestion would have failed the test. Staying
    // exhausted shows nothing was asked of it.
    EXPECT_TRUE(loader.random.exhausted());

    folder.write("verbs.txt", kKalon);
    // Once verbs.txt is back, a reload completes and enables the buttons again. A failed load
    // leaves them off only until the next load that completes.
    EXPECT_FALSE(loader.drill.ReloadVocabFiles());
    EXPECT_TRUE(loader.view.exerciseButtonsEnabled());
}

} // namespace
} // namespace quendril
