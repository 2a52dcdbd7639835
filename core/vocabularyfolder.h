// Which folder the vocabulary comes from, and the learner's own copy of the sample.
//
// The sample beside the program is replaced by every build and every install, so a learner's own
// words live in a folder of their own (normally ~/.local/share/quendril), which the program
// prefers to the sample once it holds a vocabulary file, and which nothing but the learner's
// explicit request ever writes to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendril {

struct VocabularyFolder {
    enum class Source { CommandLine, Learner, Program };

    std::filesystem::path path;
    Source source = Source::Program;
};

// The first that applies: the folder given on the command line (a relative one counts from the
// current folder, as it is opened), the learner's folder when it holds `nouns.txt` or
// `verbs.txt`, the program's folder.
[[nodiscard]] VocabularyFolder
chooseVocabularyFolder(const std::optional<std::filesystem::path>& argument,
                       const std::filesystem::path& learner, const std::filesystem::path& program);

// Whether the folder holds a file named `nouns.txt` or `verbs.txt` (of any kind: a broken one is
// reported when it is loaded, not passed over).
[[nodiscard]] bool holdsVocabulary(const std::filesystem::path& folder);

struct OwnVocabulary {
    std::vector<std::string> copied; // the file names written
    std::vector<std::string> kept;   // the file names that were there already, left untouched
    std::string error;               // why the rest was not done; empty when all went well
};

// Creates the learner's folder and writes into it a copy of each sample file that it lacks, never
// over an existing file. A copy holds the sample's lines, text for text, in UTF-8 without a
// byte-order mark and with LF line ends, so that any text editor edits it.
[[nodiscard]] OwnVocabulary makeOwnVocabulary(const std::filesystem::path& sample,
                                              const std::filesystem::path& learner);

} // namespace quendril
