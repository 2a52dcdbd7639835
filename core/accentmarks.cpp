// Comparing answers apart from their combining marks, and counting the marks a vocabulary uses.
#include "core/accentmarks.h"

#include "core/exercise.h"
#include "core/wordlist.h"
#include "platform/text.h"
#include "platform/unicode.h"

#include <algorithm>
#include <map>

namespace quendril {

namespace {

std::u32string withoutMarks(std::u32string_view characters) {
    std::u32string letters;
    letters.reserve(characters.size());
    std::copy_if(characters.begin(), characters.end(), std::back_inserter(letters),
                 [](char32_t c) { return !isCombiningMark(c); });
    return letters;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        result.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
    return result;
}

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::vector<std::string> wordsWrongOnlyInMarks(std::string_view typed, std::string_view expected) {
    const std::u32string typedCharacters = decomposed(typed);
    const std::u32string expectedCharacters = decomposed(expected);
    if (typedCharacters == expectedCharacters ||
        withoutMarks(typedCharacters) != withoutMarks(expectedCharacters))
        return {};
    // The letters are the same, blanks among them: the words pair up.
    const std::vector<std::string_view> typedWords = words(typed);
    const std::vector<std::string_view> expectedWords = words(expected);
    std::vector<std::string> wrong;
    for (std::size_t i = 0; i < typedWords.size() && i < expectedWords.size(); ++i) {
        if (decomposed(typedWords[i]) != decomposed(expectedWords[i]))
            wrong.emplace_back(normalizeNfc(typedWords[i]));
    }
    return wrong;
}

bool lacksOnlyMarks(std::string_view typed, std::string_view expected,
                    std::span<const char32_t> leftOut) {
    if (leftOut.empty())
        return false;
    const std::u32string written = decomposed(typed);
    const std::u32string asked = decomposed(expected);
    if (written == asked)
        return false;
    // Each character typed must be the next one expected, once the expected marks that may be
    // left out are passed over.
    std::size_t at = 0;
    for (const char32_t c : asked) {
        if (at < written.size() && written[at] == c) {
            ++at;
            continue;
        }
        if (!isCombiningMark(c) || std::find(leftOut.begin(), leftOut.end(), c) == leftOut.end())
            return false;
    }
    return at == written.size();
}

std::vector<MarkUse> marksUsed(const WordList& verbs, const WordList& nouns, std::string_view tab) {
    std::map<char32_t, MarkUse> found;
    const auto count = [&](std::string_view form) {
        if (isAsciiText(form))
            return; // no mark
        const std::u32string characters = decomposed(form);
        std::u32string counted;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t c = characters[i];
            if (!isCombiningMark(c))
                continue;
            MarkUse& use = found[c];
            use.mark = c;
            if (counted.find(c) == std::u32string::npos) {
                counted.push_back(c);
                if (use.forms++ == 0)
                    use.example = normalizeNfc(form);
            }
            // The mark right after its letter, composed into one character: a letter of its own.
            if (i > 0 && !isCombiningMark(characters[i - 1])) {
                const std::string letter = composed(characters.substr(i - 1, 2));
                if (Len(letter) == 1 &&
                    std::find(use.letters.begin(), use.letters.end(), letter) == use.letters.end())
                    use.letters.push_back(letter);
            }
        }
    };
    for (std::size_t i = 0; i < nouns.size(); ++i) {
        for (int field = 1; field <= 6; ++field)
            count(NthField(nouns[i], tab, field));
    }
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        const std::string_view line = verbs[i];
        const int fields = isPrepositionLine(line, tab) ? 1 : 7;
        for (int field = 1; field <= fields; ++field)
            count(NthField(line, tab, field));
    }
    std::vector<MarkUse> result;
    result.reserve(found.size());
    for (auto& [mark, use] : found)
        result.push_back(std::move(use));
    return result;
}

} // namespace quendril
