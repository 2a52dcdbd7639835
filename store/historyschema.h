// The record's schema, built step by step: step N takes a file from version N - 1 to N, so that a
// new file and a file of any earlier version end in the same tables. The counts that each step
// adds are filled from the answers already there.
#pragma once

#include <string_view>

namespace quendril {

namespace sqlite {
class Database;
}

// Runs the steps from `version` to kHistorySchemaVersion inside the caller's transaction, and
// marks the file with the application id and the new version.
void migrateHistory(sqlite::Database& database, int version);

// The answers (named `a`) that decide their question: the right one, or a Show that revealed an
// answer (a Show that reveals none leaves the answer field empty, and a Next on an empty field
// counts nothing).
inline constexpr std::string_view kDecidingAnswer =
    "(a.outcome = 'correct' OR (a.outcome = 'shown' AND a.expected <> ''))";

// The statements that add the answers chosen by `filter` (an SQL condition on the answers table,
// named `a`) to the counts; a new answer runs them with "a.id = ?1".
// The counts per local day (`byDay`) or over all days.
[[nodiscard]] std::string countsSql(std::string_view filter, bool byDay);
// The confusions of cases (`ofCases`) or of persons.
[[nodiscard]] std::string confusionsSql(std::string_view filter, bool ofCases);

} // namespace quendril
