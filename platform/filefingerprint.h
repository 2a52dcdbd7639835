// What tells a file's content as it was read or written from what the file holds later: its size,
// its modification time and a hash of every byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace quendril {

struct FileFingerprint {
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since 1970
    std::uint64_t hash = 0;    // of every byte, by ContentHash

    friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

// A 64-bit hash of bytes handed over in pieces (XXH3): the same bytes give the same value however
// they are cut.
class ContentHash final {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void add(std::string_view bytes);
    // Starts again, as if nothing was added.
    void reset();
    [[nodiscard]] std::uint64_t value() const;

    // The hash of `bytes` at once.
    [[nodiscard]] static std::uint64_t of(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The size and modification time of the file (hash 0), or none when it cannot be looked at.
[[nodiscard]] std::optional<FileFingerprint> fileStatus(const std::filesystem::path& file);

// Whether the file still holds what `read` says: the same size and modification time, and then the
// same bytes. A file that is gone, or cannot be read, has changed; one read as not there (the empty
// fingerprint) has changed once it is there.
[[nodiscard]] bool fileStillHolds(const std::filesystem::path& file, const FileFingerprint& read);

} // namespace quendril
