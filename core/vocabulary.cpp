// Reading `nouns.txt` and `verbs.txt` into the word lists, as the word-kind switches say.
#include "core/drill.h"
#include "core/letters.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "platform/textinputstream.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <future>

namespace quendril {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; // U+FEFF in UTF-8

const char* encodingName(TextInputStream::Encoding encoding) {
    switch (encoding) {
    case TextInputStream::Encoding::Utf8:
        return "UTF-8";
    case TextInputStream::Encoding::Utf16LE:
        return "UTF-16 (little-endian)";
    case TextInputStream::Encoding::Utf16BE:
        return "UTF-16 (big-endian)";
    }
    return "";
}

// Feeds every vocabulary line of the file to `keep`, which appends it to `kept` or not, and checks
// the kept ones on the way. Returns why the file could not be read, or "" when it was read to its
// end.
template <typename Keep>
std::string readVocabulary(const std::filesystem::path& file, VocabularyCheck& check,
                           WordList& kept, Keep keep) {
    TextInputStream stream(file);
    if (!stream.isOpen())
        return stream.error();
    check.setEncoding(encodingName(stream.encoding()));
    check.expectBytes(stream.fileSize());
    // Room for the lines a file of this size is likely to hold (memory that no line takes is
    // never touched), so that the list rarely grows by copies.
    kept.reserve(static_cast<std::size_t>(stream.fileSize() / 64));
    std::uint64_t number = 0;
    while (!stream.Eof()) {
        const std::string_view line = cleanLine(stream.readLineView());
        ++number;
        if (!isVocabularyLine(line))
            continue;
        const std::size_t at = kept.size();
        keep(line);
        if (kept.size() != at)
            check.checkLine(number, line, stream.lineWasRepaired(), at);
    }
    if (!stream.error().empty())
        return "It could not be read to its end (" + stream.error() + ")";
    return {};
}

constexpr std::string_view kNoNouns = "It holds no nouns";

std::string missingKinds(bool verbs, bool prepositions) {
    if (verbs && prepositions)
        return "It holds no verbs and no prepositions";
    return verbs ? "It holds no verbs" : "It holds no prepositions";
}

} // namespace

std::string_view cleanLine(std::string_view raw) {
    // The stream has already split at every line ending and decoded to UTF-8.
    std::string_view line = trimView(raw);
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size()); // not trimmed again
    return line;
}

bool isVocabularyLine(std::string_view cleaned) {
    return !cleaned.empty() && cleaned.front() != '\'';
}

bool Drill::IsPreposition(std::string_view line) const {
    return CountSymbols(tab, line) == 2;
}

namespace {

// One file's lines as the load keeps them, with their check and why the file could not be read
// ("" when it was read to its end).
struct FileRead {
    VocabularyCheck check;
    WordList kept;
    std::string reason;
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
            read.reason =
                readVocabulary(fitemVerbsFile, read.check, read.kept, [&](std::string_view line) {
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
        nouns.reason =
            readVocabulary(fitemNounsFile, nouns.check, nouns.kept, [&](std::string_view line) {
                nouns.kept.push_back(line);
                if (gatherLetters)
                    nouns.letters.addNounLine(line, tab);
            });
        m_report.add(std::move(nouns.check), nouns.kept);
        appendLines(listNouns, std::move(nouns.kept));
        nounLetters = std::move(nouns.letters);
        if (!nouns.reason.empty())
            return loadFailed(kNounsFileName, std::move(nouns.reason));
        if (listNouns.empty())
            return loadFailed(kNounsFileName, std::string(kNoNouns));
    } else {
        listNouns.push_back({});
    }

    LetterGatherer verbLetters;
    if (verbs.valid()) {
        FileRead read = verbs.get();
        m_report.add(std::move(read.check), read.kept);
        appendLines(listVerbs, std::move(read.kept));
        verbLetters = std::move(read.letters);
        if (!read.reason.empty())
            return loadFailed(kVerbsFileName, std::move(read.reason));
        if (listVerbs.empty())
            return loadFailed(kVerbsFileName, missingKinds(tfVerbs, tfPrepositions));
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
std::optional<LoadError> Drill::loadFailed(std::string_view file, std::string reason) {
    ActivateButtons(false);
    m_letters = lettersToOffer(listNouns, listVerbs, tab); // of what the lists hold after all
    const bool unreadable = !reason.starts_with("It holds no");
    m_report.addFileProblem({GetFolderItem(m_folder, file).string(),
                             0,
                             VocabularyProblem::Severity::Error,
                             reason,
                             {},
                             unreadable});
    return LoadError{std::string(file), m_folder, std::move(reason)};
}

namespace {

using Severity = VocabularyProblem::Severity;

// One file as --check reads it, and its problems put in words up to a point.
struct CheckedFile {
    VocabularyCheck check;
    WordList kept;
    std::vector<VocabularyCheck::LineFindings> lines; // the lines with a problem
    std::string reason;                               // why it could not be read, or ""
    std::string text;                                 // the printed lines, as far as worded
    std::size_t worded = 0;                           // how many of `lines` are in `text`
    bool errors = false;                              // whether `text` holds an error
};

void say(CheckedFile& checked, std::uint64_t line, Severity severity, std::string_view message) {
    std::string& text = checked.text;
    text += checked.check.file();
    if (line > 0) {
        char number[24] = {':'};
        text.append(number, std::to_chars(number + 1, std::end(number), line).ptr);
    }
    text += severity == Severity::Error ? ": error: " : ": warning: ";
    text += message;
    text += '\n';
    checked.errors = checked.errors || severity == Severity::Error;
}

// Words the next lines with a problem until `text` holds about `bytes`.
void wordLines(CheckedFile& checked, std::size_t bytes) {
    for (; checked.worded < checked.lines.size() && checked.text.size() < bytes; ++checked.worded) {
        const VocabularyCheck::LineFindings& line = checked.lines[checked.worded];
        checked.check.word(line, checked.kept, [&](Severity severity, std::string_view message) {
            say(checked, line.line, severity, message);
        });
    }
}

} // namespace

int printVocabularyCheck(const std::filesystem::path& folder, std::FILE* out) {
    // The drill's own pass with every word kind on, so every vocabulary line is kept and checked;
    // a file that fails does not keep the other from being checked, and is said last.
    const auto checkFile = [&folder](VocabularyCheck::Kind kind, std::size_t wordAhead) {
        const std::string file =
            GetFolderItem(folder,
                          kind == VocabularyCheck::Kind::Nouns ? kNounsFileName : kVerbsFileName)
                .string();
        CheckedFile checked{VocabularyCheck(file, kind), {}, {}, {}, {}, 0, false};
        checked.reason =
            readVocabulary(file, checked.check, checked.kept,
                           [&checked](std::string_view line) { checked.kept.push_back(line); });
        checked.check.finish([&checked](const VocabularyCheck::LineFindings& line) {
            checked.lines.push_back(line);
        });
        wordLines(checked, wordAhead);
        return checked;
    };
    // The two files are read, checked and (up to 64 MiB of text) worded side by side; the rest
    // is worded and written in pieces, the nouns' lines first.
    std::future<CheckedFile> verbs =
        std::async(std::launch::async, checkFile, VocabularyCheck::Kind::Verbs, 64u << 20);
    CheckedFile nouns = checkFile(VocabularyCheck::Kind::Nouns, 0);
    bool errors = false;
    const auto printAll = [&](CheckedFile& checked) {
        for (;;) {
            std::fwrite(checked.text.data(), 1, checked.text.size(), out);
            checked.text.clear();
            if (checked.worded == checked.lines.size())
                break;
            wordLines(checked, 256u << 10);
        }
        if (checked.reason.empty() && checked.kept.empty()) {
            say(checked, 0, Severity::Error,
                checked.check.kind() == VocabularyCheck::Kind::Nouns ? std::string(kNoNouns)
                                                                     : missingKinds(true, true));
            std::fwrite(checked.text.data(), 1, checked.text.size(), out);
            checked.text.clear();
        }
        errors = errors || checked.errors;
    };
    printAll(nouns);
    CheckedFile checkedVerbs = verbs.get();
    printAll(checkedVerbs);
    bool unreadable = false;
    for (CheckedFile* checked : {&nouns, &checkedVerbs}) {
        if (!checked->reason.empty()) {
            say(*checked, 0, Severity::Error, checked->reason);
            std::fwrite(checked->text.data(), 1, checked->text.size(), out);
            unreadable = true;
        }
    }
    std::fflush(out);
    return unreadable ? 2 : errors ? 1 : 0;
}

} // namespace quendril
