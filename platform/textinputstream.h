// Reads a vocabulary file line by line and hands out each line as UTF-8.
//
// The file may be UTF-16 in either byte order or UTF-8. A byte-order mark selects the encoding and
// is not part of the text; without one, UTF-16 is told from the zero bytes that its ASCII-range
// characters carry, and the side they fall on gives the byte order. Lines end at CR LF, LF or CR.
// Malformed input (an odd final byte, a lone surrogate, invalid UTF-8) reads as U+FFFD.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quendril {

class TextInputStream final {
public:
    enum class Encoding { Utf8, Utf16LE, Utf16BE };

    static constexpr std::size_t kDefaultChunkSize = 64 * 1024;

    // Opens the file for reading; isOpen() and error() tell whether that worked. The file is
    // read `chunkSize` bytes at a time (at least 4); tests make it small to put chunk
    // boundaries everywhere.
    explicit TextInputStream(const std::filesystem::path& file,
                             std::size_t chunkSize = kDefaultChunkSize);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    // Why the file did not open or could not be read to its end; empty while all is well.
    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] Encoding encoding() const { return m_encoding; }

    // True when no line is left (also when the file is not open or reading failed).
    [[nodiscard]] bool Eof();
    // The next line without its ending; "" past the end.
    [[nodiscard]] std::string ReadLine();
    // The same without a copy: valid until the next read or Close.
    [[nodiscard]] std::string_view ReadLineView();
    void Close();

private:
    bool fill();
    void detectEncoding();
    void skipLineFeedAfterCarriageReturn();
    void readUtf8Line();
    template <Encoding order>
    void readUtf16Line();
    [[nodiscard]] char16_t unitAt(std::size_t at) const;
    [[nodiscard]] std::size_t available() const { return m_end - m_pos; }
    // Room for at least `bytes` more in the line being decoded.
    char* lineRoom(std::size_t bytes);

    int m_fd = -1;
    std::string m_error;
    Encoding m_encoding = Encoding::Utf8;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_atFileEnd = false;
    bool m_afterCarriageReturn = false;
    std::unique_ptr<char[]> m_line; // the line being decoded, reused from line to line
    std::size_t m_lineSize = 0;
    std::size_t m_lineCapacity = 0;
};

} // namespace quendril
