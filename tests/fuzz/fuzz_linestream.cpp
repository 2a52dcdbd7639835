// Fuzzes the vocabulary line stream and line cleaning with arbitrary file contents. The first
// byte picks a tiny chunk size, so that chunk boundaries fall everywhere; the lines read must be
// exactly those read in one large chunk, valid UTF-8 and free of line endings.
#include "core/drill.h"
#include "platform/text.h"
#include "platform/textinputstream.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utf8proc.h>
#include <vector>

namespace {

std::vector<std::string> readAll(const std::string& path, std::size_t chunkSize) {
    quendril::TextInputStream stream(path, chunkSize);
    if (!stream.isOpen())
        std::abort();
    std::vector<std::string> lines;
    while (!stream.Eof())
        lines.emplace_back(stream.readLineView());
    return lines;
}

bool validUtf8(const std::string& text) {
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        utf8proc_int32_t c = 0;
        const auto length =
            utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        if (length <= 0)
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const int file = memfd_create("vocabulary", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(file);
    const std::size_t chunkSize = 4 + data[0] % 29;
    if (ftruncate(file, 0) != 0 ||
        pwrite(file, data + 1, size - 1, 0) != static_cast<ssize_t>(size - 1))
        std::abort();

    const std::vector<std::string> lines = readAll(path, chunkSize);
    if (lines != readAll(path, quendril::TextInputStream::kDefaultChunkSize))
        std::abort(); // the chunk size changed what was read
    if (lines.size() > size)
        std::abort();
    for (const std::string& line : lines) {
        if (!validUtf8(line) || line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        const std::string_view cleaned = quendril::cleanLine(line);
        if (cleaned.ends_with(' '))
            std::abort();
        if (cleaned.starts_with(' ') && !quendril::trimView(line).starts_with("\xEF\xBB\xBF"))
            std::abort(); // a leading blank survives only behind a byte-order mark
        (void)quendril::isVocabularyLine(cleaned);
    }
    return 0;
}
