// Finding a word of its own in a text.
#include "support/words.h"

#include <cctype>

namespace quendril::test {

// A byte of 0x80 or above counts as a letter, so a word that touches any UTF-8 encoded letter is
// never taken as standing on its own.
bool holdsWord(std::string_view text, std::string_view word) {
    const auto letter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    };
    // The search moves on one byte past each hit: for "se" in "oneself se", the hit at 3 follows
    // an 'e' and fails, and the next search finds 8, which stands alone.
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end])))
            return true;
    }
    return false;
}

} // namespace quendril::test
