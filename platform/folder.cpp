// File lookup in the program's folder.
#include "folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quendril {

// An absolute `name` replaces `folder` altogether, as std::filesystem's / operator does, so the
// result is then `name` alone.
std::filesystem::path GetFolderItem(const std::filesystem::path& folder, std::string_view name) {
    return folder / std::filesystem::path(name);
}

std::filesystem::path applicationFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable /proc/self/exe the working folder is used instead; if that cannot be read
    // either, current_path() leaves the path empty.
    if (error)
        return std::filesystem::current_path(error);
    return executable.parent_path();
}

std::filesystem::path stateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state && std::filesystem::path(state).is_absolute())
        return state;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    return std::filesystem::path(home) / ".local" / "state";
}

std::string makePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // For an absolute path the first part is the root, whose mkdir fails with EEXIST and is
        // passed over; EEXIST is taken for any existing entry, even a file, which is why the whole
        // path is checked to be a folder below.
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        return made.string() + ": " + std::strerror(errno);
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return folder.string() + ": " + std::strerror(ENOTDIR);
    return {};
}

std::string makePrivateFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        ::close(descriptor);
        return {};
    }
    // An existing entry of that name counts as success whatever it is, and O_EXCL leaves its
    // content and mode untouched.
    if (errno == EEXIST)
        return {};
    return file.string() + ": " + std::strerror(errno);
}

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file) {
    struct stat status {};
    // stat() follows symbolic links, so a link and the file it leads to have the same identity.
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<WriteRefusal> writeRefusal(const std::filesystem::path& file) {
    std::error_code error;
    // access() asks with the real user and group IDs, not the effective ones; an existence check
    // that errors counts as no file, and then only the folder is asked.
    if (std::filesystem::exists(file, error) && ::access(file.c_str(), W_OK) != 0)
        return WriteRefusal{false, std::strerror(errno)};
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (::access(folder.c_str(), W_OK) != 0)
        return WriteRefusal{true, std::strerror(errno)};
    return std::nullopt;
}

} // namespace quendril
