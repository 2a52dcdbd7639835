// Writes a large vocabulary for the benchmarks: `nouns.txt` and `verbs.txt` of a given number of
// lines each, UTF-16 little-endian with a byte-order mark and CR LF endings, always the same for
// the same count. Lines look like real ones: inflected forms of invented stems, English fields with
// every marker, alternatives and remarks, prepositions mixed into the verb file, and comments and
// blank lines here and there. The stems and endings come in one of three alphabets:
//   latin     Latin letters, a few of them beyond ASCII (the default);
//   mixed     Latin letters mixed with ç ğ ı ö ş ü, as a Turkish vocabulary has them;
//   cyrillic  every stem and ending in Cyrillic, the whole alphabet with ё, and a combining stress
//             mark (U+0301) on one word in ten, as a Russian vocabulary has them.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A fixed linear congruential generator: the same output on every platform and library.
class Lcg {
public:
    std::uint32_t next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    std::size_t below(std::size_t n) { return next() % n; }

private:
    std::uint64_t m_state = 0x5175656e6472696cULL;
};

// The letters of each alphabet, and the endings of nouns (six cases) and of verbs (the infinitive,
// then six persons).
struct Alphabet {
    std::vector<std::string_view> syllables;
    std::array<std::string_view, 6> nounEndings;
    std::array<std::string_view, 7> verbEndings;
    std::string_view stress; // put after a stem's first syllable in one word in ten, if any
};

const Alphabet kLatin{{"ka", "lo", "pi", "ra", "ve", "to", "mi", "sa", "du", "ne", "ĝo", "ŝi",
                       "ri", "ba", "ël", "zu", "fo", "te", "no", "li", "ma", "vo", "ki", "ús"},
                      {"a", "as", "an", "am", "ad", "ae"},
                      {"on", "o", "as", "at", "ome", "ete", "ont"},
                      {}};
const Alphabet kMixed{{"ka", "lö", "pı", "ra", "ve", "ço", "mi", "şa", "dü", "ne", "ğo", "şi",
                       "rı", "ba", "öl", "zu", "fo", "te", "nü", "li", "ma", "vo", "kı", "üs"},
                      {"a", "ın", "e", "ı", "da", "ş"},
                      {"mek", "üm", "sın", "ır", "ız", "sınız", "lar"},
                      {}};
const Alphabet kCyrillic{{"ка", "ло", "пи", "ра", "ве",  "то", "ми", "са", "ду", "не",
                          "жё", "ши", "ры", "ба", "эль", "зу", "фо", "те", "ню", "ли",
                          "мя", "во", "хи", "юс", "гъе", "цу", "чо", "щи", "ай", "ой"},
                         {"а", "ы", "е", "у", "ой", "ё"},
                         {"ать", "аю", "аешь", "ает", "аем", "аете", "ают"},
                         "\u0301"};

constexpr std::array<std::string_view, 12> kEnglishVerbs{
    "see(s)",     "go(es) to",
    "study(ies)", "wash(es) oneself with",
    "carry(ies)", "read(s)/study(ies) (a text)",
    "write(s)",   "help(s)",
    "be",         "have",
    "be able to", "can"};
constexpr std::array<std::string_view, 10> kEnglishNouns{
    "the tower", "the house/the home",           "the tree (old)", "the river", "the city/the town",
    "the book",  "the key (of a lock)/the code", "the friend",     "the stone", "the garden"};
constexpr std::array<std::string_view, 6> kEnglishPrepositions{
    "in front of", "to/towards", "out of/from (a place)", "in", "without", "through"};

std::string stem(Lcg& random, const Alphabet& alphabet) {
    std::string word;
    const std::size_t syllables = 2 + random.below(3);
    for (std::size_t i = 0; i < syllables; ++i) {
        word += alphabet.syllables[random.below(alphabet.syllables.size())];
        if (i == 0 && !alphabet.stress.empty() && random.below(10) == 0)
            word += alphabet.stress;
    }
    return word;
}

void appendUtf16(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        char32_t c = byte;
        std::size_t length = 1;
        if (byte >= 0xE0) {
            c = ((byte & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            length = 3;
        } else if (byte >= 0xC0) {
            c = ((byte & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            length = 2;
        }
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
        i += length;
    }
}

// Writes `lines` lines made by `make`, with a comment every 50 and a blank line every 40.
template <typename Make>
void write(const std::filesystem::path& file, std::size_t lines, Lcg& random, Make make) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        std::perror(file.c_str());
        std::exit(1);
    }
    std::string buffer = "\xFF\xFE";
    for (std::size_t i = 0; i < lines; ++i) {
        std::string line = i % 50 == 0   ? "' generated vocabulary, part " + std::to_string(i / 50)
                           : i % 40 == 7 ? std::string()
                                         : make(random);
        appendUtf16(buffer, line + "\r\n");
        if (buffer.size() > (1 << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), out);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    std::fclose(out);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view name = argc == 4 ? argv[3] : "latin";
    const Alphabet* alphabet = name == "latin"      ? &kLatin
                               : name == "mixed"    ? &kMixed
                               : name == "cyrillic" ? &kCyrillic
                                                    : nullptr;
    if ((argc != 3 && argc != 4) || !alphabet) {
        std::fprintf(stderr, "usage: makevocab FOLDER LINES [latin|mixed|cyrillic]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t lines = std::strtoull(argv[2], nullptr, 10);
    std::filesystem::create_directories(folder);
    Lcg random;

    write(folder / "nouns.txt", lines, random, [alphabet](Lcg& r) {
        const std::string s = stem(r, *alphabet);
        std::string line;
        for (const std::string_view ending : alphabet->nounEndings)
            line.append(s).append(ending).push_back('\t');
        return line + std::string(kEnglishNouns[r.below(kEnglishNouns.size())]);
    });
    write(folder / "verbs.txt", lines, random, [alphabet](Lcg& r) {
        const std::string s = stem(r, *alphabet);
        if (r.below(10) == 0) // a preposition
            return s + "\t" + std::to_string(1 + r.below(6)) + "\t" +
                   std::string(kEnglishPrepositions[r.below(kEnglishPrepositions.size())]);
        std::string line;
        for (const std::string_view ending : alphabet->verbEndings)
            line.append(s).append(ending).push_back('\t');
        return line + std::to_string(r.below(7)) + "\t" +
               std::string(kEnglishVerbs[r.below(kEnglishVerbs.size())]);
    });
    return 0;
}
