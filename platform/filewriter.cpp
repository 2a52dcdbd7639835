// A file written through a temporary file beside it, renamed into place.
#include "platform/filewriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quendril {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

struct Fault {
    WriteStep step;
    int error;
    int occurrence;
    int times;
};

std::mutex& faultLock() {
    static std::mutex lock;
    return lock;
}

std::optional<Fault>& installedFault() {
    static std::optional<Fault> fault;
    return fault;
}

// Follows `file` through symbolic links to what they lead to, which need not exist yet; 0, or
// the error that stopped it.
int followLinks(std::filesystem::path& file) {
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return 0;
        std::error_code error;
        const std::filesystem::path to = std::filesystem::read_symlink(file, error);
        if (error)
            return error.value();
        file = (to.is_absolute() ? to : file.parent_path() / to).lexically_normal();
    }
    return ELOOP;
}

// renameat2()'s refusal of its flags, on a file system (or a kernel) that has no such renames.
bool renameFlagsUnknown(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

std::string systemText(int error) {
    return std::generic_category().message(error);
}

// The permissions a new file gets, as any program's new file would: rw for all, less the umask,
// read without changing it (umask() would, for every thread).
unsigned newFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:"))
            return 0666u & ~static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 0644;
}

} // namespace

std::string WriteResult::message() const {
    if (written())
        return {};
    return file.string() + ": " + reason;
}

FileWriter::FileWriter(std::filesystem::path file, Mode mode)
    : m_target(std::move(file))
    , m_mode(mode) {
    m_buffer.reserve(kBufferSize);
    struct stat status {};
    if (m_mode == Mode::Replace) {
        // A link stays a link: the file it leads to is the one replaced, or made.
        if (const int error = followLinks(m_target)) {
            fail(error);
            return;
        }
    }
    if (m_mode == Mode::Replace && ::stat(m_target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            fail(EISDIR);
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            m_reason = "it is not a regular file";
            return;
        }
        // A file made read-only stays as it is, as it would for a write in place.
        if ((status.st_mode & 0222) == 0 ||
            ::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(EACCES);
            return;
        }
        m_targetExists = true;
        m_targetMode = status.st_mode & 07777;
        m_targetOwner = status.st_uid;
        m_targetGroup = status.st_gid;
    }
    std::string temporary =
        (m_target.parent_path() / ("." + m_target.filename().string() + ".XXXXXX")).string();
    if (const int error = injected(WriteStep::Create)) {
        fail(error);
        return;
    }
    m_descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (m_descriptor < 0) {
        fail(errno);
        return;
    }
    m_temporary = std::move(temporary);
}

FileWriter::~FileWriter() {
    discard();
}

void FileWriter::discard() {
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    if (!m_temporary.empty())
        ::unlink(std::exchange(m_temporary, {}).c_str());
}

int FileWriter::injected(WriteStep step) {
    const int count = ++m_counts[static_cast<std::size_t>(step)];
    const std::lock_guard lock(faultLock());
    const std::optional<Fault>& fault = installedFault();
    return fault && fault->step == step && count >= fault->occurrence &&
                   count < fault->occurrence + fault->times
               ? fault->error
               : 0;
}

bool FileWriter::fail(int error) {
    if (m_reason.empty())
        m_reason = systemText(error);
    discard();
    return false;
}

bool FileWriter::write(std::string_view bytes) {
    if (!m_reason.empty())
        return false;
    if (m_buffer.size() + bytes.size() > kBufferSize && !flush())
        return false;
    if (bytes.size() >= kBufferSize)
        return writeOut(bytes);
    m_buffer.append(bytes);
    return true;
}

bool FileWriter::flush() {
    const bool written = writeOut(m_buffer);
    m_buffer.clear();
    return written;
}

// Every byte goes to the temporary file, or the write fails: a short write is continued, and a
// refused one (a full disk) is the end of this file.
bool FileWriter::writeOut(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (const int error = injected(WriteStep::Write))
            return fail(error);
        const ssize_t wrote = ::write(m_descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return fail(errno);
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The target's owner and group, or as near as the system allows: an ordinary user may give a file
// only to a group of their own, and to no other owner.
bool FileWriter::keepOwner(WriteResult& result) {
    const auto chown = [this](uid_t owner, gid_t group) {
        if (const int error = injected(WriteStep::Owner))
            return error;
        return ::fchown(m_descriptor, owner, group) == 0 ? 0 : errno;
    };
    int error = chown(m_targetOwner, m_targetGroup);
    if (error == 0)
        return true;
    if (error != EPERM && error != EACCES)
        return fail(error);
    const std::string why = systemText(error);
    if (m_targetOwner == ::geteuid()) {
        // The owner is kept as it is; the group alone was refused.
        result.warning =
            m_target.string() + ": its group could not be kept, and is now yours (" + why + ")";
        return true;
    }
    error = chown(static_cast<uid_t>(-1), m_targetGroup);
    if (error != 0 && error != EPERM && error != EACCES)
        return fail(error);
    result.warning = m_target.string() + ": " +
                     (error == 0 ? "it now belongs to you, not to its owner before, and keeps "
                                   "its group ("
                                 : "it now belongs to you and your group, not to its owner and "
                                   "group before (") +
                     why + ")";
    return true;
}

bool FileWriter::syncFolder() {
    if (const int error = injected(WriteStep::SyncFolder)) {
        m_reason = systemText(error);
        return false;
    }
    const std::filesystem::path folder =
        m_target.parent_path().empty() ? std::filesystem::path(".") : m_target.parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        m_reason = systemText(errno);
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL; // some cannot, and need not
    if (!synced)
        m_reason = systemText(errno);
    ::close(descriptor);
    return synced;
}

WriteResult FileWriter::commit() {
    WriteResult result;
    result.file = m_target;
    const auto failed = [&] {
        result.outcome = WriteResult::Outcome::Failed;
        result.reason = m_reason;
        discard();
        return result;
    };
    if (!m_reason.empty() || !flush())
        return failed();
    // The owner first: giving a file away clears its set-user and set-group bits.
    if (m_targetExists && !keepOwner(result))
        return failed();
    // One call of the system's, checked: a refusal ends the write with its reason.
    const auto step = [&](WriteStep which, const auto& call) {
        if (const int error = injected(which))
            return fail(error);
        return call() == 0 || fail(errno);
    };
    const mode_t mode = m_targetExists ? m_targetMode : newFileMode();
    if (!step(WriteStep::Mode, [&] { return ::fchmod(m_descriptor, mode); }) ||
        !step(WriteStep::Sync, [&] { return ::fsync(m_descriptor); }))
        return failed();
    // A close that fails has closed the file all the same.
    if (!step(WriteStep::Close, [&] { return ::close(std::exchange(m_descriptor, -1)); }))
        return failed();

    if (m_mode == Mode::New) {
        // link() refuses any existing name, so a file that appeared meanwhile is left alone.
        int error = injected(WriteStep::Rename);
        if (error == 0 && ::link(m_temporary.c_str(), m_target.c_str()) != 0)
            error = errno;
        if (error == EEXIST) {
            discard();
            result.outcome = WriteResult::Outcome::Exists;
            return result;
        }
        if (error != 0) {
            fail(error);
            return failed();
        }
        ::unlink(std::exchange(m_temporary, {}).c_str());
        if (!syncFolder()) {
            ::unlink(m_target.c_str()); // it was not there before
            return failed();
        }
        result.outcome = WriteResult::Outcome::Written;
        return result;
    }

    // The old file and the new one swap names, so that the old one can come back should the
    // folder not be synced; where the file system cannot swap, the new one is renamed over.
    bool swapped = false;
    if (!step(WriteStep::Rename, [&] {
            if (m_targetExists && ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD,
                                              m_target.c_str(), RENAME_EXCHANGE) == 0) {
                swapped = true;
                return 0;
            }
            if (m_targetExists && !renameFlagsUnknown(errno))
                return -1;
            // A file that was not there is not replaced should one appear meanwhile.
            if (!m_targetExists) {
                if (::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(),
                                RENAME_NOREPLACE) == 0)
                    return 0;
                if (!renameFlagsUnknown(errno))
                    return -1;
            }
            return ::rename(m_temporary.c_str(), m_target.c_str());
        }))
        return failed();
    if (!swapped)
        m_temporary.clear(); // it is the target now
    if (!syncFolder()) {
        if (swapped && ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(),
                                   RENAME_EXCHANGE) == 0)
            return failed(); // the old file is back, the new one removed
        if (!m_targetExists) {
            ::unlink(m_target.c_str()); // it was not there before
            return failed();
        }
        // The new content is in place, not yet for sure on the disk.
        result.warning = m_target.string() + ": written, but its folder could not be synced (" +
                         m_reason + "), so a power cut may yet undo it";
    }
    discard(); // the old file, when swapped
    result.outcome = WriteResult::Outcome::Written;
    return result;
}

WriteResult writeFile(const std::filesystem::path& file, std::string_view contents,
                      FileWriter::Mode mode) {
    FileWriter writer(file, mode);
    writer.write(contents);
    return writer.commit();
}

WriteFault::WriteFault(WriteStep step, int error, int occurrence, int times) {
    const std::lock_guard lock(faultLock());
    installedFault() = Fault{step, error, occurrence, times};
}

WriteFault::~WriteFault() {
    const std::lock_guard lock(faultLock());
    installedFault().reset();
}

} // namespace quendril
