// Reading `nouns.txt` and `verbs.txt` into the word lists, as the word-kind switches say.
#include "core/drill.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "platform/textinputstream.h"

namespace quendril {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; // U+FEFF in UTF-8

// Feeds every vocabulary line of the file to `keep`. Returns why the file could not be read, or
// "" when it was read to its end.
template <typename Keep>
std::string readVocabulary(const std::filesystem::path& file, Keep keep) {
    TextInputStream stream(file);
    if (!stream.isOpen())
        return stream.error();
    while (!stream.Eof()) {
        const std::string_view line = CleanLine(stream.ReadLineView());
        if (IsVocabularyLine(line))
            keep(line);
    }
    if (!stream.error().empty())
        return "It could not be read to its end (" + stream.error() + ")";
    return {};
}

std::string missingKinds(bool verbs, bool prepositions) {
    if (verbs && prepositions)
        return "It holds no verbs and no prepositions";
    return verbs ? "It holds no verbs" : "It holds no prepositions";
}

} // namespace

std::string_view CleanLine(std::string_view raw) {
    // The stream has already split at every line ending and decoded to UTF-8.
    std::string_view line = TrimView(raw);
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size()); // not trimmed again
    return line;
}

bool IsVocabularyLine(std::string_view cleaned) {
    return !cleaned.empty() && cleaned.front() != '\'';
}

bool Drill::IsPreposition(std::string_view line) const {
    return CountSymbols(tab, line) == 2;
}

std::optional<LoadError> Drill::LoadVocabFiles() {
    if (tfNouns) {
        fitemNounsFile = GetFolderItem(m_folder, kNounsFileName);
        std::string reason = readVocabulary(
            fitemNounsFile, [this](std::string_view line) { listNouns.push_back(line); });
        if (!reason.empty())
            return loadFailed(kNounsFileName, std::move(reason));
        if (listNouns.empty())
            return loadFailed(kNounsFileName, "It holds no nouns");
    } else {
        listNouns.push_back({});
    }

    if (tfVerbs || tfPrepositions) {
        fitemVerbsFile = GetFolderItem(m_folder, kVerbsFileName);
        std::string reason = readVocabulary(fitemVerbsFile, [this](std::string_view line) {
            const bool preposition = IsPreposition(line);
            if ((tfPrepositions && preposition) || (tfVerbs && !preposition))
                listVerbs.push_back(line);
        });
        if (!reason.empty())
            return loadFailed(kVerbsFileName, std::move(reason));
        if (listVerbs.empty())
            return loadFailed(kVerbsFileName, missingKinds(tfVerbs, tfPrepositions));
    } else {
        listVerbs.push_back({});
    }

    ActivateButtons(true);
    return std::nullopt;
}

std::optional<LoadError> Drill::ReloadVocabFiles() {
    strCurrentVerb.clear();
    strCurrentNoun.clear();
    m_view.setText(ExerciseView::Field::editQuestion, {});
    m_view.setText(ExerciseView::Field::editAnswer, {});
    listVerbs.clear();
    listNouns.clear();
    if (auto error = LoadVocabFiles())
        return error;
    ActivateButtons(true);
    return std::nullopt;
}

// A load that stops part-way leaves the exercise buttons disabled: no question may be drawn
// from lists that the load did not complete.
std::optional<LoadError> Drill::loadFailed(std::string_view file, std::string reason) {
    ActivateButtons(false);
    return LoadError{std::string(file), m_folder, std::move(reason)};
}

} // namespace quendril
