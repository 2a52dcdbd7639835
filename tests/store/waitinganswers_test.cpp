// Answers that the record cannot take just now wait, in order, and are written all together once
// it can; the pause between tries grows; beyond the most kept, answers are counted as lost; and a
// record that can never be written lets them go. The disk is made full on demand by an SQLite file
// system of the test's own, which refuses every write with SQLITE_FULL while it is told to.
#include "store/history.h"
#include "store/waitinganswers.h"
#include "support/answers.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quendril {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::TempFolder;

// SQLite's own file system with one difference: while `full` is set, every write to any file is
// refused as a full disk's would be. The default while it lives, so that History uses it.
class FullDiskFiles final {
public:
    FullDiskFiles() {
        s_real = sqlite3_vfs_find(nullptr);
        m_vfs = *s_real;
        m_vfs.zName = "quendril-full-disk";
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        m_vfs.xOpen = &open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDiskFiles() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    FullDiskFiles(const FullDiskFiles&) = delete;
    FullDiskFiles& operator=(const FullDiskFiles&) = delete;

    static inline std::atomic<bool> full = false;

private:
    // Our file, followed in memory by the real one.
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
    };
    static sqlite3_file* real(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        const int code = s_real->xOpen(s_real, name, real(file), flags, outFlags);
        if (code != SQLITE_OK || !real(file)->pMethods)
            return code;
        // The real file's methods, with its writes refused on demand; every method reaches the
        // real file behind ours.
        ours->methods = *real(file)->pMethods;
        ours->methods.xClose = [](sqlite3_file* f) {
            return real(f)->pMethods->xClose(real(f));
        };
        ours->methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        };
        ours->methods.xWrite = [](sqlite3_file* f, const void* data, int amount,
                                  sqlite3_int64 offset) {
            if (full)
                return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        ours->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        ours->methods.xSync = [](sqlite3_file* f, int how) {
            return real(f)->pMethods->xSync(real(f), how);
        };
        ours->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        ours->methods.xLock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xLock(real(f), lock);
        };
        ours->methods.xUnlock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xUnlock(real(f), lock);
        };
        ours->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        ours->methods.xFileControl = [](sqlite3_file* f, int op, void* argument) {
            return real(f)->pMethods->xFileControl(real(f), op, argument);
        };
        ours->methods.xSectorSize = [](sqlite3_file* f) {
            return real(f)->pMethods->xSectorSize(real(f));
        };
        ours->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        ours->methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                   void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        ours->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int how) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, how);
        };
        ours->methods.xShmBarrier = [](sqlite3_file* f) {
            real(f)->pMethods->xShmBarrier(real(f));
        };
        ours->methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return real(f)->pMethods->xShmUnmap(real(f), remove);
        };
        ours->methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        };
        ours->methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        };
        ours->base.pMethods = &ours->methods;
        return SQLITE_OK;
    }

    static inline sqlite3_vfs* s_real = nullptr;
    sqlite3_vfs m_vfs{};
};

AnswerRecord answer(int number) {
    return test::towerAnswer(1796990400000 + number, static_cast<std::uint64_t>(number),
                             TryOutcome::Correct, "answer " + std::to_string(number));
}

std::vector<std::string> typedIn(History& history) {
    std::vector<std::string> typed;
    EXPECT_FALSE(history.forEachAnswer([&](const AnswerRecord& a) { typed.push_back(a.typed); }));
    return typed;
}

// Writes what waits; whether nothing waits any more.
bool allWritten(WaitingAnswers& waiting, History& history) {
    (void)waiting.writeTo(history);
    return waiting.empty();
}

TEST(WaitingAnswers, WaitWhileTheDiskIsFullAndAreWrittenInOrderOnceItIsNot) {
    const FullDiskFiles files;
    TempFolder folder;
    const fs::path file = folder.path() / "quendril" / "history.sqlite";
    {
        History history(file);
        WaitingAnswers waiting;
        waiting.add(answer(1));
        ASSERT_TRUE(allWritten(waiting, history));

        FullDiskFiles::full = true;
        const std::chrono::milliseconds pauses[] = {500ms, 1000ms, 2000ms, 4000ms};
        for (int number = 2; number <= 5; ++number) {
            waiting.add(answer(number));
            const std::optional<History::Error> error = waiting.writeTo(history);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->message, file.string() + ": database or disk is full");
            EXPECT_EQ(error->kind, History::Error::Kind::Passing);
            EXPECT_EQ(waiting.pause(), pauses[number - 2]);
        }
        EXPECT_EQ(waiting.count(), 4u);
        EXPECT_EQ(waiting.lost(), 0u);

        FullDiskFiles::full = false;
        waiting.add(answer(6));
        EXPECT_TRUE(allWritten(waiting, history));
        EXPECT_TRUE(waiting.empty());
        EXPECT_EQ(waiting.pause(), 0ms);
        EXPECT_EQ(typedIn(history), (std::vector<std::string>{"answer 1", "answer 2", "answer 3",
                                                              "answer 4", "answer 5", "answer 6"}));
    }
    FullDiskFiles::full = false;
}

// A drill started while answers wait starts its session with its own first answer, also when
// they are written together later.
TEST(WaitingAnswers, KeepTheirSessions) {
    const FullDiskFiles files;
    TempFolder folder;
    {
        History history(folder.path() / "history.sqlite");
        WaitingAnswers waiting;
        waiting.add(answer(1));
        ASSERT_TRUE(allWritten(waiting, history));
        FullDiskFiles::full = true;
        waiting.add(answer(2));
        EXPECT_FALSE(allWritten(waiting, history));
        waiting.startSession(history);
        waiting.add(answer(3));
        waiting.add(answer(4));
        EXPECT_FALSE(allWritten(waiting, history));
        waiting.startSession(history); // the next answer, not yet given, starts one too
        FullDiskFiles::full = false;
        EXPECT_TRUE(allWritten(waiting, history));
        waiting.add(answer(5));
        EXPECT_TRUE(allWritten(waiting, history));

        std::vector<std::int64_t> sessions;
        EXPECT_FALSE(
            history.forEachAnswer([&](const AnswerRecord& a) { sessions.push_back(a.session); }));
        ASSERT_EQ(sessions.size(), 5u);
        EXPECT_EQ(sessions[1], sessions[0]);
        EXPECT_NE(sessions[2], sessions[1]);
        EXPECT_EQ(sessions[3], sessions[2]);
        EXPECT_NE(sessions[4], sessions[3]);
    }
    FullDiskFiles::full = false;
}

// An answer that no record can take is let go alone; the others are kept.
TEST(WaitingAnswers, LetGoOfAnAnswerAtFaultAlone) {
    TempFolder folder;
    History history(folder.path() / "history.sqlite");
    WaitingAnswers waiting;
    AnswerRecord unnamed = answer(2);
    unnamed.outcome = static_cast<TryOutcome>(7); // no outcome has a name for it: NULL
    for (AnswerRecord each : {answer(1), unnamed, answer(3)})
        waiting.add(std::move(each));
    EXPECT_TRUE(allWritten(waiting, history));
    EXPECT_EQ(waiting.lost(), 1u);
    EXPECT_EQ(typedIn(history), (std::vector<std::string>{"answer 1", "answer 3"}));
}

TEST(WaitingAnswers, ThePauseGrowsNoLongerThanHalfAMinute) {
    History homeless{fs::path()}; // fails for good: nothing waits
    WaitingAnswers waiting;
    waiting.add(answer(1));
    EXPECT_TRUE(allWritten(waiting, homeless));
    EXPECT_EQ(waiting.lost(), 1u);

    TempFolder folder;
    const fs::path blocked = folder.write("state", "a file where the folder belongs");
    History history(blocked / "quendril" / "history.sqlite"); // may be mended: answers wait
    waiting.add(answer(2));
    for (int tries = 0; tries < 10; ++tries)
        EXPECT_FALSE(allWritten(waiting, history));
    EXPECT_EQ(waiting.pause(), WaitingAnswers::kLongestPause);
    EXPECT_EQ(waiting.count(), 1u);
}

TEST(WaitingAnswers, KeepTheOldestAndCountTheRest) {
    TempFolder folder;
    const fs::path blocked = folder.write("state", "a file where the folder belongs");
    History history(blocked / "history.sqlite");
    WaitingAnswers waiting;
    const int given = static_cast<int>(WaitingAnswers::kMost) + 25;
    for (int number = 1; number <= given; ++number)
        waiting.add(answer(number));
    EXPECT_FALSE(allWritten(waiting, history));
    EXPECT_EQ(waiting.count(), WaitingAnswers::kMost);
    EXPECT_EQ(waiting.lost(), 25u);

    fs::remove(blocked); // mended: the kept ones are written, oldest first
    fs::create_directories(blocked);
    EXPECT_TRUE(allWritten(waiting, history));
    const std::vector<std::string> typed = typedIn(history);
    ASSERT_EQ(typed.size(), WaitingAnswers::kMost);
    EXPECT_EQ(typed.front(), "answer 1");
    EXPECT_EQ(typed.back(), "answer " + std::to_string(WaitingAnswers::kMost));
}

} // namespace
} // namespace quendril
