// A file system of a few pages that a test can fill up: a tmpfs mounted for the test, where the
// machine allows it (as root, with the right to mount), and removed with the object.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quendril::test {

class SmallFileSystem final {
public:
    explicit SmallFileSystem(std::uint64_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when it is mounted, else why it could not be (for GTEST_SKIP or QSKIP).
    [[nodiscard]] const std::string& whyNot() const { return m_whyNot; }
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] std::uint64_t available() const;
    // Fills it with a file of its own until no more than `leave` bytes are free.
    void fill(std::uint64_t leave) const;

private:
    std::filesystem::path m_path;
    std::string m_whyNot;
    bool m_mounted = false;
};

} // namespace quendril::test
