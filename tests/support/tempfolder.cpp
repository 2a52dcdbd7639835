// Temporary folders for tests.
#include "support/tempfolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quendril::test {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quendril-test-XXXXXX").string();
    // A failure throws, so a TempFolder never exists without its folder.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are swallowed through the error_code, so the destructor never throws.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = m_path / name;
    // In binary mode the bytes land exactly, with no newline translation, and an existing file is
    // replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked once after the write; a failure to open or to write throws.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

} // namespace quendril::test
