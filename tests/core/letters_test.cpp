// The letters offered for typing: those beyond ASCII in the answer side of the vocabulary, as a
// reader sees them, in alphabetical order.
#include "core/letters.h"
#include "core/vocabularyfile.h"
#include "platform/text.h"
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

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
        // Letters with a mark that no one character holds, and one that composes: offered whole,
        // after the letter alone (then passed over as one met before) or on their own.
        LettersCase{"MarksOnLetters",
                    {"\u00EA\tq\u0301a\t\u00EA\u0323\tb\tc\td\tthe thing",
                     "q\u0301\t\u00EA\u0323\tx\u00EA\u0323\tb\tc\td\tthe thing"},
                    {},
                    {"\u00EA", "\u1EC7", "q\u0301"}},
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

// The letters as the grapheme rules alone find them in every answer field, without the shortcuts
// that the gathering takes for letters met before.
std::vector<std::string> byTheRules(const WordList& nouns, const WordList& verbs) {
    std::set<std::string> found;
    const auto gather = [&](std::string_view line, const LineLayout& layout) {
        const std::string_view answers = answerFields(line, layout, fieldCount(line));
        for (std::size_t start = 0; start <= answers.size();) {
            const std::size_t end = std::min(answers.find('\t', start), answers.size());
            forEachNonAsciiGrapheme(answers.substr(start, end - start), [&](std::string_view c) {
                const std::string letter = normalizeNfc(c);
                if (std::any_of(letter.begin(), letter.end(),
                                [](char b) { return static_cast<unsigned char>(b) >= 0x80; }) &&
                    isVisibleGrapheme(letter))
                    found.insert(letter);
            });
            start = end + 1;
        }
    };
    for (const std::string_view line : nouns)
        gather(line, kNounLine);
    for (const std::string_view line : verbs)
        gather(line, layoutOf(verbFileLineKind(fieldCount(line))));
    std::vector<std::string> letters(found.begin(), found.end());
    sortAlphabetically(letters);
    return letters;
}

TEST(Letters, LettersMetBeforeAreFoundAsTheGraphemeRulesFindThem) {
    // Letters of no grapheme class, and characters of every class that joins: marks, a spacing
    // mark, a prefix, a joiner, Hangul jamo, regional indicators, a virama between consonants;
    // ASCII, blanks and controls.
    const char* const pieces[] = {
        "a",      "k",          " ",          "\x01",       "\u0434", "\u043E", "\u015F", "\u00E9",
        "\u0301", "\u0308",     "\u093F",     "\u0915",     "\u0600", "\u200D", "\u1100", "\u1161",
        "\u11A8", "\U0001F1E9", "\U0001F1EA", "\U0001F600", "\uAC00", "\u094D", "\u0937"};
    // Many small vocabularies, so that a letter missed in one line is seldom found in another.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        // Common pieces first, so that lines repeat letters met before, as real ones do.
        const auto field = [&] {
            std::string text;
            const std::size_t length = 1 + pick(6);
            for (std::size_t i = 0; i < length; ++i)
                text += pieces[pick(3) == 0 ? pick(std::size(pieces)) : pick(8)];
            return text;
        };
        WordList nouns;
        WordList verbs;
        const std::size_t lines = 1 + pick(12);
        for (std::size_t line = 0; line < lines; ++line) {
            std::string noun;
            for (int i = 0; i < 6; ++i)
                noun += field() + "\t";
            nouns.push_back(noun + "English");
            std::string verb = field();
            if (pick(4) != 0) {
                for (int i = 0; i < 6; ++i)
                    verb += "\t" + field();
                verb += "\t4";
            } else {
                verb += "\t3";
            }
            verbs.push_back(verb + "\tEnglish");
        }
        EXPECT_EQ(lettersToOffer(nouns, verbs, "\t"), byTheRules(nouns, verbs)) << "seed " << seed;
    }
}

} // namespace
} // namespace quendril
