// Writing a file whole: the new content goes to a temporary file beside the target, every step
// is checked, and only a file complete and on disk takes the target's name. Whatever fails, the
// target is left as it was and the temporary file removed, and the reason is the system's own.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quendril {

// The steps of writing a file, each of which the system may refuse.
enum class WriteStep {
    Create,    // the temporary file beside the target
    Write,     // one write of the buffered content
    Owner,     // giving the new file the target's owner and group
    Mode,      // giving it the target's permissions
    Sync,      // flushing it to the disk
    Close,     // closing it, which may report a delayed write's failure
    Rename,    // putting it in the target's place
    SyncFolder // flushing the folder, so that the new name outlasts a power cut
};

struct WriteResult {
    enum class Outcome { Written, Exists, Failed };
    Outcome outcome = Outcome::Failed;
    // The file meant: the target of a symbolic link given as the file to replace.
    std::filesystem::path file;
    std::string reason;  // why it failed, in the system's words
    std::string warning; // written, but not all as it was: an owner that could not be kept

    [[nodiscard]] bool written() const { return outcome == Outcome::Written; }
    // The file and the reason, "FILE: REASON"; empty when it was written.
    [[nodiscard]] std::string message() const;
};

// One file being written whole. Nothing reaches the target before commit(); an object destroyed
// before it, or after a failure, removes its temporary file.
class FileWriter final {
public:
    enum class Mode {
        New,    // never over an existing file (nor a symbolic link): Outcome::Exists instead
        Replace // over the file, if there is one, keeping its permissions, owner and group; a
                // symbolic link stays and its target is replaced
    };

    FileWriter(std::filesystem::path file, Mode mode);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // Adds bytes to the content. False once anything has failed; commit() says what.
    bool write(std::string_view bytes);
    // Puts the content in the target's place, synced, or leaves the target as it was.
    [[nodiscard]] WriteResult commit();

private:
    // The error that a WriteFault makes this call of `step` fail with; 0 for none.
    int injected(WriteStep step);
    bool fail(int error);
    bool flush();
    bool writeOut(std::string_view bytes);
    bool keepOwner(WriteResult& result);
    [[nodiscard]] bool syncFolder();
    void discard();

    std::filesystem::path m_target;
    Mode m_mode;
    std::string m_temporary;
    int m_descriptor = -1;
    std::string m_buffer;
    std::string m_reason; // the first failure's
    bool m_targetExists = false;
    unsigned m_targetMode = 0;
    unsigned m_targetOwner = 0;
    unsigned m_targetGroup = 0;
    std::array<int, 8> m_counts{}; // the calls of each step so far, for WriteFault
};

// The whole content at once.
[[nodiscard]] WriteResult writeFile(const std::filesystem::path& file, std::string_view contents,
                                    FileWriter::Mode mode);

// For tests: while this lives, every writer's `occurrence`-th call of `step`, and the `times` - 1
// calls after it, fail with `error` (an errno value) as though the system had refused them. One
// at a time.
class WriteFault final {
public:
    WriteFault(WriteStep step, int error, int occurrence = 1, int times = 1);
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
    ~WriteFault();
};

} // namespace quendril
