// UTF-8 from blocks of eight UTF-16 units below U+0800, each one or two bytes: the letters of most
// alphabets (Latin beyond ASCII, Greek, Cyrillic, Armenian, Hebrew, Arabic) with the ASCII between
// them. The line stream decodes such runs a block at a time.
#pragma once

#include <cstddef>

namespace quendril {

// Both write the UTF-8 of the first `run` (at most eight) of the eight `units`, all below U+0800,
// to `out`, which has room for 16 bytes, and return how many bytes that is. What they write past
// those bytes is to be written over.
std::size_t encodePortably(const char16_t units[8], int run, char* out);
// The same with a byte shuffle; only where canShuffleBytes() says so.
std::size_t encodeShuffled(const char16_t units[8], int run, char* out);

// Whether the processor has the byte shuffle (SSSE3 on x86, in every x86-64 processor since about
// 2008); false where the program is built for another kind of processor.
[[nodiscard]] bool canShuffleBytes();

} // namespace quendril
