// A tmpfs of its own for a test.
#include "support/smallfilesystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quendril::test {

SmallFileSystem::SmallFileSystem(std::uint64_t bytes) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quendril-small-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the folder's path; on failure
    // m_path stays empty and the destructor does nothing.
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_whyNot = "no temporary folder: " + std::generic_category().message(errno);
        return;
    }
    m_path = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // Mounting needs the right to mount. If it fails, m_path is still kept, so the destructor
    // removes the empty folder, and whyNot tells the test to skip.
    if (::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        m_whyNot = "this machine does not let the test mount a small file system (" +
                   std::generic_category().message(errno) + "); it needs root";
        return;
    }
    m_mounted = true;
}

SmallFileSystem::~SmallFileSystem() {
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
    if (!m_path.empty())
        ::rmdir(m_path.c_str());
}

std::uint64_t SmallFileSystem::available() const {
    struct statvfs status {};
    // It gives 0 when the path cannot be queried, as when nothing was created.
    if (::statvfs(m_path.c_str(), &status) != 0)
        return 0;
    // Free blocks open to unprivileged users, times the fragment size.
    return std::uint64_t{status.f_bavail} * status.f_frsize;
}

// It appends to "filler" in steps of at most 4,096 bytes, each no bigger than the space above
// leave: with 10,000 free and leave 3,000, the first write is 4,096 bytes. It stops when a write
// fails or writes nothing, and does nothing if the file cannot be opened.
void SmallFileSystem::fill(std::uint64_t leave) const {
    const int descriptor =
        ::open((m_path / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    const std::vector<char> block(4096, 'x');
    while (available() > leave) {
        const std::uint64_t more = available() - leave;
        const std::size_t size =
            more < block.size() ? static_cast<std::size_t>(more) : block.size();
        if (::write(descriptor, block.data(), size) <= 0)
            break;
    }
    ::close(descriptor);
}

} // namespace quendril::test
