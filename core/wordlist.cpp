// Word lists in shared blocks.
#include "core/wordlist.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace quendril {

namespace {

// Blocks start small, so that a short list costs little, and double up to 2 MiB, so that a long
// one needs few of them.
constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
constexpr std::size_t kLargestBlockSize = std::size_t{2} << 20;

} // namespace

void WordList::Storage::FreeBlock::operator()(char* block) const {
    std::free(block);
}

// Every block of every list comes from here.
char* WordList::Storage::newBlock(std::size_t size) {
    void* memory = std::malloc(std::max<std::size_t>(size, 1));
    if (!memory)
        throw std::bad_alloc();
    return blocks.emplace_back(static_cast<char*>(memory)).get();
}

void WordList::Storage::append(std::string_view line) {
    if (line.size() > kLargestBlockSize / 4) { // a long line gets a block of its own
        char* block = newBlock(line.size());
        std::memcpy(block, line.data(), line.size());
        lines.emplace_back(block, line.size());
        return;
    }
    if (line.size() > freeSize || !free) {
        nextBlockSize = std::clamp(nextBlockSize * 2, kFirstBlockSize, kLargestBlockSize);
        while (nextBlockSize < line.size())
            nextBlockSize *= 2;
        free = newBlock(nextBlockSize);
        freeSize = nextBlockSize;
    }
    if (!line.empty()) // an empty view may have no data at all
        std::memcpy(free, line.data(), line.size());
    lines.emplace_back(free, line.size());
    free += line.size();
    freeSize -= line.size();
}

WordList::WordList(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines)
        push_back(line);
}

WordList::WordList(std::size_t count, std::string_view line) {
    for (std::size_t i = 0; i < count; ++i)
        push_back(line);
}

void WordList::prefetch(const WordList& a, std::size_t atA, const WordList& b, std::size_t atB) {
    if (atA >= a.size() || atB >= b.size())
        return;
    // Both views first, then both texts: the two fetches of each step overlap.
    __builtin_prefetch(&a.m_storage->lines[atA]);
    __builtin_prefetch(&b.m_storage->lines[atB]);
    __builtin_prefetch(a.m_storage->lines[atA].data());
    __builtin_prefetch(b.m_storage->lines[atB].data());
}

const WordList::Lines& WordList::noLines() {
    static const Lines none;
    return none;
}

WordList::const_iterator WordList::begin() const {
    return m_storage ? m_storage->lines.begin() : noLines().begin();
}

WordList::const_iterator WordList::end() const {
    return m_storage ? m_storage->lines.end() : noLines().end();
}

void WordList::push_back(std::string_view line) {
    writable().append(line);
}

void WordList::reserve(std::size_t lines) {
    Lines& kept = writable().lines;
    kept.reserve(kept.size() + lines);
}

// The storage of this list alone: a list that shares its storage gets a copy first.
WordList::Storage& WordList::writable() {
    if (!m_storage) {
        m_storage = std::make_shared<Storage>();
    } else if (m_storage.use_count() > 1) {
        auto copy = std::make_shared<Storage>();
        copy->lines.reserve(m_storage->lines.size());
        for (const std::string_view line : m_storage->lines)
            copy->append(line);
        m_storage = std::move(copy);
    }
    return *m_storage;
}

bool operator==(const WordList& a, const WordList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::ostream& operator<<(std::ostream& out, const WordList& list) {
    out << '{';
    const char* separator = "";
    for (const std::string_view line : list) {
        out << separator << '"' << line << '"';
        separator = ", ";
    }
    return out << '}';
}

} // namespace quendril
