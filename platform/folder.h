// Where the vocabulary files are looked up: by bare name in a given folder, normally the one that
// holds the program.
#pragma once

#include <filesystem>
#include <string_view>

namespace quendril {

// The file of that name in `folder`.
[[nodiscard]] std::filesystem::path GetFolderItem(const std::filesystem::path& folder,
                                                  std::string_view name);

// The folder that holds the running executable.
[[nodiscard]] std::filesystem::path ApplicationFolder();

} // namespace quendril
