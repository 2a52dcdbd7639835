// A thin owner of SQLite's connection and statement handles: each closes what it opened, and a
// failing call throws a sqlite::Failure that carries SQLite's code and message. The record of
// answers catches it at its own edge; nothing outside the store sees it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quendril::sqlite {

class Failure final : public std::runtime_error {
public:
    Failure(int code, const std::string& message);
    [[nodiscard]] int code() const { return m_code; }                 // the primary result code
    [[nodiscard]] int extendedCode() const { return m_extendedCode; } // with its detail
private:
    int m_code;
    int m_extendedCode;
};

class Statement;

class Database final {
public:
    enum class Access { ReadWrite, ReadOnly };

    Database() = default;
    // Opens an existing file; SQLite reads nothing of it until the first statement.
    Database(const std::filesystem::path& file, Access access);
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    [[nodiscard]] bool isOpen() const { return m_handle != nullptr; }
    void close();
    // Closes without the checkpoint that the last connection makes, so that a file and its log
    // stay as they were: for a file found damaged.
    void closeAsItIs();

    // Runs one or more statements that return no rows.
    void execute(std::string_view sql);
    [[nodiscard]] Statement prepare(std::string_view sql);
    // The first column of the first row of a statement that returns one.
    [[nodiscard]] std::int64_t integer(std::string_view sql);
    [[nodiscard]] std::string text(std::string_view sql);
    [[nodiscard]] std::int64_t lastInsertRowid() const;
    void setBusyTimeout(int milliseconds);

    [[nodiscard]] sqlite3* handle() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};

class Statement final {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters count from 1, as in SQL's ?1.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::optional<int> value); // NULL when none
    Statement& bind(int index, double value);
    // Steps once: true while a row is there to read.
    bool step();
    // Steps to the end and makes the statement ready to run again.
    void run();
    void reset();

    [[nodiscard]] std::int64_t integer(int column) const;
    [[nodiscard]] std::optional<int> optionalInteger(int column) const;
    [[nodiscard]] double real(int column) const;
    [[nodiscard]] std::string_view text(int column) const;

private:
    friend class Database;
    Statement(sqlite3_stmt* handle, sqlite3* database);
    sqlite3_stmt* m_handle = nullptr;
    sqlite3* m_database = nullptr;
};

// Runs a transaction that rolls back unless committed: BEGIN IMMEDIATE takes the write lock at
// once, so that a busy database waits in the busy timeout instead of failing half-way.
class Transaction final {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database& m_database;
    bool m_open = true;
};

} // namespace quendril::sqlite
