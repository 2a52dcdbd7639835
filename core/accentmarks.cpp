// Comparing answers apart from their combining marks, and counting the marks a vocabulary uses.
#include "core/accentmarks.h"

#include "core/vocabularyfile.h"
#include "core/wordlist.h"
#include "platform/text.h"
#include "platform/unicode.h"

#include <algorithm>
#include <map>

namespace quendril {

namespace {

// Keeps every character but combining marks, in their order; on decomposed text that strips
// accents while leaving their base letters.
std::u32string withoutMarks(std::u32string_view characters) {
    std::u32string letters;
    letters.reserve(characters.size());
    std::copy_if(characters.begin(), characters.end(), std::back_inserter(letters),
                 [](char32_t c) { return !isCombiningMark(c); });
    return letters;
}

} // namespace

// Returns nothing when the decomposed answers match or when their letters differ; otherwise pairs
// the blank-separated words and returns each typed word, in NFC, whose decomposed form differs.
// Example: typed "pira kalat" against "pirá kalat" gives {"pira"}.
std::vector<std::string> wordsWrongOnlyInMarks(std::string_view typed, std::string_view expected) {
    const std::u32string typedCharacters = decomposed(typed);
    const std::u32string expectedCharacters = decomposed(expected);
    if (typedCharacters == expectedCharacters ||
        withoutMarks(typedCharacters) != withoutMarks(expectedCharacters))
        return {};
    // The letters are the same, blanks among them: the words pair up.
    const std::vector<std::string_view> typedWords = splitFields(typed, ' ');
    const std::vector<std::string_view> expectedWords = splitFields(expected, ' ');
    std::vector<std::string> wrong;
    for (std::size_t i = 0; i < typedWords.size() && i < expectedWords.size(); ++i) {
        if (decomposed(typedWords[i]) != decomposed(expectedWords[i]))
            wrong.emplace_back(normalizeNfc(typedWords[i]));
    }
    return wrong;
}

// True only when the typed answer is the expected one with some marks from leftOut missing; an
// empty leftOut or an exact match gives false.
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
    // Walks the expected characters, consuming typed ones that match in order. Example: "pira"
    // against "pirá" (p i r a U+0301) with leftOut {U+0301}: four matches, the mark is skipped,
    // and at equals 4.
    for (const char32_t c : asked) {
        if (at < written.size() && written[at] == c) {
            ++at;
            continue;
        }
        if (!isCombiningMark(c) || std::find(leftOut.begin(), leftOut.end(), c) == leftOut.end())
            return false;
    }
    // Typed characters left over, such as an extra letter, make the answer more than marks short.
    return at == written.size();
}

std::vector<MarkUse> marksUsed(const WordList& verbs, const WordList& nouns, std::string_view tab) {
    // Keyed by mark, so the result comes out in code-point order.
    std::map<char32_t, MarkUse> found;
    const auto count = [&](std::string_view form) {
        if (isAscii(form))
            return; // no mark
        const std::u32string characters = decomposed(form);
        // Marks already met in this form, so a form raises a mark's count once however often that
        // mark appears in it.
        std::u32string counted;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t c = characters[i];
            if (!isCombiningMark(c))
                continue;
            MarkUse& use = found[c];
            use.mark = c;
            if (counted.find(c) == std::u32string::npos) {
                counted.push_back(c);
                // The first form counted becomes the example; nouns are scanned first, so a noun
                // is preferred when one has the mark.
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
    // Nouns and verbs go through the same scan; the flag tells answerFieldCount which kind of line
    // it gets, and fields are numbered from 1.
    for (const auto& [list, noun] : {std::pair{&nouns, true}, std::pair{&verbs, false}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string_view line = (*list)[i];
            const auto fields = static_cast<std::int64_t>(answerFieldCount(line, noun, tab));
            for (std::int64_t field = 1; field <= fields; ++field)
                count(NthField(line, tab, field));
        }
    }
    std::vector<MarkUse> result;
    result.reserve(found.size());
    for (auto& [mark, use] : found)
        result.push_back(std::move(use));
    return result;
}

} // namespace quendril
