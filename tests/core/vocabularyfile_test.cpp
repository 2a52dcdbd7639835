// The vocabulary format: cleaning a raw line, telling the kinds of line apart by their fields, the
// part of a line that the learner types, and why a file could not be loaded.
#include "core/vocabularyfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quendril {
namespace {

TEST(LineCleaning, TrimsBlanksAndDropsALeadingByteOrderMark) {
    EXPECT_EQ(cleanLine("  pira\tthe tower  "), "pira\tthe tower");
    EXPECT_EQ(cleanLine("\xEF\xBB\xBFpira"), "pira");
    // The mark goes after trimming, and what follows it is not trimmed again.
    EXPECT_EQ(cleanLine("  \xEF\xBB\xBF pira"), " pira");
    EXPECT_EQ(cleanLine("\tpira\t"), "\tpira\t");
    EXPECT_EQ(cleanLine("   "), "");

    EXPECT_TRUE(isVocabularyLine("pira"));
    EXPECT_TRUE(isVocabularyLine("\t'"));
    EXPECT_FALSE(isVocabularyLine(""));
    EXPECT_FALSE(isVocabularyLine("'"));
    EXPECT_FALSE(isVocabularyLine("' pira\tpiras"));
}

TEST(LineKinds, ThreeFieldsMakeAPrepositionLine) {
    EXPECT_EQ(fieldCount("pelu\t5\tin front of"), 3u);
    EXPECT_TRUE(isPrepositionLine("pelu\t5\tin front of"));
    EXPECT_FALSE(isPrepositionLine("kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)"));
    EXPECT_FALSE(isPrepositionLine("a\tb"));
    EXPECT_EQ(verbFileLineKind(3), LineKind::Preposition);
    EXPECT_EQ(verbFileLineKind(9), LineKind::Verb);
    EXPECT_EQ(verbFileLineKind(4), LineKind::Verb); // a malformed line is read as a verb
    // Another separator counts as the drill's field separator would.
    EXPECT_EQ(countSeparators("a::b::c", "::"), 2u);
    EXPECT_EQ(countSeparators("a\tb", ""), 0u);
    // Each layout ends in the English text; the case field stands just before it.
    for (const LineKind kind : {LineKind::Noun, LineKind::Verb, LineKind::Preposition}) {
        const LineLayout& layout = layoutOf(kind);
        EXPECT_LE(layout.answers, layout.fields - 1);
        if (layout.caseField != 0) {
            EXPECT_EQ(layout.caseField, layout.fields - 1);
        }
    }
}

struct AnswerCase {
    const char* name;
    std::string_view line;
    LineKind kind;
    std::string_view answers;

    friend std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }
};

class AnswerFieldsTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerFieldsTest, AreTheFormsWithoutTheCaseOrTheEnglish) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(answerFields(c.line, layoutOf(c.kind), fieldCount(c.line)), c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    VocabularyFile, AnswerFieldsTest,
    testing::Values(
        AnswerCase{"Noun", "pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower", LineKind::Noun,
                   "pira\tpiras\tpiran\tpiram\tpirad\tpirae"},
        AnswerCase{"Verb", "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)",
                   LineKind::Verb, "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont"},
        AnswerCase{"Preposition", "pelu\t5\tin front of", LineKind::Preposition, "pelu"},
        // Short lines keep none of the fields that stand last: no English is taken for a form.
        AnswerCase{"ShortNoun", "pira\tpiras\tthe tower", LineKind::Noun, "pira\tpiras"},
        AnswerCase{"ShortVerb", "kalon\tkalo\t4\tsee(s)", LineKind::Verb, "kalon\tkalo"},
        AnswerCase{"OneField", "the tower", LineKind::Noun, ""},
        // Long lines keep only the fields the layout asks for.
        AnswerCase{"LongNoun", "a\tb\tc\td\te\tf\tg\th\ti", LineKind::Noun, "a\tb\tc\td\te\tf"},
        AnswerCase{"Empty", "", LineKind::Verb, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// A line edited as the editor edits it, field by field: each edit a row of what is done and the
// line it gives; every edit leaves as many fields as the line's layout has.
struct EditCase {
    const char* name;
    std::string_view line;
    std::function<std::string(std::string_view)> edit;
    std::string_view edited;

    friend std::ostream& operator<<(std::ostream& os, const EditCase& c) { return os << c.name; }
};

class EditedLineTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditedLineTest, KeepsTheLayoutsFields) {
    const EditCase& c = GetParam();
    const std::string edited = c.edit(c.line);
    EXPECT_EQ(edited, c.edited);
    // Split and joined again, a line is the same line.
    const std::vector<std::string_view> fields = splitFields(edited);
    EXPECT_EQ(joinFields(std::vector<std::string>(fields.begin(), fields.end())), edited);
}

constexpr std::string_view kTower = "pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower";
constexpr std::string_view kSee = "kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)";

INSTANTIATE_TEST_SUITE_P(
    VocabularyFile, EditedLineTest,
    testing::Values(
        EditCase{"AField", kTower, [](auto line) { return withField(line, 4, "pirao"); },
                 "pira\tpiras\tpiran\tpiram\tpirao\tpirae\tthe tower"},
        EditCase{"TheEnglish", kTower, [](auto line) { return withField(line, 6, "the keep"); },
                 "pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe keep"},
        // A tab typed or pasted into a field would make two fields of it: it becomes a blank.
        EditCase{"ATabInAField", kTower, [](auto line) { return withField(line, 0, "pi\tra\t"); },
                 "pi ra \tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower"},
        EditCase{"BeyondTheLastField", "pira\tthe tower",
                 [](auto line) { return withField(line, 5, "x"); }, "pira\tthe tower"},
        EditCase{"EmptyFieldsKept", "\t\t", [](auto line) { return withField(line, 1, "5"); },
                 "\t5\t"},
        // A verb line made a preposition line keeps its first field, its case and its English.
        EditCase{"VerbToPreposition", kSee,
                 [](auto line) { return convertedLine(line, LineKind::Preposition); },
                 "kalon\t4\tsee(s)"},
        EditCase{"PrepositionToVerb", "pelu\t5\tin front of",
                 [](auto line) { return convertedLine(line, LineKind::Verb); },
                 "pelu\t\t\t\t\t\t\t5\tin front of"},
        EditCase{"AVerbStaysAVerb", kSee,
                 [](auto line) { return convertedLine(line, LineKind::Verb); }, kSee},
        EditCase{"ALineOfNoLayoutStaysAsItIs", "a\tb\tc\td",
                 [](auto line) { return convertedLine(line, LineKind::Preposition); },
                 "a\tb\tc\td"},
        EditCase{"AnEmptyNounLine", "", [](auto) { return emptyLine(LineKind::Noun); },
                 "\t\t\t\t\t\t"},
        EditCase{"AnEmptyVerbLine", "", [](auto) { return emptyLine(LineKind::Verb); },
                 "\t\t\t\t\t\t\t\t"},
        EditCase{"AnEmptyPrepositionLine", "",
                 [](auto) { return emptyLine(LineKind::Preposition); }, "\t\t"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LoadFailure, SaysWhyInOneSentenceAndTellsUnreadableFromEmpty) {
    using Reason = LoadFailure::Reason;
    const struct {
        LoadFailure failure;
        const char* sentence;
        bool unreadable;
    } table[] = {
        {{Reason::CannotOpen, "No such file or directory", {}}, "No such file or directory", true},
        {{Reason::TooLarge,
          "It is 3.0 GiB, and vocabulary files larger than 1 GiB are not read",
          {}},
         "It is 3.0 GiB, and vocabulary files larger than 1 GiB are not read",
         true},
        {{Reason::CannotRead, "Input/output error", {}},
         "It could not be read to its end (Input/output error)",
         true},
        {{Reason::NoLines, {}, {.nouns = true}}, "It holds no nouns", false},
        {{Reason::NoLines, {}, {.verbs = true, .prepositions = true}},
         "It holds no verbs and no prepositions",
         false},
        {{Reason::NoLines, {}, {.verbs = true}}, "It holds no verbs", false},
        {{Reason::NoLines, {}, {.prepositions = true}}, "It holds no prepositions", false},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.failure.sentence(), row.sentence);
        EXPECT_EQ(row.failure.unreadable(), row.unreadable) << row.sentence;
    }
}

} // namespace
} // namespace quendril
