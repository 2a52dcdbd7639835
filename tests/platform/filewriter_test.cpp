// Writing a file whole: a new file never over another, a file replaced keeping what it was (its
// permissions, owner and group, a link leading to it), and any refusal of the system at any step
// leaving the target's bytes as they were, no temporary file behind, and the system's reason.
#include "platform/filewriter.h"
#include "support/smallfilesystem.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace quendril {
namespace {

namespace fs = std::filesystem;
using test::SmallFileSystem;
using test::TempFolder;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string systemText(int error) {
    return std::generic_category().message(error);
}

// Content written as the editor writes it, a line at a time: `lines` lines of 100 bytes.
WriteResult writeLines(const fs::path& file, int lines, char letter) {
    FileWriter writer(file, FileWriter::Mode::Replace);
    const std::string line = std::string(99, letter) + '\n';
    for (int i = 0; i < lines; ++i)
        writer.write(line);
    return writer.commit();
}

TEST(NewFile, IsWrittenWholeAndNeverReplacesAFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "nouns.txt";
    EXPECT_EQ(writeFile(file, "first", FileWriter::Mode::New).outcome,
              WriteResult::Outcome::Written);
    EXPECT_EQ(contents(file), "first");
    EXPECT_EQ(writeFile(file, "second", FileWriter::Mode::New).outcome,
              WriteResult::Outcome::Exists);
    EXPECT_EQ(contents(file), "first");
    const WriteResult failed =
        writeFile(folder.path() / "missing" / "nouns.txt", "x", FileWriter::Mode::New);
    EXPECT_EQ(failed.outcome, WriteResult::Outcome::Failed);
    EXPECT_EQ(failed.reason, "No such file or directory");
    EXPECT_EQ(failed.message(),
              (folder.path() / "missing" / "nouns.txt").string() + ": No such file or directory");
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"nouns.txt"});
}

TEST(NewFile, NeverFollowsALinkToAnotherFile) {
    TempFolder folder;
    const fs::path other = folder.write("other.txt", "the learner's words");
    fs::create_symlink(other, folder.path() / "nouns.txt");
    EXPECT_EQ(writeFile(folder.path() / "nouns.txt", "sample", FileWriter::Mode::New).outcome,
              WriteResult::Outcome::Exists);
    EXPECT_EQ(contents(other), "the learner's words");
}

TEST(ReplacedFile, KeepsItsPermissionsAndTheLinkThatLeadsToIt) {
    TempFolder folder;
    const fs::path words = folder.write("words.txt", "old");
    ASSERT_EQ(::chmod(words.c_str(), 0640), 0);
    fs::create_symlink("words.txt", folder.path() / "nouns.txt");

    const WriteResult result =
        writeFile(folder.path() / "nouns.txt", "new words", FileWriter::Mode::Replace);
    ASSERT_TRUE(result.written()) << result.message();
    EXPECT_EQ(result.file, fs::canonical(words));
    EXPECT_TRUE(result.warning.empty()) << result.warning;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "nouns.txt"));
    EXPECT_EQ(contents(words), "new words");
    struct stat status {};
    ASSERT_EQ(::stat(words.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"nouns.txt", "words.txt"}));

    // A file not there yet is made; a folder is not replaced.
    EXPECT_TRUE(writeFile(folder.path() / "export.tsv", "x", FileWriter::Mode::Replace).written());
    EXPECT_EQ(contents(folder.path() / "export.tsv"), "x");
    fs::create_directory(folder.path() / "folder");
    EXPECT_EQ(writeFile(folder.path() / "folder", "x", FileWriter::Mode::Replace).reason,
              systemText(EISDIR));
}

struct Failure {
    const char* name;
    int lines; // of 100 bytes: 30 fit in the writer's buffer, 3000 take several writes
    WriteStep step;
    int occurrence;
    int error;
    bool exists = true; // the file to replace is there
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailedWrite : public ::testing::TestWithParam<Failure> {};

TEST_P(FailedWrite, LeavesTheFileAsItWasAndSaysWhy) {
    const Failure& row = GetParam();
    TempFolder folder;
    const fs::path file = folder.path() / "nouns.txt";
    const std::string before = std::string(4000, 'o') + "\n";
    if (row.exists)
        folder.write("nouns.txt", before);

    WriteResult result;
    {
        const WriteFault fault(row.step, row.error, row.occurrence);
        result = writeLines(file, row.lines, 'n');
    }
    EXPECT_EQ(result.outcome, WriteResult::Outcome::Failed);
    EXPECT_EQ(result.reason, systemText(row.error));
    EXPECT_EQ(result.message(), file.string() + ": " + systemText(row.error));
    if (row.exists) {
        EXPECT_EQ(contents(file), before);
        EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"nouns.txt"});
    } else {
        EXPECT_TRUE(namesIn(folder.path()).empty());
    }

    // Without the fault, the same write goes through.
    ASSERT_TRUE(writeLines(file, row.lines, 'n').written());
    EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(row.lines) * 100);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, FailedWrite,
    ::testing::Values(
        Failure{"no temporary file", 30, WriteStep::Create, 1, ENOSPC},
        Failure{"the only write, at the commit", 30, WriteStep::Write, 1, ENOSPC},
        Failure{"the first of several writes", 3000, WriteStep::Write, 1, EIO},
        Failure{"a middle write", 3000, WriteStep::Write, 3, ENOSPC},
        Failure{"the last write", 3000, WriteStep::Write, 5, ENOSPC},
        Failure{"the owner, not for want of rights", 30, WriteStep::Owner, 1, EIO},
        Failure{"the permissions", 30, WriteStep::Mode, 1, EIO},
        Failure{"the sync", 30, WriteStep::Sync, 1, EIO},
        Failure{"the sync of a larger file", 3000, WriteStep::Sync, 1, ENOSPC},
        Failure{"the close", 30, WriteStep::Close, 1, ENOSPC},
        Failure{"the rename", 30, WriteStep::Rename, 1, EIO},
        Failure{"the folder's sync: the old file comes back", 30, WriteStep::SyncFolder, 1, EIO},
        Failure{"the folder's sync, after a larger file", 3000, WriteStep::SyncFolder, 1, ENOSPC},
        Failure{"a new export's write", 3000, WriteStep::Write, 2, ENOSPC, false},
        Failure{"a new export's folder sync", 30, WriteStep::SyncFolder, 1, EIO, false}),
    [](const ::testing::TestParamInfo<Failure>& row) {
        std::string name;
        for (const char c : std::string(row.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct OwnerCase {
    const char* name;
    bool othersFile; // owned by another user, which only root can make
    int refusals;    // of the calls that give the file its owner and group
    const char* warning;
};

void PrintTo(const OwnerCase& owner, std::ostream* out) {
    *out << owner.name;
}

class RefusedOwner : public ::testing::TestWithParam<OwnerCase> {};

// An ordinary user cannot give a file to another owner, nor to a group of which they are not a
// member: the file is saved all the same, and the result says what was not kept.
TEST_P(RefusedOwner, SavesAndSaysSo) {
    const OwnerCase& row = GetParam();
    if (row.othersFile && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another owner";
    TempFolder folder;
    const fs::path file = folder.write("nouns.txt", "old");
    if (row.othersFile) {
        ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    }
    const WriteFault fault(WriteStep::Owner, EPERM, 1, row.refusals);
    const WriteResult result = writeFile(file, "new", FileWriter::Mode::Replace);
    ASSERT_TRUE(result.written()) << result.message();
    EXPECT_EQ(contents(file), "new");
    EXPECT_NE(result.warning.find(row.warning), std::string::npos) << result.warning;
    EXPECT_NE(result.warning.find(systemText(EPERM)), std::string::npos) << result.warning;
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"nouns.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Owner, RefusedOwner,
    ::testing::Values(OwnerCase{"own file, group refused", false, 1, "its group could not be kept"},
                      OwnerCase{"other's file, group kept", true, 1, "keeps its group"},
                      OwnerCase{"other's file, neither kept", true, 2,
                                "belongs to you and your group"}));

TEST(ReplacedFile, AReadOnlyFileOrAMissingLinkTarget) {
    TempFolder folder;
    // A file made read-only is left alone, even by root, as an editor leaves it.
    const fs::path locked = folder.write("locked.txt", "kept");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const WriteResult refused = writeFile(locked, "new", FileWriter::Mode::Replace);
    EXPECT_EQ(refused.reason, systemText(EACCES));
    EXPECT_EQ(contents(locked), "kept");

    // A link to a file not there yet makes that file and stays a link.
    fs::create_directory(folder.path() / "words");
    fs::create_symlink("words/nouns.txt", folder.path() / "nouns.txt");
    const WriteResult made =
        writeFile(folder.path() / "nouns.txt", "new", FileWriter::Mode::Replace);
    ASSERT_TRUE(made.written()) << made.message();
    EXPECT_TRUE(fs::is_symlink(folder.path() / "nouns.txt"));
    EXPECT_EQ(contents(folder.path() / "words" / "nouns.txt"), "new");

    // A loop of links is no file.
    fs::create_symlink("b", folder.path() / "a");
    fs::create_symlink("a", folder.path() / "b");
    EXPECT_EQ(writeFile(folder.path() / "a", "x", FileWriter::Mode::Replace).reason,
              systemText(ELOOP));
}

TEST(ReplacedFile, KeepsItsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    TempFolder folder;
    const fs::path file = folder.write("nouns.txt", "old");
    ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    const WriteResult result = writeFile(file, "new", FileWriter::Mode::Replace);
    ASSERT_TRUE(result.written()) << result.message();
    EXPECT_TRUE(result.warning.empty()) << result.warning;
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
}

// A program killed while it replaces a file leaves the whole old file or the whole new one,
// never a mix or a part: killed at five moments of writing, syncing and renaming.
TEST(ReplacedFile, AKilledWriterLeavesTheOldFileOrTheNewOneWhole) {
    TempFolder folder;
    const fs::path file = folder.path() / "nouns.txt";
    constexpr std::size_t kSize = 4 << 20; // several writes, and a sync that takes a while
    folder.write("nouns.txt", std::string(kSize, 'a'));
    for (const int milliseconds : {1, 5, 20, 60, 150}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes the file over and over, each time with the other letter.
            for (char letter = 'b';; letter = letter == 'a' ? 'b' : 'a')
                (void)writeFile(file, std::string(kSize, letter), FileWriter::Mode::Replace);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string after = contents(file);
        ASSERT_EQ(after.size(), kSize) << "killed after " << milliseconds << " ms";
        EXPECT_TRUE(after == std::string(kSize, 'a') || after == std::string(kSize, 'b'))
            << "killed after " << milliseconds << " ms";
    }
}

struct FullDisk {
    const char* name;
    std::size_t size; // of the file replaced, and of the new content but one byte more
    std::uint64_t free;
};

void PrintTo(const FullDisk& disk, std::ostream* out) {
    *out << disk.name;
}

class OnAFullDisk : public ::testing::TestWithParam<FullDisk> {};

// A real file system that fills up while the new content is written.
TEST_P(OnAFullDisk, TheFileIsKeptWhole) {
    const SmallFileSystem disk(64 * 1024);
    if (!disk.whyNot().empty())
        GTEST_SKIP() << disk.whyNot();
    const fs::path file = disk.path() / "nouns.txt";
    const std::string before(GetParam().size, 'o');
    {
        std::ofstream out(file, std::ios::binary);
        out << before;
    }
    disk.fill(GetParam().free);

    const WriteResult result =
        writeFile(file, std::string(GetParam().size + 1, 'n'), FileWriter::Mode::Replace);
    EXPECT_EQ(result.outcome, WriteResult::Outcome::Failed);
    EXPECT_EQ(result.reason, systemText(ENOSPC));
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(namesIn(disk.path()), (std::set<std::string>{"filler", "nouns.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Tmpfs, OnAFullDisk,
                         ::testing::Values(FullDisk{"small file, nothing free", 3614, 0},
                                           FullDisk{"larger file, one page free", 12000, 4096}));

} // namespace
} // namespace quendril
