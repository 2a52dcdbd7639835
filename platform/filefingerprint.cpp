// File fingerprints: a stat, and the bytes hashed as they are read, a block at a time.
#include "filefingerprint.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <xxhash.h>

namespace quendril {

namespace {

// Files are read and hashed one mebibyte at a time, so memory use does not grow with file size.
constexpr std::size_t kBlock = 1 << 20;

// Nanoseconds since 1970, the unit of FileFingerprint::modified: seconds times 10^9 plus the
// nanosecond part.
std::int64_t modifiedOf(const struct stat& status) {
    return std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// An open file descriptor, closed when it goes.
class Descriptor final {
public:
    // m_fd is -1 when open fails, which fileStillHolds treats as a changed file; O_NONBLOCK keeps
    // open from waiting on a FIFO, which the S_ISREG check then rejects.
    explicit Descriptor(const std::filesystem::path& file)
        : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

struct ContentHash::State {
    XXH3_state_t* xxh = XXH3_createState();
};

ContentHash::ContentHash()
    : m_state(std::make_unique<State>()) {
    // XXH3_createState gives null when it cannot allocate.
    if (!m_state->xxh)
        throw std::bad_alloc();
    reset();
}

void ContentHash::reset() {
    XXH3_64bits_reset(m_state->xxh);
}

ContentHash::~ContentHash() {
    XXH3_freeState(m_state->xxh);
}

void ContentHash::add(std::string_view bytes) {
    XXH3_64bits_update(m_state->xxh, bytes.data(), bytes.size());
}

std::uint64_t ContentHash::value() const {
    return XXH3_64bits_digest(m_state->xxh);
}

std::uint64_t ContentHash::of(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::optional<FileFingerprint> fileStatus(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    // Nothing is read here, so the hash stays 0.
    return FileFingerprint{static_cast<std::uint64_t>(status.st_size), modifiedOf(status), 0};
}

bool fileStillHolds(const std::filesystem::path& file, const FileFingerprint& read) {
    // The all-zero fingerprint stands for a file read as absent: it still holds only while the
    // file is missing and exists() reported no error.
    if (read == FileFingerprint{}) {
        std::error_code error;
        return !std::filesystem::exists(file, error) && !error;
    }
    const Descriptor opened(file);
    struct stat status {};
    // fstat on the open descriptor checks the very file that is then read; a size or time mismatch
    // is caught without hashing anything.
    if (opened.fd() < 0 || ::fstat(opened.fd(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != read.size ||
        modifiedOf(status) != read.modified)
        return false;
    ContentHash hash;
    std::vector<char> block(kBlock);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(opened.fd(), block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        hash.add({block.data(), static_cast<std::size_t>(got)});
        total += static_cast<std::uint64_t>(got);
    }
    // The file may have grown or shrunk since fstat, so the bytes actually read must match the
    // size too.
    return total == read.size && hash.value() == read.hash;
}

} // namespace quendril
