// The vocabulary that ships with the program: it loads, every line has the layout of its kind,
// and every exercise it can give can be answered.
#include "core/drill.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "support/memoryview.h"
#include "support/random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace quendril {
namespace {

using test::MemoryView;
using test::ScriptedRandom;
using Field = ExerciseView::Field;

// Loads the shipped vocabulary through `Drill::Init`. The ranges of the first question's draws
// come from an independent count of the files, so a list size that disagrees with that count fails
// at the first draw.
class SampleVocabulary : public testing::Test {
protected:
    void SetUp() override {
        random.script({{1, 6, 1}, {0, lastVerb(), 0}, {0, lastNoun(), 0}});
        const auto error = drill.Init();
        ASSERT_FALSE(error) << error->message();
    }

    // Vocabulary lines counted by a reader of its own, not the drill's.
    static std::int32_t countLines(std::string_view name) {
        // Reads UTF-16 little-endian, low byte first. A trailing odd byte is dropped.
        std::ifstream in(applicationFolder() / name, std::ios::binary);
        std::u16string text;
        char pair[2];
        while (in.read(pair, 2))
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(pair[0]) |
                                                 static_cast<unsigned char>(pair[1]) << 8));
        std::int32_t count = 0;
        // Index 0 holds the byte-order mark. Only lines ended by CRLF are counted, so a last line
        // without one is not. Empty lines and lines starting with an apostrophe are skipped.
        std::size_t begin = 1; // after the byte-order mark
        for (std::size_t end; (end = text.find(u"\r\n", begin)) != std::u16string::npos;
             begin = end + 2) {
            const std::u16string line = text.substr(begin, end - begin);
            if (line.empty() || line.front() == u'\'')
                continue;
            ++count;
        }
        return count;
    }
    static std::int32_t lastVerb() { return countLines("verbs.txt") - 1; }
    static std::int32_t lastNoun() { return countLines("nouns.txt") - 1; }

    MemoryView view;
    ScriptedRandom random;
    Drill drill{view, random, applicationFolder()};
};

// Both files must start with the mark FF FE, and every LF code unit (0A 00 at an even offset) must
// follow a CR unit. Requiring i ≥ 4 keeps the unit checked after the mark.
TEST_F(SampleVocabulary, IsUtf16LittleEndianWithMarkAndCrLf) {
    for (const char* name : {"nouns.txt", "verbs.txt"}) {
        std::ifstream in(applicationFolder() / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(bytes.size(), 2u) << name;
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << name;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            if (bytes[i] == '\n' && bytes[i + 1] == 0) {
                ASSERT_GE(i, 4u);
                EXPECT_EQ(bytes.substr(i - 2, 2), std::string("\r\0", 2))
                    << name << ": LF without CR at byte " << i;
            }
        }
    }
}

// Nouns have 7 non-empty fields and are stored in NFC. Verb lines have 8 tabs and prepositions 2.
// The case is field `tabs`, counted from 1: 0 to 6 for verbs, 1 to 6 for prepositions. Each of the
// 7 case values must be used, and the list sizes must match the independent count.
TEST_F(SampleVocabulary, EveryLineHasTheLayoutOfItsKind) {
    EXPECT_GE(drill.listNouns.size(), 25u);
    for (const std::string_view line : drill.listNouns) {
        EXPECT_EQ(Drill::CountSymbols("\t", line), 6) << line;
        for (std::int64_t field = 1; field <= 7; ++field)
            EXPECT_FALSE(NthField(line, "\t", field).empty()) << line;
        EXPECT_EQ(normalizeNfc(line), line) << "stored composed: " << line;
    }

    std::set<std::string> cases;
    std::size_t verbs = 0;
    std::size_t prepositions = 0;
    for (const std::string_view line : drill.listVerbs) {
        const std::int32_t tabs = Drill::CountSymbols("\t", line);
        ASSERT_TRUE(tabs == 8 || tabs == 2) << line;
        const std::string caseField(NthField(line, "\t", tabs));
        EXPECT_TRUE(caseField.size() == 1 && caseField[0] >= (tabs == 2 ? '1' : '0') &&
                    caseField[0] <= '6')
            << line;
        cases.insert(caseField);
        ++(tabs == 2 ? prepositions : verbs);
    }
    EXPECT_GE(verbs, 25u);
    EXPECT_GE(prepositions, 6u);
    EXPECT_EQ(cases, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(static_cast<std::int32_t>(drill.listVerbs.size()) - 1, lastVerb());
    EXPECT_EQ(static_cast<std::int32_t>(drill.listNouns.size()) - 1, lastNoun());
}

// The English field is the last one, number tabs+1. Each field is framed by newlines, so that
// "\nto be\n" matches only a whole field.
TEST_F(SampleVocabulary, CoversEveryKindOfEnglishVerb) {
    std::string english = "\n";
    for (const std::string_view line : drill.listVerbs)
        english += std::string(NthField(line, "\t", Drill::CountSymbols("\t", line) + 1)) + "\n";
    for (const char* needle : {"(s)", "(es)", "y(ies)", "oneself", "/", "(", "\nto be\n",
                               "\nto have\n", "\nbe able to\n", "\ncan\n", "\nmust\n", "\nmay\n"})
        EXPECT_NE(english.find(needle), std::string::npos) << needle;
}

// Every verb with every person, and every noun, gives a phrase whose revealed answer Next accepts.
TEST_F(SampleVocabulary, EveryExerciseCanBeAnswered) {
    EXPECT_EQ(view.text(Field::editQuestion), "I am the tower");
    const auto verbCount = static_cast<std::int32_t>(drill.listVerbs.size());
    const auto nounCount = static_cast<std::int32_t>(drill.listNouns.size());
    for (std::int32_t verb = 0; verb < verbCount; ++verb) {
        for (std::int32_t person = 1; person <= 6; ++person) {
            // Spreads the nouns over verbs and persons: with 30 nouns, verb 4 and person 5 would
            // give noun 29.
            const std::int32_t noun = (verb * 6 + person) % nounCount;
            // The answer to the question now shown is revealed. NextQuestion grades it, then
            // builds the next question from the draws scripted just before.
            drill.ShowAnswer();
            const std::string answer = view.text(Field::editAnswer);
            random.script({{1, 6, person}, {0, verbCount - 1, verb}, {0, nounCount - 1, noun}});
            drill.NextQuestion();
            EXPECT_FALSE(answer.empty());
            EXPECT_EQ(view.text(Field::editResult), "Last answer was correct.") << answer;
            EXPECT_FALSE(view.text(Field::editQuestion).empty());
            for (const char* marker : {"(s)", "(es)", "(ies)", "oneself"})
                EXPECT_EQ(InStr(view.text(Field::editQuestion), marker), 0)
                    << marker << " is left in " << view.text(Field::editQuestion);
        }
    }
}

} // namespace
} // namespace quendril
