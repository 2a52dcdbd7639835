// Why the vocabulary could not be loaded, in parts that the window shows to the learner.
#pragma once

#include <filesystem>
#include <string>

namespace quendril {

struct LoadError {
    std::string file;             // the vocabulary file's name, e.g. "nouns.txt"
    std::filesystem::path folder; // where it was looked for
    std::string reason;           // a sentence without a final full stop

    // One line naming the file, the folder and the reason.
    [[nodiscard]] std::string message() const;
};

} // namespace quendril
