// Files by name in a folder, the program's own folder, and a new file written whole or not at all,
// never over another.
#include "platform/folder.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quendril {
namespace {

using test::TempFolder;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(NewFile, IsWrittenWholeAndNeverReplacesAFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "nouns.txt";
    EXPECT_EQ(writeNewFile(file, "first").outcome, NewFile::Outcome::Written);
    EXPECT_EQ(contents(file), "first");
    EXPECT_EQ(writeNewFile(file, "second").outcome, NewFile::Outcome::Exists);
    EXPECT_EQ(contents(file), "first");
    const NewFile failed = writeNewFile(folder.path() / "missing" / "nouns.txt", "x");
    EXPECT_EQ(failed.outcome, NewFile::Outcome::Failed);
    EXPECT_EQ(failed.error, "No such file or directory");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(NewFile, NeverFollowsALinkToAnotherFile) {
    TempFolder folder;
    const std::filesystem::path other = folder.write("other.txt", "the learner's words");
    std::filesystem::create_symlink(other, folder.path() / "nouns.txt");
    EXPECT_EQ(writeNewFile(folder.path() / "nouns.txt", "sample").outcome,
              NewFile::Outcome::Exists);
    EXPECT_EQ(contents(other), "the learner's words");
}

TEST(Folder, NamesAFileInAFolderAndKnowsTheProgramsOwn) {
    EXPECT_EQ(GetFolderItem("/usr/lib/quendril", "nouns.txt"),
              std::filesystem::path("/usr/lib/quendril/nouns.txt"));
    EXPECT_EQ(GetFolderItem("", "verbs.txt"), std::filesystem::path("verbs.txt"));
    // This test program is a program like any other: its folder holds it.
    EXPECT_TRUE(std::filesystem::is_regular_file(applicationFolder() / "platform_tests"));
}

} // namespace
} // namespace quendril
