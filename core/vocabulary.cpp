// Reading `nouns.txt` and `verbs.txt` into the word lists, as the word-kind switches say.
#include "core/drill.h"
#include "core/letters.h"
#include "core/vocabularycheck.h"
#include "platform/folder.h"

#include <future>

namespace quendril {

bool Drill::IsPreposition(std::string_view line) const {
    return isPrepositionLine(line, tab);
}

namespace {

// One file's lines as the load keeps them, with their check and why the file could not be read
// ("" when it was read to its end).
struct FileRead {
    VocabularyCheck check;
    WordList kept;
    std::optional<LoadFailure> failure;
    LetterGatherer letters;
};

// Appends `from` to `to`: a move when `to` is empty, as it is after every reload.
void appendLines(WordList& to, WordList&& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    for (const std::string_view line : from)
        to.push_back(line);
}

} // namespace

std::optional<LoadError> Drill::LoadVocabFiles() {
    m_chosenLines.reset(); // the lines that fit the choice are found again
    m_weakSpots.reset();   // and what the record knows of them is read again
    m_verbIndex = m_nounIndex = -1;
    m_report.clear();
    // Lists that are empty now (after every reload) get their letters gathered as their lines
    // are read; others are gone through once more at the end.
    const bool gatherLetters = listNouns.empty() && listVerbs.empty();
    // The verb file is read on a thread of its own while this one reads the noun file: the two
    // are independent until both are in. It is used only if the nouns load.
    std::future<FileRead> verbs;
    if (tfVerbs || tfPrepositions) {
        fitemVerbsFile = GetFolderItem(m_folder, kVerbsFileName);
        verbs = std::async(std::launch::async, [this, gatherLetters] {
            FileRead read{{fitemVerbsFile.string(), VocabularyCheck::Kind::Verbs}, {}, {}, {}};
            read.failure = readCheckedVocabulary(
                fitemVerbsFile, read.check, read.kept, [&](std::string_view line) {
                    const bool preposition = IsPreposition(line);
                    if ((tfPrepositions && preposition) || (tfVerbs && !preposition)) {
                        read.kept.push_back(line);
                        if (gatherLetters)
                            read.letters.addVerbLine(line, tab);
                    }
                });
            read.check.findRepeats();
            return read;
        });
    }

    LetterGatherer nounLetters;
    if (tfNouns) {
        fitemNounsFile = GetFolderItem(m_folder, kNounsFileName);
        FileRead nouns{{fitemNounsFile.string(), VocabularyCheck::Kind::Nouns}, {}, {}, {}};
        nouns.failure = readCheckedVocabulary(fitemNounsFile, nouns.check, nouns.kept,
                                              [&](std::string_view line) {
                                                  nouns.kept.push_back(line);
                                                  if (gatherLetters)
                                                      nouns.letters.addNounLine(line, tab);
                                              });
        m_report.add(std::move(nouns.check), nouns.kept);
        appendLines(listNouns, std::move(nouns.kept));
        nounLetters = std::move(nouns.letters);
        if (nouns.failure)
            return loadFailed(kNounsFileName, std::move(*nouns.failure));
        if (listNouns.empty())
            return loadFailed(kNounsFileName, {LoadFailure::Reason::NoLines, {}, {.nouns = true}});
    } else {
        listNouns.push_back({});
    }

    LetterGatherer verbLetters;
    if (verbs.valid()) {
        FileRead read = verbs.get();
        m_report.add(std::move(read.check), read.kept);
        appendLines(listVerbs, std::move(read.kept));
        verbLetters = std::move(read.letters);
        if (read.failure)
            return loadFailed(kVerbsFileName, std::move(*read.failure));
        if (listVerbs.empty())
            return loadFailed(kVerbsFileName, {LoadFailure::Reason::NoLines,
                                               {},
                                               {.verbs = tfVerbs, .prepositions = tfPrepositions}});
    } else {
        listVerbs.push_back({});
    }

    m_letters = gatherLetters ? nounLetters.letters(verbLetters)
                              : lettersToOffer(listNouns, listVerbs, tab);
    ActivateButtons(true);
    return std::nullopt;
}

std::optional<LoadError> Drill::ReloadVocabFiles() {
    strCurrentVerb.clear();
    strCurrentNoun.clear();
    forgetTries(); // the exercise is gone, and it is not counted
    m_view.setText(ExerciseView::Field::editQuestion, {});
    m_view.setText(ExerciseView::Field::editAnswer, {});
    listVerbs.clear();
    listNouns.clear();
    if (auto error = LoadVocabFiles())
        return error;
    ActivateButtons(true); // a second time, as every reload ends: the load has done so already
    return std::nullopt;
}

// A load that stops part-way leaves the exercise buttons disabled: no question may be drawn
// from lists that the load did not complete.
std::optional<LoadError> Drill::loadFailed(std::string_view file, LoadFailure failure) {
    ActivateButtons(false);
    m_letters = lettersToOffer(listNouns, listVerbs, tab); // of what the lists hold after all
    std::string reason = failure.sentence();
    m_report.addFileProblem({GetFolderItem(m_folder, file).string(),
                             0,
                             VocabularyProblem::Severity::Error,
                             reason,
                             {},
                             failure.unreadable()});
    return LoadError{std::string(file), m_folder, std::move(reason)};
}

} // namespace quendril
