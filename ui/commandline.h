// The command line: `quendril [FOLDER]` drills the vocabulary in FOLDER, `quendril --check
// [FOLDER]` checks it and prints what is wrong, without a window, `quendril --export-history FILE`
// writes the record of answers as text, and `--no-history` keeps none for a run; and the folders
// that the
// program chooses between when none is given. The command line is read before anything else, so
// that what it asks for decides whether a display is needed at all.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

struct CommandLine {
    enum class Action {
        Drill,         // open the window
        Check,         // print the vocabulary's problems
        ExportHistory, // write the record of answers to `exportTarget`
        Help,          // print the summary of the command line
        Version,       // print the version
        UsageError,    // print `error` and stop with status 2
    };

    Action action = Action::Drill;
    std::optional<std::filesystem::path> folder;
    QString exportTarget;      // for ExportHistory: a file, or "-" for standard output
    bool noHistory = false;    // keep no answers in this run
    bool displayGiven = false; // Qt's -platform or -display names where the window goes
    QString error;             // for UsageError
};

// Reads the program's arguments, its name first, as the process was given them. Qt's own options
// for the window (-platform, -style and the like) are let through to the application object.
[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);

// The summary that --help prints; it names the program as the application object was started.
[[nodiscard]] QString commandLineHelp();

// The learner's own vocabulary folder: $XDG_DATA_HOME/quendril, ~/.local/share/quendril unless
// set otherwise.
[[nodiscard]] std::filesystem::path learnerVocabularyFolder();
// The folder to read the vocabulary from: `given` on the command line, else the learner's own
// when it holds a vocabulary file, else the program's with the sample.
[[nodiscard]] std::filesystem::path
vocabularyFolder(const std::optional<std::filesystem::path>& given);
