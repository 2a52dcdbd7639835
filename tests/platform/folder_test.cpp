// Files by name in a folder, and the program's own folder.
#include "platform/folder.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

TEST(Folder, NamesAFileInAFolderAndKnowsTheProgramsOwn) {
    EXPECT_EQ(GetFolderItem("/usr/lib/quendril", "nouns.txt"),
              std::filesystem::path("/usr/lib/quendril/nouns.txt"));
    EXPECT_EQ(GetFolderItem("", "verbs.txt"), std::filesystem::path("verbs.txt"));
    // This test program is a program like any other: its folder holds it.
    EXPECT_TRUE(std::filesystem::is_regular_file(applicationFolder() / "platform_tests"));
}

} // namespace
} // namespace quendril
