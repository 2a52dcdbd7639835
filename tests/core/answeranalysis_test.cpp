// What a learner is told after a wrong answer, for every kind of question, and the running score.
#include "core/answeranalysis.h"
#include "core/drill.h"
#include "support/handmadeexercise.h"
#include "support/memoryview.h"
#include "support/random.h"
#include "support/samplelines.h"
#include "support/words.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

using test::holdsWord;
using test::kKalon;
using test::kMozon;
using test::kPelu;
using test::kPira;

using Field = ExerciseView::Field;
using Part = AnswerAnalysis::Part;

// A verb line holds the infinitive, then the six persons from 'I' to 'they', then the number of
// the case the verb takes, then the English. The hints below read 3 as dative, 4 accusative, 5
// ablative and 6 locative. Each form of this reflexive verb is two words, so matching must span a
// blank.
const std::string kLavon =
    "lavon se\tlavo se\tlavas se\tlavat se\tlavome se\tlavete se\tlavont se\t4\twash(es) oneself";
// "we" and "they" share a form here.
const std::string kDazon = "dazon\tdazo\tdazas\tdazat\tdazome\tdazete\tdazome\t3\tgive(s)/hand(s)";
// The dative and the ablative share a form here.
const std::string kSela = "sela\tselas\tselan\tselam\tselan\tselae\tthe hall";
// A reflexive verb with the locative: "he enjoys himself in the letter", ĝuat se letrae.
const std::string kGuon = "\u011Duon se\t\u011Duo se\t\u011Duas se\t\u011Duat se\t\u011Duome "
                          "se\t\u011Duete se\t\u011Duont se\t6\tenjoy(s) oneself in";
// A noun line holds six case forms in the order nominative, genitive, dative, accusative,
// ablative, locative, then the English. Letrae is the locative that kGuon's 6 asks for.
const std::string kLetra = "letra\tletras\tletran\tletram\tletrad\tletrae\tthe letter";
// One form is the first word of another: the longer one is what was typed.
const std::string kSidon = "sidon\tsido\tsido se\tsidat\tsidome\tsidete\tsidont\t5\tsit(s) on";
// Verbs of several meanings, each with its third-person marker, one with a remark after them.
const std::string kIron = "iron\tiro\tiras\tirat\tirome\tirete\tiront\t3\tgo(es) to/walk(s) to "
                          "(on foot)";
// There are two meanings with one marker each; the hint names only the first, as 'speak about',
// without its '(s)'.
const std::string kParlir =
    "parlir\tparli\tparlis\tparlit\tparlime\tparlite\tparlint\t6\tspeak(s) about/talk(s) about";
// Every form here carries a precomposed ú, so the rows below check that such forms are matched and
// named like plain ones.
const std::string kLuma =
    "l\u00FAma\tl\u00FAmas\tl\u00FAman\tl\u00FAmam\tl\u00FAmad\tl\u00FAmae\tthe moon";
// A name, written with a capital.
const std::string kRoma = "Roma\tRomas\tRoman\tRomam\tRomad\tRomae\tRome";

using test::Kinds;

// Each row gives the words' lines (empty when that kind is not asked), the person asked (0 for the
// infinitive, a preposition or a noun alone), the kinds the drill may ask, the text typed, and the
// expected hint and verdict on each part.
struct HintCase {
    const char* name;
    std::string verb;
    std::string noun;
    std::int32_t person;
    Kinds kinds;
    std::string typed;
    std::string hint;
    Part verbPart;
    Part nounPart;

    // This lets gtest print a failing row by its name rather than by its bytes.
    friend std::ostream& operator<<(std::ostream& os, const HintCase& c) { return os << c.name; }
};

// HandMadeExercise supplies the drill, the view and setExercise used below.
class HintTest : public testing::TestWithParam<HintCase>, protected test::HandMadeExercise {};

TEST_P(HintTest, SaysWhatIsWrongWithoutGivingTheAnswerAway) {
    const HintCase& c = GetParam();
    setExercise(c.verb, c.noun, c.person, c.kinds);

    // analyseAnswer is called directly on the exercise, so these three checks do not depend on how
    // Next scores the answer.
    const AnswerAnalysis analysis = analyseAnswer(drill.exercise(), c.typed);
    EXPECT_EQ(analysis.hint, c.hint);
    EXPECT_EQ(analysis.verb, c.verbPart);
    EXPECT_EQ(analysis.noun, c.nounPart);

    // No hint holds a form that was asked for and not typed.
    view.setText(Field::editAnswer, c.typed);
    // ShowAnswer writes the expected answer into the answer field, and the loop below splits that
    // answer into words.
    drill.ShowAnswer();
    const std::string answer = view.text(Field::editAnswer);
    // The answer is split at single blanks. For example, with kalome piram asked and kalont piram
    // typed, kalome was not typed, so the hint must not hold it, while piram was typed and may
    // appear.
    for (std::size_t start = 0; start < answer.size();) {
        std::size_t end = answer.find(' ', start);
        if (end == std::string::npos)
            end = answer.size();
        const std::string word = answer.substr(start, end - start);
        // The check is on substrings: a word found anywhere in the typed text, even inside a
        // longer word, is passed over.
        if (c.typed.find(word) == std::string::npos) {
            EXPECT_FALSE(holdsWord(analysis.hint, word)) << "gives away " << word;
        }
        start = end + 1;
    }
}

// Each row takes one path through the analysis. Blanks and capitals alone leave both parts Right,
// with a hint about them. A wrong person or case is OtherForm and is named. A word matching no
// form is Unknown. A form of several words cut short is Incomplete. A part the question does not
// ask is NotAsked, and anything typed for it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintTest,
    testing::Values(
        // A verb and its noun; "we see the tower": kalome piram.
        HintCase{"Right", kKalon, kPira, 4, Kinds::All, "kalome piram", "", Part::Right,
                 Part::Right},
        HintCase{"DoubledBlank", kKalon, kPira, 4, Kinds::All, "kalome  piram",
                 "Remove the extra blank.", Part::Right, Part::Right},
        HintCase{"BlankAtTheEnd", kKalon, kPira, 4, Kinds::All, "kalome piram ",
                 "Remove the extra blank.", Part::Right, Part::Right},
        HintCase{"Capitals", kKalon, kPira, 4, Kinds::All, "Kalome Piram",
                 "Mind the capital letters.", Part::Right, Part::Right},
        HintCase{"CapitalsAndBlank", kKalon, kPira, 4, Kinds::All, " Kalome piram",
                 "Mind the capital letters, and remove the extra blank.", Part::Right, Part::Right},
        HintCase{"CapitalExpected", kKalon, kRoma, 4, Kinds::All, "kalome romam",
                 "Mind the capital letters.", Part::Right, Part::Right},
        HintCase{"OtherPerson", kKalon, kPira, 4, Kinds::All, "kalont piram",
                 "The noun is right. That form is for 'they'; the question asks for 'we'.",
                 Part::OtherForm, Part::Right},
        HintCase{"YouPluralForYouSingular", kKalon, kPira, 2, Kinds::All, "kalete piram",
                 "The noun is right. That form is for 'you (Pl.)'; the question asks for 'you "
                 "(Sing.)'.",
                 Part::OtherForm, Part::Right},
        HintCase{"YouSingularForYouPlural", kKalon, kPira, 5, Kinds::All, "kalas piram",
                 "The noun is right. That form is for 'you (Sing.)'; the question asks for 'you "
                 "(Pl.)'.",
                 Part::OtherForm, Part::Right},
        HintCase{"Infinitive", kKalon, kPira, 4, Kinds::All, "kalon piram",
                 "The noun is right. That form is for the infinitive; the question asks for "
                 "'we'.",
                 Part::OtherForm, Part::Right},
        HintCase{"OtherCase", kKalon, kPira, 4, Kinds::All, "kalome piran",
                 "The verb form is right. That is the dative; after 'see' the noun takes the "
                 "accusative.",
                 Part::Right, Part::OtherForm},
        HintCase{"Genitive", kKalon, kPira, 4, Kinds::All, "kalome piras",
                 "The verb form is right. That is the genitive; after 'see' the noun takes the "
                 "accusative.",
                 Part::Right, Part::OtherForm},
        HintCase{"Locative", kKalon, kPira, 4, Kinds::All, "kalome pirae",
                 "The verb form is right. That is the locative; after 'see' the noun takes the "
                 "accusative.",
                 Part::Right, Part::OtherForm},
        HintCase{"LocativeAsked", kGuon, kLetra, 3, Kinds::All, "\u011Duat se letram",
                 "The verb form is right. That is the accusative; after 'enjoy oneself in' the "
                 "noun takes the locative.",
                 Part::Right, Part::OtherForm},
        // The first meaning of several, once, and without its marker.
        HintCase{"FirstMeaning", kIron, kLuma, 1, Kinds::All, "iro l\u00FAmam",
                 "The verb form is right. That is the accusative; after 'go to' the noun takes "
                 "the dative.",
                 Part::Right, Part::OtherForm},
        HintCase{"FirstMeaningWithoutRemark", kParlir, kLuma, 1, Kinds::All, "parli l\u00FAmam",
                 "The verb form is right. That is the accusative; after 'speak about' the noun "
                 "takes the locative.",
                 Part::Right, Part::OtherForm},
        HintCase{"BothOtherForms", kKalon, kPira, 4, Kinds::All, "kalont piran",
                 "That verb form is for 'they', not 'we', and that noun is the dative, not the "
                 "accusative.",
                 Part::OtherForm, Part::OtherForm},
        HintCase{"NounMissing", kKalon, kPira, 4, Kinds::All, "kalome",
                 "The verb form is right. The noun is missing.", Part::Right, Part::Missing},
        HintCase{"VerbMissing", kKalon, kPira, 4, Kinds::All, "piram",
                 "The noun is right. The verb form is missing.", Part::Missing, Part::Right},
        HintCase{"UnknownNoun", kKalon, kPira, 4, Kinds::All, "kalome pyram",
                 "The verb form is right. But the noun is not a form of this noun.", Part::Right,
                 Part::Unknown},
        HintCase{"UnknownVerb", kKalon, kPira, 4, Kinds::All, "kalomo piram",
                 "The noun is right. But the first word is not a form of this verb.", Part::Unknown,
                 Part::Right},
        HintCase{"OtherPersonUnknownNoun", kKalon, kPira, 4, Kinds::All, "kalat xyz",
                 "That form is for 'he'; the question asks for 'we'. And the noun is not a form "
                 "of this noun.",
                 Part::OtherForm, Part::Unknown},
        HintCase{"NothingRecognised", kKalon, kPira, 4, Kinds::All, "abc xyz",
                 "Neither part matches a form of these words.", Part::Unknown, Part::Unknown},
        HintCase{"SomethingBetween", kKalon, kPira, 4, Kinds::All, "kalome la piram",
                 "Both words are right, but something stands between them.", Part::Right,
                 Part::Right},
        HintCase{"WordPrefixIsNoForm", kKalon, kPira, 4, Kinds::All, "kalomepiram",
                 "Neither part matches a form of these words.", Part::Unknown, Part::Unknown},
        // A form shared by two persons is right when it is the one asked, and named with
        // both when it is not.
        HintCase{"SharedFormAsked", kDazon, kSela, 6, Kinds::All, "dazome selan", "", Part::Right,
                 Part::Right},
        HintCase{"SharedFormOfOthers", kDazon, kSela, 1, Kinds::All, "dazome selan",
                 "The noun is right. That form is for 'we' or 'they'; the question asks for "
                 "'I'.",
                 Part::OtherForm, Part::Right},
        HintCase{"SharedCase", kKalon, kSela, 4, Kinds::All, "kalome selan",
                 "The verb form is right. That is the dative or the ablative; after 'see' the "
                 "noun takes the accusative.",
                 Part::Right, Part::OtherForm},
        // Forms with blanks in them, and English with markers and a reflexive.
        HintCase{"FormsWithBlanks", kLavon, kPira, 1, Kinds::All, "lavat se piram",
                 "The noun is right. That form is for 'he'; the question asks for 'I'.",
                 Part::OtherForm, Part::Right},
        HintCase{"ReflexiveGovernor", kLavon, kPira, 1, Kinds::All, "lavo se piran",
                 "The verb form is right. That is the dative; after 'wash oneself' the noun "
                 "takes the accusative.",
                 Part::Right, Part::OtherForm},
        HintCase{"LongerFormTyped", kSidon, kPira, 2, Kinds::All, "sido se piras",
                 "The verb form is right. That is the genitive; after 'sit on' the noun takes the "
                 "ablative.",
                 Part::Right, Part::OtherForm},
        HintCase{"LongerFormOfAnother", kSidon, kPira, 1, Kinds::All, "sido se pirad",
                 "The noun is right. That form is for 'you (Sing.)'; the question asks for 'I'.",
                 Part::OtherForm, Part::Right},
        // A form of several words typed without its last word: incomplete, and the missing word
        // not given away.
        HintCase{"ReflexiveWithoutItsPronoun", kGuon, kLetra, 3, Kinds::All, "\u011Duat letrae",
                 "The noun is right. The verb form is incomplete.", Part::Incomplete, Part::Right},
        HintCase{"ReflexiveWithoutItsPronounOtherCase", kLavon, kPira, 1, Kinds::All, "lavo piran",
                 "That is the dative; after 'wash oneself' the noun takes the accusative. The "
                 "verb form is incomplete too.",
                 Part::Incomplete, Part::OtherForm},
        HintCase{"ReflexiveFirstWordAlone", kLavon, kPira, 1, Kinds::All, "lavo",
                 "The verb form is incomplete, and the noun is missing.", Part::Incomplete,
                 Part::Missing},
        HintCase{"ReflexiveFirstWordUnknownNoun", kLavon, kPira, 1, Kinds::All, "lavo xyz",
                 "The verb form is incomplete, and the noun is not a form of this noun.",
                 Part::Incomplete, Part::Unknown},
        // A wrong word where the rest of the form belongs: no form of the verb, not an incomplete
        // one.
        HintCase{"ReflexiveWithAWrongPronoun", kGuon, kLetra, 3, Kinds::All, "\u011Duat sin letrae",
                 "The noun is right. But the first word is not a form of this verb.", Part::Unknown,
                 Part::Right},
        HintCase{"ReflexiveAloneWithoutItsPronoun", kLavon, "", 3, Kinds::VerbsAlone, "lavat",
                 "The verb form is incomplete.", Part::Incomplete, Part::NotAsked},
        HintCase{"AlternativesGovernor", kDazon, kPira, 2, Kinds::All, "dazas piram",
                 "The verb form is right. That is the accusative; after 'give' the noun takes "
                 "the dative.",
                 Part::Right, Part::OtherForm},
        // A preposition and its noun: pelu pirad.
        HintCase{"PrepositionOtherCase", kPelu, kPira, 0, Kinds::All, "pelu piram",
                 "The preposition is right. That is the accusative; after 'in front of' the noun "
                 "takes the ablative.",
                 Part::Right, Part::OtherForm},
        HintCase{"PrepositionUnknown", kPelu, kPira, 0, Kinds::All, "pela pirad",
                 "The noun is right. But the first word is not the preposition asked.",
                 Part::Unknown, Part::Right},
        // A verb followed by an infinitive asks the verb form alone: mozat.
        HintCase{"InfinitiveVerbOtherPerson", kMozon, kPira, 3, Kinds::All, "mozont",
                 "That form is for 'they'; the question asks for 'he'.", Part::OtherForm,
                 Part::NotAsked},
        HintCase{"InfinitiveVerbWithNoun", kMozon, kPira, 3, Kinds::All, "mozat piram",
                 "The verb form is right; nothing more is asked.", Part::Right, Part::NotAsked},
        // Verbs alone, person 0: kalon.
        HintCase{"VerbAloneOtherPerson", kKalon, "", 0, Kinds::VerbsAlone, "kalat",
                 "That form is for 'he'; the question asks for the infinitive.", Part::OtherForm,
                 Part::NotAsked},
        HintCase{"VerbAloneUnknown", kKalon, "", 0, Kinds::VerbsAlone, "kalun",
                 "That is not a form of this verb.", Part::Unknown, Part::NotAsked},
        // Nouns alone: pira.
        HintCase{"NounAloneOtherCase", "", kPira, 0, Kinds::NounsAlone, "piram",
                 "That is the accusative; a noun alone is asked in the nominative.", Part::NotAsked,
                 Part::OtherForm},
        HintCase{"NounAloneUnknown", "", kPira, 0, Kinds::NounsAlone, "pyra",
                 "That is not a form of this noun.", Part::NotAsked, Part::Unknown}),
    [](const auto& row) { return std::string(row.param.name); });

// The score, as the question cycle keeps it.
class ScoreTest : public testing::Test, protected test::HandMadeExercise {
protected:
    // With one verb and one noun, every question drawn uses kKalon and kPira.
    ScoreTest() {
        drill.listVerbs = {kKalon};
        drill.listNouns = {kPira};
    }

    // A new question: "we see the tower", kalome piram.
    void nextQuestionIsWe() { random.script({{1, 6, 4}, {0, 0, 0}, {0, 0, 0}}); }

    // The text is typed into the answer field and then Next is pressed, which is the path by which
    // the drill scores.
    void next(const std::string& typed) {
        view.setText(Field::editAnswer, typed);
        drill.NextQuestion();
    }

    // The score is returned as correct, wrong tries and shown, compared whole so that each step
    // checks all three.
    std::tuple<int, int, int> score() const {
        return {drill.score().correct, drill.score().wrongTries, drill.score().shown};
    }
};

TEST_F(ScoreTest, CountsEachQuestionOnceWhenNextLeavesIt) {
    // The script is set before each call that should move to a new question, since the draw made
    // by that call reads it.
    nextQuestionIsWe();
    drill.GetQuestion();

    next(""); // an empty answer counts nothing
    EXPECT_EQ(score(), std::make_tuple(0, 0, 0));
    // A wrong try counts at once and leaves a hint, and the question stays.
    next("kalont piram");
    EXPECT_EQ(score(), std::make_tuple(0, 1, 0));
    EXPECT_FALSE(drill.hint().empty());
    next("kalont piram"); // the same wrong try again
    EXPECT_EQ(score(), std::make_tuple(0, 1, 0));
    // Kalome piran differs from kalont piram, and the kalont piram after it differs from kalome
    // piran, so both count: 1 + 2 = 3.
    next("kalome piran");
    next("kalont piram"); // differs from the last wrong try
    EXPECT_EQ(score(), std::make_tuple(0, 3, 0));

    nextQuestionIsWe();
    // A right answer counts as correct and moves on to the scripted new question.
    next("kalome piram");
    EXPECT_EQ(score(), std::make_tuple(1, 3, 0));
    EXPECT_TRUE(drill.hint().empty()); // a new question: the hint goes

    // This wrong try on the new question brings wrong tries to 4, and its hint shows until
    // ShowAnswer.
    next("kalont");
    EXPECT_FALSE(drill.hint().empty());
    drill.ShowAnswer();
    EXPECT_TRUE(drill.hint().empty()); // Show takes the hint away
    EXPECT_EQ(score(), std::make_tuple(1, 4, 0));
    nextQuestionIsWe();
    // Next with the revealed answer in the field counts the question as shown, not correct, so
    // shown goes to 1.
    drill.NextQuestion(); // the revealed answer
    EXPECT_EQ(score(), std::make_tuple(1, 4, 1));

    // Shown once, the question stays shown, however it is answered afterwards.
    drill.ShowAnswer();
    // A wrong try still counts after a Show, bringing wrong tries to 5.
    next("kalome");
    EXPECT_EQ(view.text(Field::editResult), "Wrong!");
    nextQuestionIsWe();
    // The right answer typed after a Show is counted as shown, so correct stays 1 and shown goes
    // to 2.
    next("kalome piram");
    EXPECT_EQ(score(), std::make_tuple(1, 5, 2));
}

} // namespace
} // namespace quendril
