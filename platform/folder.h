// Where the vocabulary files are looked up (by bare name in a given folder, normally the one that
// holds the program), where the program keeps its state, and whether a file may be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quendril {

// The file of that name in `folder`.
[[nodiscard]] std::filesystem::path GetFolderItem(const std::filesystem::path& folder,
                                                  std::string_view name);

// The folder that holds the running executable, and with it the sample vocabulary.
[[nodiscard]] std::filesystem::path applicationFolder();

// Where the program keeps its state between runs: $XDG_STATE_HOME, or ~/.local/state when that is
// unset or not an absolute path, as the XDG base directory rules say. Empty when neither it nor
// HOME is set.
[[nodiscard]] std::filesystem::path stateHome();

// Makes `folder` and any missing parent, each new one readable by its owner alone (mode 0700);
// an existing folder keeps its mode. Empty on success, else why not.
[[nodiscard]] std::string makePrivateFolder(const std::filesystem::path& folder);
// Makes `file`, empty and readable and writable by its owner alone (mode 0600), unless it is
// there already. Empty on success, else why not.
[[nodiscard]] std::string makePrivateFile(const std::filesystem::path& file);

// The file that a name stands for now, told apart from any other (its device and inode); none when
// there is none.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
[[nodiscard]] std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file);

// Why `file` cannot be replaced where it stands, in the system's words; none when it can be. The
// file itself is asked first, if it is there, then its folder, where a new version is written
// before it takes the file's name.
struct WriteRefusal {
    bool byFolder = false; // the folder refuses, not the file
    std::string reason;
};
[[nodiscard]] std::optional<WriteRefusal> writeRefusal(const std::filesystem::path& file);

} // namespace quendril
