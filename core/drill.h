// The drill: the exercise state and every exercise operation, with no window of its own.
//
// The state is public because the vocabulary viewer and the tests read it; only the operations
// below write it. The drill reaches the window through an ExerciseView, draws every random number
// from an injected RandomSource, and reads `nouns.txt` and `verbs.txt` from the folder it is given.
// A vocabulary file that cannot be loaded is reported as a LoadError value; the drill then keeps
// the Next, Show and Subset buttons disabled until a later load completes.
#pragma once

#include "core/answerrecord.h"
#include "core/choice.h"
#include "core/exercise.h"
#include "core/exerciseview.h"
#include "core/loaderror.h"
#include "core/sessionstatistics.h"
#include "core/vocabularycheck.h"
#include "core/vocabularyfile.h"
#include "core/weakspots.h"
#include "core/wordlist.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

class RandomSource;

class Drill final {
public:
    Drill(ExerciseView& view, RandomSource& random, std::filesystem::path folder);
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    // Exercise state.
    WordList listNouns;
    WordList listVerbs;
    std::string tab;
    std::int32_t currentPerson = 0;
    std::string strCurrentVerb;
    std::string strCurrentNoun;
    bool tfNouns = true;
    bool tfVerbs = true;
    bool tfPrepositions = true;
    std::filesystem::path fitemNounsFile; // empty until the first load of each file
    std::filesystem::path fitemVerbsFile;

    // Exercise operations, under the file that defines each.

    // drill.cpp: the small operations that the others lean on.
    [[nodiscard]] static std::int32_t CountSymbols(std::string_view symbol, std::string_view text);
    void ActivateButtons(bool enable);
    void CheckConfiguration();

    // vocabulary.cpp: reading the vocabulary files into the word lists.
    [[nodiscard]] std::optional<LoadError> LoadVocabFiles();
    [[nodiscard]] std::optional<LoadError> ReloadVocabFiles();
    [[nodiscard]] bool IsPreposition(std::string_view line) const;

    // questions.cpp: drawing a question, and the Subset button's sample.
    void GetQuestion();
    std::string GetEnglishPronoun(std::int32_t person);
    void PickRandomWords(std::int32_t count);

    // drill.cpp: the English phrase of a question, as the English rendering makes it.
    std::string GetEnglishVerb(std::int32_t position);
    std::string GetEnglishNoun(std::int32_t position);
    [[nodiscard]] static std::string RemoveFromSlash(std::string_view text);
    [[nodiscard]] std::string EnglishConjugate(std::string_view verbField) const;
    [[nodiscard]] bool RequiresInfinitive(std::string_view verbLine) const;

    // answers.cpp: the first question, judging an answer and revealing it.
    [[nodiscard]] std::optional<LoadError> Init();
    void NextQuestion();
    bool CheckQuestion(bool reveal);
    void ShowAnswer();

    // The exercise on screen as a value, valid until the drill's state changes.
    [[nodiscard]] Exercise exercise() const;

    // This run's score: each question counts once, when Next leaves it, as shown when Show was
    // used on it and as correct otherwise; a wrong try is a Next with a non-empty answer that
    // differs from the last wrong try on the same question. The record of answers, not this,
    // is what lasts.
    struct Score {
        int correct = 0;
        int wrongTries = 0;
        int shown = 0;
    };
    [[nodiscard]] Score score() const {
        const OutcomeCounts& questions = m_statistics.total;
        return {questions.firstTry + questions.afterWrongTries, m_wrongTries, questions.shown};
    }
    // The same questions by the case and the person they asked, and as a whole.
    [[nodiscard]] const SessionStatistics& statistics() const { return m_statistics; }
    // The hint on the last wrong try, until a new question comes, Show or Reload; after a right
    // answer that lacked only marks that may be left out, "Mind the accent marks." until the next
    // try on the new question.
    [[nodiscard]] const std::string& hint() const { return m_hint; }
    // Counts the questions drawn, so that the window can tell when a new one has come.
    [[nodiscard]] std::uint64_t questionsDrawn() const { return m_questionsDrawn; }

    // Where each judged try and each first Show of a question goes as it happens; none by default.
    // A Next on a shown answer adds nothing.
    void setAnswerSink(AnswerSink* answers) { m_answers = answers; }

    // Only questions that ask a chosen case and person are drawn; by default everything is chosen,
    // and the draws are as they always were.
    void setChoice(const Choice& choice);
    [[nodiscard]] const Choice& choice() const { return m_choice; }
    // The last draw since the choice was set found no line that asks what is chosen, and drew
    // nothing.
    [[nodiscard]] bool nothingChosen() const { return m_nothingChosen; }

    // Practising weak spots: with a record, each question is drawn by what it knows of the
    // learner (weakspots.h), within the same ranges and choice; none, the default, draws
    // uniformly as always. What the record knows is read at the first draw after each load.
    void setLearnerRecord(LearnerRecord* record);
    [[nodiscard]] bool practisesWeakSpots() const { return m_record != nullptr; }
    // The draw by weak spots as the last question left it; none before it and after each load.
    [[nodiscard]] WeakSpots* weakSpots() { return m_weakSpots.get(); }

    // The accent marks (combining characters, accentmarks.h) that an answer may leave out: one
    // that lacks only these is right, and the hint then says "Mind the accent marks.". None by
    // default: the answer must then be the expected one.
    void setLeftOutMarks(std::vector<char32_t> marks) { m_leftOutMarks = std::move(marks); }
    [[nodiscard]] const std::vector<char32_t>& leftOutMarks() const { return m_leftOutMarks; }

    // What the learner did on the question on screen: the last answer found wrong (empty: none
    // yet), and whether it is decided (shown, or answered right and still on screen because
    // nothing chosen could be drawn).
    [[nodiscard]] const std::string& lastWrongTry() const { return m_tries.lastWrong; }
    [[nodiscard]] bool questionDecided() const { return m_tries.shown || m_tries.decided; }

    // Where the vocabulary files are read from; a new folder takes effect at the next load.
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }
    void setFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
    // The letters beyond ASCII that the answers need (lettersToOffer), as the lists stood at the
    // end of the last load.
    [[nodiscard]] const std::vector<std::string>& letters() const { return m_letters; }
    // What the last load found wrong in the lines it kept, and the files it could not read.
    [[nodiscard]] const VocabularyReport& vocabularyReport() const { return m_report; }

private:
    // questions.cpp: the draws of a question narrowed to the choice; false when nothing fits.
    bool drawChosen(std::int32_t& person, std::int32_t& verbIndex, std::int32_t& nounIndex);
    [[nodiscard]] std::int32_t drawChosenPerson(std::int32_t lowest);
    // The persons chosen, after the infinitive when it may be asked.
    [[nodiscard]] std::vector<std::int32_t> chosenPersons(bool infinitive) const;
    [[nodiscard]] bool lineFitsChoice(std::string_view line, bool personAskable) const;
    [[nodiscard]] const std::vector<std::int32_t>& chosenLines();
    // questions.cpp: the draws by weak spots; false when nothing fits the choice.
    bool drawWeakSpot(std::int32_t& person, std::int32_t& verbIndex, std::int32_t& nounIndex);
    // answers.cpp: tells the weak spots how the question on screen was decided.
    void reviewWeakSpot();

    // drill.cpp: element `position` of a list ("" for a position outside it), its last index,
    // and whether nouns, or verbs (which are then asked in the infinitive too), are practised
    // alone.
    [[nodiscard]] static std::string_view lineAt(const WordList& list, std::int32_t position);
    [[nodiscard]] static std::int32_t lastIndex(const WordList& list);
    [[nodiscard]] bool practisesNounsAlone() const;
    [[nodiscard]] bool practisesVerbsAlone() const;

    // vocabulary.cpp: a load that stopped, noted in the report.
    [[nodiscard]] std::optional<LoadError> loadFailed(std::string_view file, LoadFailure failure);

    // answers.cpp: the exercise as the statistics count it, and forgetting what was tried and
    // shown on it once a new one has come.
    [[nodiscard]] AnsweredQuestion answeredQuestion() const;
    void forgetTries();
    // Hands the record of a try on the exercise on screen to the answer sink.
    void keep(std::string_view typed, TryOutcome outcome, const AnswerJudgement& judgement,
              bool repeat, bool withoutMarks = false);

    ExerciseView& m_view;
    RandomSource& m_random;
    std::filesystem::path m_folder;
    VocabularyReport m_report;
    std::vector<std::string> m_letters;
    SessionStatistics m_statistics; // the score's questions too
    int m_wrongTries = 0;
    // What the learner did on the exercise on screen.
    struct Tries {
        std::string lastWrong; // the last answer found wrong; empty: none yet
        bool shown = false;
        bool decided = false;        // right, or shown and gone on from: it counts no more
        bool verbWrong = false;      // a wrong answer had the verb form or preposition wrong
        bool nounWrong = false;      // ... the noun wrong
        bool firstVerbWrong = false; // the first wrong answer had the verb form wrong
        bool firstNounWrong = false; // ... the noun
    };
    Tries m_tries;
    std::string m_hint;
    std::uint64_t m_questionsDrawn = 0;
    AnswerSink* m_answers = nullptr;
    std::vector<char32_t> m_leftOutMarks;
    Choice m_choice;
    bool m_nothingChosen = false;
    // The verb list's lines that fit the choice, found at the first draw after a load, a Subset
    // or a new choice.
    std::optional<std::vector<std::int32_t>> m_chosenLines;
    LearnerRecord* m_record = nullptr;
    std::unique_ptr<WeakSpots> m_weakSpots; // made at the first draw after a load
    // The lines of the question on screen; -1 when none.
    std::int32_t m_verbIndex = -1;
    std::int32_t m_nounIndex = -1;
};

} // namespace quendril
