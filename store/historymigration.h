// Bringing a record of any earlier version up to date: the schema's steps in order, each followed
// by what it fills from the answers already there (the counts, the forms' states).
#pragma once

namespace quendril {

namespace sqlite {
class Database;
}

// Runs the steps from `version` to kHistorySchemaVersion inside the caller's transaction, and
// marks the file with the application id and the new version.
void migrateHistory(sqlite::Database& database, int version);

} // namespace quendril
