// Reads a vocabulary file line by line and hands out each line as UTF-8.
//
// The file may be UTF-16 in either byte order or UTF-8. A byte-order mark selects the encoding and
// is not part of the text; without one, UTF-16 is told by where its zero bytes fall: UTF-8 text
// has none, while UTF-16 has them on one side of its ASCII-range characters (the tabs, digits,
// blanks and line ends of any vocabulary, whatever its alphabet), and that side gives the byte
// order. Lines end at CR LF, LF or CR. Malformed input (an odd final byte, a lone surrogate,
// invalid UTF-8) reads as U+FFFD, and lineWasRepaired() tells that it happened.
// Files larger than kMaxFileSize are refused when opened.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // A vocabulary is a few megabytes; a file beyond this is a mistake, and reading it would only
    // fill the memory.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;

    // Opens the file for reading; isOpen() and error() tell whether that worked. The file is
    // read `chunkSize` bytes at a time (at least 4); tests make it small to put chunk
    // boundaries everywhere. With `keep`, every byte read is also appended to it as it is read,
    // so that once the lines are read to their end it holds the file's bytes.
    explicit TextInputStream(const std::filesystem::path& file,
                             std::size_t chunkSize = kDefaultChunkSize,
                             std::string* keep = nullptr);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    // Why the file did not open or could not be read to its end; empty while all is well.
    [[nodiscard]] const std::string& error() const { return m_error; }
    // Whether the file was refused for being larger than kMaxFileSize.
    [[nodiscard]] bool tooLarge() const { return m_tooLarge; }
    [[nodiscard]] Encoding encoding() const { return m_encoding; }
    // The file's size in bytes when it was opened.
    [[nodiscard]] std::uint64_t fileSize() const { return m_fileSize; }
    // The file's last modification when it was opened, in nanoseconds since 1970.
    [[nodiscard]] std::int64_t fileModified() const { return m_fileModified; }

    // True when no line is left (also when the file is not open or reading failed).
    [[nodiscard]] bool Eof();
    // The next line without its ending; "" past the end.
    [[nodiscard]] std::string ReadLine();
    // The same without a copy: valid until the next read or Close.
    [[nodiscard]] std::string_view readLineView();
    // Whether the last line read held bytes that are not valid in the file's encoding.
    [[nodiscard]] bool lineWasRepaired() const { return m_lineRepaired; }
    // Where in the file the last line read began, in bytes from the file's start (after a
    // byte-order mark, and after the line end of the line before).
    [[nodiscard]] std::uint64_t lineStart() const { return m_lineStart; }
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
    // Writes U+FFFD at `out` for bytes that decode to nothing, and notes it.
    char* putReplacement(char* out);

    int m_fd = -1;
    std::string* m_kept = nullptr; // where the bytes read go too, if anywhere
    std::string m_error;
    bool m_tooLarge = false;
    Encoding m_encoding = Encoding::Utf8;
    std::uint64_t m_fileSize = 0;
    std::int64_t m_fileModified = 0;
    std::vector<char> m_buffer;
    std::uint64_t m_bufferStart = 0; // where in the file m_buffer[0] stands
    std::uint64_t m_lineStart = 0;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_atFileEnd = false;
    bool m_afterCarriageReturn = false;
    bool m_lineRepaired = false;
    std::unique_ptr<char[]> m_line; // the line being decoded, reused from line to line
    std::size_t m_lineSize = 0;
    std::size_t m_lineCapacity = 0;
};

} // namespace quendril
