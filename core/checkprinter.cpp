// `quendril --check`: both vocabulary files read and checked side by side, every problem printed.
#include "core/vocabularycheck.h"
#include "platform/folder.h"

#include <future>

namespace quendril {

namespace {

using Severity = VocabularyProblem::Severity;

// One file as --check reads it, and its problems put in words up to a point.
struct CheckedFile {
    VocabularyCheck check;
    WordList kept;
    std::vector<VocabularyCheck::LineFindings> lines; // the lines with a problem
    std::optional<LoadFailure> failure;               // why it could not be read
    std::string text;                                 // the printed lines, as far as worded
    std::size_t worded = 0;                           // how many of `lines` are in `text`
    bool errors = false;                              // whether `text` holds an error
};

void say(CheckedFile& checked, std::uint64_t line, Severity severity, std::string_view message) {
    VocabularyProblem::appendFormatted(checked.text, checked.check.file(), line, severity, message);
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
        checked.failure = readCheckedVocabulary(
            file, checked.check, checked.kept,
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
        if (!checked.failure && checked.kept.empty()) {
            const bool nounFile = checked.check.kind() == VocabularyCheck::Kind::Nouns;
            const LoadFailure none{
                LoadFailure::Reason::NoLines,
                {},
                {.nouns = nounFile, .verbs = !nounFile, .prepositions = !nounFile}};
            say(checked, 0, Severity::Error, none.sentence());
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
        if (checked->failure) {
            say(*checked, 0, Severity::Error, checked->failure->sentence());
            std::fwrite(checked->text.data(), 1, checked->text.size(), out);
            unreadable = true;
        }
    }
    std::fflush(out);
    return unreadable ? 2 : errors ? 1 : 0;
}

} // namespace quendril
