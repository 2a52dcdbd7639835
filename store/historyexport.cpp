// Writing the record of answers as tab-separated lines.
#include "store/historyexport.h"

#include "platform/filewriter.h"
#include "platform/utctime.h"
#include "store/history.h"

#include <QFile>
#include <QScopeGuard>

#include <cstdio>
#include <functional>

namespace quendril {

namespace {

constexpr const char* kColumns[] = {
    "time", "session",  "number",   "folder", "kind",    "word",         "noun",       "person",
    "case", "question", "expected", "typed",  "outcome", "typed_person", "typed_case", "ms",
};

// As spreadsheets and the common tab-separated readers take a field without being told how: one
// that holds a tab, a quote or a line break is put in quotes, its quotes doubled; nothing else is
// escaped.
void appendQuoted(std::string& line, std::string_view field) {
    if (field.find_first_of("\t\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string number(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

} // namespace

std::string historyExportHeader() {
    std::string header;
    for (const char* column : kColumns) {
        if (!header.empty())
            header += '\t';
        header += column;
    }
    return header;
}

std::string historyExportLine(const AnswerRecord& answer) {
    const std::string fields[] = {
        isoUtcTime(answer.time),
        std::to_string(answer.session),
        std::to_string(answer.number),
        answer.folder,
        std::string(kindName(answer.kind)),
        answer.word,
        answer.noun,
        number(answer.person),
        number(answer.askedCase),
        answer.question,
        answer.expected,
        answer.typed,
        answer.withoutMarks ? std::string("correct without marks")
                            : std::string(outcomeName(answer.outcome)),
        joinNumbers(answer.typedPersons),
        joinNumbers(answer.typedCases),
        std::to_string(answer.milliseconds),
    };
    std::string line;
    for (const std::string& field : fields) {
        if (&field != &fields[0])
            line += '\t';
        appendQuoted(line, field);
    }
    return line;
}

int exportHistory(History& history, const QString& target, QString& message) {
    const auto exportTo = [&](const std::function<bool(std::string_view)>& write) {
        std::string text = historyExportHeader() + '\n';
        bool written = true;
        const auto flush = [&] {
            written = written && write(text);
            text.clear();
        };
        const auto error = history.forEachAnswer([&](const AnswerRecord& answer) {
            text += historyExportLine(answer);
            text += '\n';
            if (text.size() > (1 << 16))
                flush();
        });
        if (error) {
            message = QStringLiteral("the record of answers %1 cannot be read: %2")
                          .arg(QString::fromStdString(history.file().string()),
                               QString::fromStdString(error->message));
            return false;
        }
        flush();
        return written;
    };

    // The record is left as it was found, without the log and the index that reading it made.
    const auto closeRecord = qScopeGuard([&] { history.close(); });
    if (target == u"-") {
        QFile standardOutput;
        if (!standardOutput.open(stdout, QIODevice::WriteOnly)) {
            message = standardOutput.errorString();
            return 2;
        }
        const bool written = exportTo([&](std::string_view text) {
            return standardOutput.write(text.data(), static_cast<qint64>(text.size())) ==
                   static_cast<qint64>(text.size());
        });
        if (written && standardOutput.flush())
            return 0;
        if (message.isEmpty())
            message = standardOutput.errorString();
        return 2;
    }
    // A file is replaced whole, keeping its permissions and owner, or left as it was.
    FileWriter file(QFile::encodeName(target).toStdString(), FileWriter::Mode::Replace);
    if (!exportTo([&](std::string_view text) { return file.write(text); }) && !message.isEmpty())
        return 2; // the writer, destroyed, leaves the file as it was
    const WriteResult result = file.commit();
    if (!result.written()) {
        message = QString::fromStdString(result.message());
        return 2;
    }
    message = QString::fromStdString(result.warning);
    return 0;
}

} // namespace quendril
