// SQLite's C interface behind the RAII owners.
#include "store/sqlite.h"

#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace quendril::sqlite {

namespace {

// SQLite's words say what failed ("database or disk is full"); the system's, when it gave any,
// say why ("No space left on device").
std::string messageOf(sqlite3* database, int code) {
    // With no connection to ask, only the code is known, so SQLite's fixed text for that code is
    // all the message says.
    if (!database)
        return sqlite3_errstr(code);
    std::string message = sqlite3_errmsg(database);
    // SQLite keeps the system's error of the last failure to open or to read or write a file,
    // and only of those.
    const int primary = sqlite3_errcode(database) & 0xff; // extended codes are on
    // The system's reason is added only for CANTOPEN and IOERR. For example, a CANTOPEN whose
    // errno is EACCES gets " (Permission denied)" appended to SQLite's own words.
    if (const int system = sqlite3_system_errno(database);
        system != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR))
        message += " (" + std::generic_category().message(system) + ")";
    return message;
}

// The connection's extended code carries more detail than a plain return code. Without a
// connection, the return code is the only one there is.
[[noreturn]] void fail(sqlite3* database, int code) {
    throw Failure(database ? sqlite3_extended_errcode(database) : code, messageOf(database, code));
}

void check(sqlite3* database, int code) {
    if (code != SQLITE_OK)
        fail(database, code);
}

} // namespace

// The primary code is the low byte of the extended one. For example, SQLITE_IOERR_WRITE is 778 =
// 3·256 + 10, which gives code() 10 and extendedCode() 778.
Failure::Failure(int code, const std::string& message)
    : std::runtime_error(message)
    , m_code(code & 0xff)
    , m_extendedCode(code) {}

Database::Database(const std::filesystem::path& file, Access access) {
    // No SQLITE_OPEN_CREATE, so a missing file fails to open. NOMUTEX leaves it to the caller
    // never to use the connection from two threads at once. EXRESCODE makes calls return extended
    // codes, which messageOf masks with 0xff.
    const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int code = sqlite3_open_v2(file.c_str(), &m_handle, flags, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from it
    // before close() frees it.
    if (code != SQLITE_OK) {
        const std::string message = messageOf(m_handle, code);
        close();
        throw Failure(code, message);
    }
}

Database::Database(Database&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)) {}

// The self-move guard keeps close() from shutting the very handle about to be taken over.
Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

Database::~Database() {
    close();
}

void Database::close() {
    // Every statement is finalized by its owner first; v2 closes once the last of them goes.
    sqlite3_close_v2(std::exchange(m_handle, nullptr));
}

void Database::closeAsItIs() {
    // The option can only be set on a handle still open; with none, close() does nothing.
    if (m_handle)
        sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
}

void Database::execute(std::string_view sql) {
    // sqlite3_exec needs a NUL-terminated string, which a string_view need not be, hence the copy.
    const std::string statements(sql);
    check(m_handle, sqlite3_exec(m_handle, statements.c_str(), nullptr, nullptr, nullptr));
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so the view needs no NUL. Only the first statement in sql is prepared;
    // any text after it is ignored, because no tail pointer is asked for.
    check(m_handle, sqlite3_prepare_v2(m_handle, sql.data(), static_cast<int>(sql.size()),
                                       &statement, nullptr));
    // The statement keeps the raw connection to read errors from. close_v2 keeps that connection
    // alive until the statement is finalized.
    return Statement(statement, m_handle);
}

std::int64_t Database::integer(std::string_view sql) {
    Statement statement = prepare(sql);
    // No row gives 0, the same as a row whose value is 0 or NULL. integer() and text() prepare a
    // fresh statement on each call.
    return statement.step() ? statement.integer(0) : 0;
}

std::string Database::text(std::string_view sql) {
    Statement statement = prepare(sql);
    // No row, and a NULL value, both give an empty string.
    return statement.step() ? std::string(statement.text(0)) : std::string();
}

std::int64_t Database::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(m_handle);
}

void Database::setBusyTimeout(int milliseconds) {
    check(m_handle, sqlite3_busy_timeout(m_handle, milliseconds));
}

Statement::Statement(sqlite3_stmt* handle, sqlite3* database)
    : m_handle(handle)
    , m_database(database) {}

Statement::Statement(Statement&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_database(std::exchange(other.m_database, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // Finalizing a null handle does nothing, so a moved-from or default statement can be
        // assigned to.
        sqlite3_finalize(m_handle);
        m_handle = std::exchange(other.m_handle, nullptr);
        m_database = std::exchange(other.m_database, nullptr);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(m_handle);
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(m_database, sqlite3_bind_int64(m_handle, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the viewed text may end before the
    // statement runs.
    check(m_database, sqlite3_bind_text64(m_handle, index, text.data(), text.size(),
                                          SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind(int index, std::optional<int> value) {
    check(m_database,
          value ? sqlite3_bind_int64(m_handle, index, *value) : sqlite3_bind_null(m_handle, index));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(m_database, sqlite3_bind_double(m_handle, index, value));
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(m_handle);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The statement's own error is the connection's latest; reset it so that it can run again.
    const std::string message = messageOf(m_database, code);
    // The message and the extended code are taken before sqlite3_reset, so the Failure describes
    // this step's error.
    const int extended = sqlite3_extended_errcode(m_database);
    sqlite3_reset(m_handle);
    throw Failure(extended, message);
}

void Statement::run() {
    while (step()) {
    }
    // run() ends by clearing the bindings too, so every later run must bind its parameters again.
    reset();
}

void Statement::reset() {
    sqlite3_reset(m_handle);
    // An unbound parameter runs as NULL. A rerun that forgets a bind therefore never reuses the
    // last value.
    sqlite3_clear_bindings(m_handle);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_handle, column);
}

std::optional<int> Statement::optionalInteger(int column) const {
    // The type is tested first because sqlite3_column_int gives 0 for NULL, which would hide
    // whether a value was there.
    if (sqlite3_column_type(m_handle, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int(m_handle, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(m_handle, column);
}

std::string_view Statement::text(int column) const {
    // The view points into SQLite's memory and is valid only until the next step, reset or
    // finalize. A NULL column gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_handle, column));
    if (!text)
        return {};
    // sqlite3_column_bytes is called after sqlite3_column_text, so the length matches the UTF-8
    // text just returned.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_handle, column))};
}

Transaction::Transaction(Database& database)
    : m_database(database) {
    // If BEGIN throws, the constructor fails and no destructor runs, so no ROLLBACK is attempted.
    m_database.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (m_open) {
        try {
            m_database.execute("ROLLBACK");
        } catch (const Failure&) {
            // SQLite rolled back by itself after some errors; nothing is left to undo.
        }
    }
}

void Transaction::commit() {
    m_database.execute("COMMIT");
    // m_open is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still rolls
    // back.
    m_open = false;
}

} // namespace quendril::sqlite
