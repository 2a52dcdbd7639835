// UTF-16 bytes for test files.
#include "support/utf16.h"

namespace quendril::test {

// Each code unit is split into its low and high byte, lone surrogates included: u'A' (0x0041)
// gives 41 00 in little-endian order and 00 41 in big-endian.
std::string utf16Bytes(std::u16string_view units, ByteOrder order) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        if (order == ByteOrder::LittleEndian)
            bytes += {low, high};
        else
            bytes += {high, low};
    }
    return bytes;
}

std::string utf16WithMark(std::u16string_view units) {
    // The FF FE mark comes first, then the little-endian units.
    return std::string(kLittleEndianMark) + utf16Bytes(units, ByteOrder::LittleEndian);
}

} // namespace quendril::test
