// Word lists in shared blocks.
#include "core/wordlist.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <sys/mman.h>

namespace quendril {

namespace {

// Blocks start small, so that a short list costs little, and double up to the size of a huge
// memory page, which the system may then back with one: random reads of a long list, as each
// question makes, then miss the address cache far less.
constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
constexpr std::size_t kLargestBlockSize = std::size_t{2} << 20;

} // namespace

namespace detail {

void* allocateLarge(std::size_t bytes) {
    if (bytes < kLargestBlockSize) {
        if (void* memory = std::malloc(bytes))
            return memory;
        throw std::bad_alloc();
    }
    const std::size_t rounded =
        (bytes + kLargestBlockSize - 1) / kLargestBlockSize * kLargestBlockSize;
    void* memory = std::aligned_alloc(kLargestBlockSize, rounded);
    if (!memory)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return memory;
}

void freeLarge(void* memory) noexcept {
    std::free(memory);
}

} // namespace detail

void WordList::Storage::FreeBlock::operator()(char* block) const {
    std::free(block);
}

char* WordList::Storage::allocate(std::size_t size, std::size_t alignment) {
    void* memory = alignment > 1 ? std::aligned_alloc(alignment, size) : std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (size == kLargestBlockSize)
        ::madvise(memory, size, MADV_HUGEPAGE);
#endif
    return blocks.emplace_back(static_cast<char*>(memory)).get();
}

void WordList::Storage::append(std::string_view line) {
    if (line.size() > kLargestBlockSize / 4) { // a long line gets a block of its own
        char* block = allocate(line.size(), 1);
        std::memcpy(block, line.data(), line.size());
        lines.emplace_back(block, line.size());
        return;
    }
    if (line.size() > freeSize || !free) {
        nextBlockSize = std::clamp(nextBlockSize * 2, kFirstBlockSize, kLargestBlockSize);
        while (nextBlockSize < line.size())
            nextBlockSize *= 2;
        free = allocate(nextBlockSize, nextBlockSize);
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
