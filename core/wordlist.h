// A word list: vocabulary lines in order, indexed from 0.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

namespace quendril {

// The lines are stored back to back in blocks that grow to 2 MiB, so that a list of a million
// lines costs little more than their text and frees at once.
// Copies share the blocks until one of them is changed, so the vocabulary viewer's snapshot of a
// list costs nothing, however long the list.
class WordList final {
    using Lines = std::vector<std::string_view>;

    struct Storage {
        struct FreeBlock {
            void operator()(char* block) const;
        };
        std::vector<std::unique_ptr<char[], FreeBlock>> blocks;
        std::size_t nextBlockSize = 0;
        char* free = nullptr;     // the next unused byte of the block being filled
        std::size_t freeSize = 0; // and how many follow it
        Lines lines;

        void append(std::string_view line);
        char* newBlock(std::size_t size);
    };

public:
    using const_iterator = Lines::const_iterator;

    WordList() = default;
    WordList(std::initializer_list<std::string_view> lines);
    WordList(std::size_t count, std::string_view line);

    [[nodiscard]] std::size_t size() const { return m_storage ? m_storage->lines.size() : 0; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    // Valid until this list is changed (copies of it are not affected).
    [[nodiscard]] std::string_view operator[](std::size_t index) const {
        return m_storage->lines[index];
    }
    // Asks the processor to fetch the lines at these positions, so that reading several lines
    // far apart in a long list waits for memory once instead of once per line.
    static void prefetch(const WordList& a, std::size_t atA, const WordList& b, std::size_t atB);

    [[nodiscard]] const_iterator begin() const;
    [[nodiscard]] const_iterator end() const;

    void push_back(std::string_view line);
    // Makes room for this many more lines at once, instead of growing step by step.
    void reserve(std::size_t lines);
    void clear() { m_storage.reset(); }

    friend bool operator==(const WordList& a, const WordList& b);
    friend std::ostream& operator<<(std::ostream& out, const WordList& list);

private:
    Storage& writable();
    static const Lines& noLines();

    std::shared_ptr<Storage> m_storage;
};

} // namespace quendril
