// The English side of an exercise: conjugation with its markers, the irregular verbs and the
// reflexive pronouns, the reduction of alternatives, and the English fields of verb and noun lines.
#include "core/drill.h"
#include "support/memoryview.h"
#include "support/random.h"

#include <gtest/gtest.h>

#include <array>

namespace quendril {
namespace {

using test::MemoryView;
using test::ScriptedRandom;

// The drill is built on the folder "." and never loaded. The tab is set by hand because the
// constructor leaves it empty, and the line-splitting methods tested here use drill.tab.
class English : public testing::Test {
protected:
    English() { drill.tab = "\t"; }

    // EnglishConjugate takes its person from drill.currentPerson, not from an argument, so the
    // helper sets that first.
    std::string conjugate(std::string_view field, std::int32_t person) {
        drill.currentPerson = person;
        return drill.EnglishConjugate(field);
    }

    MemoryView view;
    ScriptedRandom random;
    Drill drill{view, random, "."};
};

// The irregular verbs, person 0 to 6, as the learner sees them; each is recognised with and
// without "to ".
TEST_F(English, ConjugatesTheIrregularVerbsForEveryPerson) {
    // Each verb's forms are indexed by person, from 0 (the infinitive without "to") to 6.
    const struct {
        std::array<std::string_view, 2> fields;
        std::array<std::string_view, 7> forms;
    } table[] = {
        {{"to be", "be"}, {"be", "am", "are", "is", "are", "are", "are"}},
        {{"to have", "have"}, {"have", "have", "have", "has", "have", "have", "have"}},
        {{"to be able to", "be able to"},
         {"be able to", "am able to", "are able to", "is able to", "are able to", "are able to",
          "are able to"}},
    };
    // Both spellings of each verb must give the same seven forms.
    for (const auto& verb : table)
        for (const std::string_view field : verb.fields)
            for (std::int32_t person = 0; person <= 6; ++person)
                EXPECT_EQ(conjugate(field, person), verb.forms[static_cast<std::size_t>(person)])
                    << '"' << field << "\" for person " << person;
}

// Outside persons 0 to 6, "to be" and "be able to" come back exactly as written, but "to have"
// comes back as "have" without its "to ".
TEST_F(English, IrregularVerbsOutsideThePersonsStayAsWrittenExceptHave) {
    for (const std::int32_t person : {-1, 7}) {
        EXPECT_EQ(conjugate("to be", person), "to be");
        EXPECT_EQ(conjugate("be able to", person), "be able to");
        EXPECT_EQ(conjugate("to have", person), "have");
    }
}

// operator<< makes gtest print the field and person of a failing case.
struct ConjugationCase {
    std::string_view field;
    std::int32_t person;
    std::string_view english;

    friend std::ostream& operator<<(std::ostream& os, const ConjugationCase& c) {
        return os << '"' << c.field << "\" person " << c.person;
    }
};

// The English fixture is combined with a parameter so that these cases can use its conjugate
// helper.
class ConjugationTest : public English, public testing::WithParamInterface<ConjugationCase> {};

TEST_P(ConjugationTest, ResolvesMarkersAndReflexives) {
    const ConjugationCase& c = GetParam();
    EXPECT_EQ(conjugate(c.field, c.person), c.english)
        << '"' << c.field << "\" for person " << c.person;
}

// A marker in parentheses is added only for person 3: "run(s)" gives "runs" for 3 and "run" for 0
// and 1, and "study(ies)" gives "studies", with "ies" replacing the final "y". A field that is
// only "(ies)" stays as it is for person 3 but becomes empty for person 2. "oneself" becomes the
// person's reflexive pronoun, and stays "oneself" for 0 and for an out-of-range 9. "To be" with a
// capital is not treated as irregular.
INSTANTIATE_TEST_SUITE_P(
    English, ConjugationTest,
    testing::Values(ConjugationCase{"run(s)", 3, "runs"}, ConjugationCase{"run(s)", 1, "run"},
                    ConjugationCase{"run(s)", 0, "run"}, ConjugationCase{"go(es)", 3, "goes"},
                    ConjugationCase{"go(es)", 6, "go"}, ConjugationCase{"study(ies)", 3, "studies"},
                    ConjugationCase{"study(ies)", 1, "study"},
                    ConjugationCase{"study(ies)", 6, "study"}, ConjugationCase{"(ies)", 3, "(ies)"},
                    ConjugationCase{"(ies)", 2, ""},
                    ConjugationCase{"get(s) up and go(es) out", 3, "gets up and goes out"},
                    ConjugationCase{"get(s) up and go(es) out", 2, "get up and go out"},
                    ConjugationCase{"wash(es) oneself", 3, "washes himself"},
                    ConjugationCase{"wash(es) oneself", 4, "wash ourselves"},
                    ConjugationCase{"wash(es) oneself", 0, "wash oneself"},
                    ConjugationCase{"wash(es) oneself", 1, "wash myself"},
                    ConjugationCase{"wash(es) oneself", 2, "wash yourself"},
                    ConjugationCase{"wash(es) oneself", 5, "wash yourselves"},
                    ConjugationCase{"wash(es) oneself", 6, "wash themselves"},
                    ConjugationCase{"wash(es) oneself", 9, "wash oneself"},
                    ConjugationCase{"to be oneself", 5, "to be yourselves"},
                    ConjugationCase{"see(s)/watch(es) (a film)", 3, "sees/watches (a film)"},
                    ConjugationCase{"To be", 3, "To be"}, ConjugationCase{"", 3, ""},
                    ConjugationCase{"tree", 3, "tree"}));

struct SlashCase {
    std::string_view text;
    std::string_view reduced;

    friend std::ostream& operator<<(std::ostream& os, const SlashCase& c) {
        return os << '"' << c.text << '"';
    }
};

class RemoveFromSlashTest : public testing::TestWithParam<SlashCase> {};

// RemoveFromSlash keeps the text before the first "/" followed by a space, then everything from
// the first "(" after that slash. So "house/home" becomes "house " and "/home" becomes " ".
TEST_P(RemoveFromSlashTest, KeepsTheFirstAlternativeAndTheRemark) {
    EXPECT_EQ(Drill::RemoveFromSlash(GetParam().text), GetParam().reduced);
}

// Text with no slash is returned unchanged. A slash inside the remark is not cut, as in "(with
// sb./to sb.)". Every parenthesis after the first slash is kept, which is why "key (of a lock)/key
// (music) (rare)" keeps both "(music)" and "(rare)".
INSTANTIATE_TEST_SUITE_P(
    English, RemoveFromSlashTest,
    testing::Values(SlashCase{"house/home", "house "},
                    SlashCase{"speak/talk (with sb./to sb.)", "speak (with sb./to sb.)"},
                    SlashCase{"tree", "tree"}, SlashCase{"tree (old)", "tree (old)"},
                    SlashCase{"/home", " "}, SlashCase{"", ""},
                    SlashCase{"lúma/luna (poetic)", "lúma (poetic)"},
                    // A "(" before the first "/" belongs to the first alternative: it is not
                    // taken again as a remark.
                    SlashCase{"tree (old)/wood", "tree (old) "},
                    SlashCase{"key (of a lock)/key (music) (rare)",
                              "key (of a lock) (music) (rare)"}));

// GetEnglishVerb conjugates the text after the line's last tab for currentPerson and stores the
// whole line in strCurrentVerb. A line without tabs is conjugated whole.
TEST_F(English, VerbLineGivesItsLastFieldConjugated) {
    drill.listVerbs = {"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)",
                       "see(s) without tabs"};
    drill.currentPerson = 3;
    EXPECT_EQ(drill.GetEnglishVerb(0), "sees");
    EXPECT_EQ(drill.strCurrentVerb, drill.listVerbs[0]);
    EXPECT_EQ(drill.GetEnglishVerb(1), "sees without tabs");
    EXPECT_EQ(drill.strCurrentVerb, "see(s) without tabs");
}

// GetEnglishNoun stores the line in strCurrentNoun and returns its last field. That field is
// reduced through RemoveFromSlash only when verbs and prepositions are both off.
TEST_F(English, NounIsReducedOnlyWhenNounsArePractisedAlone) {
    drill.listNouns = {"doma\tdomas\tdoman\tdomam\tdomad\tdomae\thouse/home"};
    EXPECT_EQ(drill.GetEnglishNoun(0), "house/home");
    EXPECT_EQ(drill.strCurrentNoun, drill.listNouns[0]);

    // Each mixed setting, with one of the two still on, keeps the English as written.
    for (const auto& [verbs, prepositions] : {std::pair{true, false}, {false, true}}) {
        drill.tfVerbs = verbs;
        drill.tfPrepositions = prepositions;
        EXPECT_EQ(drill.GetEnglishNoun(0), "house/home");
    }
    drill.tfVerbs = drill.tfPrepositions = false;
    EXPECT_EQ(drill.GetEnglishNoun(0), "house ");
}

// The case field is the one just before the last tab. Only the exact text "0" marks a verb
// followed by an infinitive, so " 0", "00" and an empty field do not.
TEST_F(English, RequiresInfinitiveOnlyForACaseFieldOfExactlyZero) {
    const struct {
        std::string_view line;
        bool infinitive;
    } table[] = {
        {"mozon\tmozo\tmozas\tmozat\tmozome\tmozete\tmozont\t0\tcan", true},
        {"x\t0\tcan", true},
        {"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t3\tsee(s)", false},
        {"x\t 0\tcan", false},
        {"x\t00\tcan", false},
        {"x\t\tcan", false},
        {"0", false}, // no tab: field 0 is empty
        {"", false},
    };
    for (const auto& row : table)
        EXPECT_EQ(drill.RequiresInfinitive(row.line), row.infinitive) << '"' << row.line << '"';
}

} // namespace
} // namespace quendril
