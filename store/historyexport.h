// The record of answers as tab-separated text, one answer per line under a header, for a
// spreadsheet or a script: `quendril --export-history FILE`.
#pragma once

#include <QString>

#include <string>

namespace quendril {

struct AnswerRecord;
class History;

// The header line's columns, tab-separated, without the line end.
[[nodiscard]] std::string historyExportHeader();
// One answer as a line, without the line end: the time in ISO 8601 UTC, the person and the
// cases as numbers (empty where there is none); a field that holds a tab, a double quote, a CR or
// an LF in double quotes, its double quotes doubled (so that a row with a line break spans lines),
// as the "excel-tab" dialect of the common readers has it.
[[nodiscard]] std::string historyExportLine(const AnswerRecord& answer);

// Writes the header and every answer to `target`, or to standard output for "-"; a file is
// replaced whole or not at all, keeping its permissions, owner and group. 0 when written, with
// `message` saying what of the file could not be kept, if anything; 2, with `message` saying why,
// when the record could not be read or the file written.
[[nodiscard]] int exportHistory(History& history, const QString& target, QString& message);

} // namespace quendril
