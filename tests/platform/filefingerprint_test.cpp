// A file's fingerprint as a save takes it, piece by piece on the way to the disk, tells the file
// as it is later: the same bytes, or bytes changed even where size and time stay.
#include "platform/filefingerprint.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace quendril {
namespace {

using test::TempFolder;

TEST(FileFingerprint, TakenInPiecesKnowsTheFileUntilItsBytesChange) {
    TempFolder folder;
    // Longer than the block in which a file is read back, so that blocks and pieces differ.
    std::string bytes;
    for (int line = 0; bytes.size() < 3'500'000; ++line)
        bytes +=
            "pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower " + std::to_string(line) + "\n";
    const std::filesystem::path file = folder.write("nouns.txt", bytes);

    ContentHash hash;
    for (std::size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 7 + 3)
        hash.add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(hash.value(), ContentHash::of(bytes));
    const auto status = fileStatus(file);
    ASSERT_TRUE(status);
    const FileFingerprint written{status->size, status->modified, hash.value()};
    EXPECT_EQ(written.size, bytes.size());
    EXPECT_TRUE(fileStillHolds(file, written));

    // One byte in the middle changed, the size and the time put back: only the bytes tell.
    const auto time = std::filesystem::last_write_time(file);
    bytes[bytes.size() / 2] ^= 1;
    folder.write("nouns.txt", bytes);
    std::filesystem::last_write_time(file, time);
    ASSERT_EQ(fileStatus(file)->modified, written.modified);
    EXPECT_FALSE(fileStillHolds(file, written));

    std::filesystem::remove(file);
    EXPECT_FALSE(fileStillHolds(file, written));
    EXPECT_FALSE(fileStatus(file));
}

TEST(FileFingerprint, AFileThatWasNotThereHasChangedOnceItIs) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "verbs.txt";
    EXPECT_TRUE(fileStillHolds(file, FileFingerprint{}));
    folder.write("verbs.txt", "");
    EXPECT_FALSE(fileStillHolds(file, FileFingerprint{}));
}

} // namespace
} // namespace quendril
