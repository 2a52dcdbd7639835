// Choosing the vocabulary folder and copying the sample into the learner's own.
#include "core/vocabularyfolder.h"

#include "core/vocabularyfile.h"
#include "platform/filewriter.h"
#include "platform/folder.h"
#include "platform/textinputstream.h"

#include <system_error>

namespace quendril {

VocabularyFolder chooseVocabularyFolder(const std::optional<std::filesystem::path>& argument,
                                        const std::filesystem::path& learner,
                                        const std::filesystem::path& program) {
    // A folder given on the command line is used as it stands, whether or not it holds any
    // vocabulary file.
    if (argument)
        return {*argument, VocabularyFolder::Source::CommandLine};
    // An empty learner path is passed over without touching the file system, which leaves the
    // program's folder.
    if (!learner.empty() && holdsVocabulary(learner))
        return {learner, VocabularyFolder::Source::Learner};
    return {program, VocabularyFolder::Source::Program};
}

bool holdsVocabulary(const std::filesystem::path& folder) {
    std::error_code error;
    for (const std::string_view name : {kNounsFileName, kVerbsFileName}) {
        // symlink_status looks at the entry itself, so a dangling link still counts; when the
        // status cannot be read, exists gives false and the next name is tried.
        const auto status = std::filesystem::symlink_status(GetFolderItem(folder, name), error);
        if (std::filesystem::exists(status))
            return true;
    }
    return false;
}

OwnVocabulary makeOwnVocabulary(const std::filesystem::path& sample,
                                const std::filesystem::path& learner) {
    OwnVocabulary result;
    std::error_code error;
    // This succeeds also when the folder is already there; on failure both lists stay empty.
    std::filesystem::create_directories(learner, error);
    if (error) {
        result.error = "The folder " + learner.string() + " could not be made: " + error.message();
        return result;
    }
    for (const std::string_view name : {kNounsFileName, kVerbsFileName}) {
        const std::filesystem::path target = GetFolderItem(learner, name);
        // A quick check before the sample is read; the New mode below still refuses to write over
        // a file that appears in between.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            result.kept.emplace_back(name);
            continue;
        }
        TextInputStream stream(GetFolderItem(sample, name));
        if (!stream.isOpen()) {
            result.error =
                "The sample " + std::string(name) + " could not be read: " + stream.error();
            return result;
        }
        // The whole sample is read before anything is written, so a read failure leaves no
        // half-written copy; each line gets its own LF, the last one included.
        std::string text;
        while (!stream.Eof())
            text.append(stream.readLineView()).push_back('\n');
        if (!stream.error().empty()) {
            result.error =
                "The sample " + std::string(name) + " could not be read: " + stream.error();
            return result;
        }
        const WriteResult written = writeFile(target, text, FileWriter::Mode::New);
        if (written.outcome == WriteResult::Outcome::Exists) {
            result.kept.emplace_back(name); // made by something else in the meantime
        } else if (written.outcome == WriteResult::Outcome::Failed) {
            // Names handled earlier stay in copied or kept, and files already written are left in
            // place; later names are not tried.
            result.error = std::string(name) + " could not be written to " + learner.string() +
                           ": " + written.reason;
            return result;
        } else {
            result.copied.emplace_back(name);
        }
    }
    return result;
}

} // namespace quendril
