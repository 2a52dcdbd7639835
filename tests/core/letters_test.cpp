// The letters offered for typing: those beyond ASCII in the answer side of the vocabulary, as a
// reader sees them, in alphabetical order.
#include "core/letters.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

struct LettersCase {
    const char* name;
    WordList nouns;
    WordList verbs;
    std::vector<std::string> letters;

    friend std::ostream& operator<<(std::ostream& os, const LettersCase& c) { return os << c.name; }
};

class LettersTest : public testing::TestWithParam<LettersCase> {};

TEST_P(LettersTest, AreTheAnswersLettersBeyondAscii) {
    EXPECT_EQ(lettersToOffer(GetParam().nouns, GetParam().verbs, "\t"), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LettersTest,
    testing::Values(
        LettersCase{"AsciiOnly",
                    {"pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower"},
                    {"pelu\t5\tin front of"},
                    {}},
        LettersCase{"LatinWithDiacritics",
                    {"šala\tšalë\tšalé\tŠala\tšala\tšalú\tthe hall"},
                    {"ĝon\tĝo\tĝas\tĝat\tĝome\tĝete\tŝont\t4\tgo(es)"},
                    {"é", "ë", "ĝ", "ŝ", "š", "Š", "ú"}},
        LettersCase{"Turkish",
                    {"ışık\tışığın\tışığa\tışığı\tışıkta\tışıktan\tlight"},
                    {"görmek\tgörürüm\tgörürsün\tgörür\tgörürüz\tgörürsünüz\tgörürler\t4\tsee(s)"},
                    {"ğ", "ı", "ö", "ş", "ü"}},
        LettersCase{"Cyrillic",
                    {"дом\tдома\tдому\tдом\tдомом\tДоме\thouse"},
                    {"перед\t5\tin front of"},
                    {"а", "д", "Д", "е", "м", "о", "п", "р", "у"}},
        // Written decomposed, e and a combining acute: offered as the one letter é.
        LettersCase{"CombiningMarkDecomposed",
                    {"cafe\xCC\x81\tcafe\xCC\x81s\tb\tc\td\te\tcoffee"},
                    {},
                    {"é"}},
        // A non-breaking space, a soft hyphen (a format character) and U+FFFD are no letters.
        LettersCase{"InvisiblesAndReplacement",
                    {"a\xC2\xA0"
                     "b\ta\xC2\xAD"
                     "b\t\xEF\xBF\xBD\tc\td\te\tthe thing"},
                    {},
                    {}},
        // Letters of the English fields, and of the case field, are not asked for.
        LettersCase{"EnglishFieldsAreNotAnswers",
                    {"pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe café"},
                    {"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s) naïvely",
                     "über\t3\tover/über"},
                    {"ü"}},
        // A preposition asks its first field only.
        LettersCase{"PrepositionField", {}, {"ad\t3\tå"}, {}},
        LettersCase{"SwitchedOffLists", {""}, {""}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace quendril
