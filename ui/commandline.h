// The command line: `quendril [FOLDER]` drills the vocabulary in FOLDER, `quendril --check
// [FOLDER]` checks it and prints what is wrong, without a window; and the folders that the
// program chooses between when none is given.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

struct CommandLine {
    bool check = false;
    std::optional<std::filesystem::path> folder;
    bool helpOrVersion = false; // printed already; nothing more to do
    QString error;              // a usage mistake, to print before stopping with status 2
};

// Reads the arguments that Qt has left (the program's name first).
[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);

// The learner's own vocabulary folder: $XDG_DATA_HOME/quendril, ~/.local/share/quendril unless
// set otherwise.
[[nodiscard]] std::filesystem::path learnerVocabularyFolder();
// The folder to read the vocabulary from: `given` on the command line, else the learner's own
// when it holds a vocabulary file, else the program's with the sample.
[[nodiscard]] std::filesystem::path
vocabularyFolder(const std::optional<std::filesystem::path>& given);
