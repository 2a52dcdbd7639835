// The record's schema, step by step: step N takes a file from version N - 1 to N, so that a new
// file and a file of any earlier version end in the same tables (historymigration runs the
// steps); and the statements that count the answers into its tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendril {

// The schema's version as PRAGMA user_version keeps it, and the file's mark (application_id):
// "Qndr".
inline constexpr int kHistorySchemaVersion = 6;
inline constexpr std::int32_t kHistoryApplicationId = 0x516E6472;

// The tables and columns that step `version` (1 to kHistorySchemaVersion) adds; the counts and
// the forms' states that it fills from the answers already there are the migration's.
[[nodiscard]] std::string_view historySchemaStep(int version);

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
