// UTF-16 bytes for test files, from code units (so that tests can write lone surrogates).
#pragma once

#include <string>
#include <string_view>

namespace quendril::test {

enum class ByteOrder { LittleEndian, BigEndian };

inline constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kBigEndianMark = "\xFE\xFF";

// The code units in that byte order, without a mark.
[[nodiscard]] std::string utf16Bytes(std::u16string_view units, ByteOrder order);
// Little-endian after its byte-order mark, as the sample vocabulary is saved.
[[nodiscard]] std::string utf16WithMark(std::u16string_view units);

} // namespace quendril::test
