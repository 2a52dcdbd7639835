// File lookup in the program's folder.
#include "folder.h"

#include <system_error>

namespace quendril {

std::filesystem::path GetFolderItem(const std::filesystem::path& folder, std::string_view name) {
    return folder / std::filesystem::path(name);
}

std::filesystem::path ApplicationFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return executable.parent_path();
}

} // namespace quendril
