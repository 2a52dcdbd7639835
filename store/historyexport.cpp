// Writing the record of answers as tab-separated lines.
#include "store/historyexport.h"

#include "store/history.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <ctime>

namespace quendril {

namespace {

constexpr const char* kColumns[] = {
    "time", "session",  "number",   "folder", "kind",    "word",         "noun",       "person",
    "case", "question", "expected", "typed",  "outcome", "typed_person", "typed_case", "ms",
};

void appendEscaped(std::string& line, std::string_view field) {
    for (const char c : field) {
        switch (c) {
        case '\t':
            line += "\\t";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\\':
            line += "\\\\";
            break;
        default:
            line += c;
        }
    }
}

std::string isoTime(std::int64_t milliseconds) {
    // Whole seconds rounded down, also before 1970.
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t rest = milliseconds % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(rest));
    return text;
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
        isoTime(answer.time),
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
        std::string(outcomeName(answer.outcome)),
        joinNumbers(answer.typedPersons),
        joinNumbers(answer.typedCases),
        std::to_string(answer.milliseconds),
    };
    std::string line;
    for (const std::string& field : fields) {
        if (&field != &fields[0])
            line += '\t';
        appendEscaped(line, field);
    }
    return line;
}

int exportHistory(History& history, const QString& target, QString& message) {
    QFile standardOutput;
    QSaveFile file(target);
    QIODevice* out = &file;
    if (target == u"-") {
        if (!standardOutput.open(stdout, QIODevice::WriteOnly)) {
            message = standardOutput.errorString();
            return 2;
        }
        out = &standardOutput;
    } else if (!file.open(QIODevice::WriteOnly)) {
        message = QStringLiteral("%1: %2").arg(target, file.errorString());
        return 2;
    }
    std::string text = historyExportHeader() + '\n';
    bool written = true;
    const auto flush = [&] {
        written = written && out->write(text.data(), static_cast<qint64>(text.size())) ==
                                 static_cast<qint64>(text.size());
        text.clear();
    };
    const auto error = history.forEachAnswer([&](const AnswerRecord& answer) {
        text += historyExportLine(answer);
        text += '\n';
        if (text.size() > (1 << 16))
            flush();
    });
    if (error) {
        file.cancelWriting();
        message = QStringLiteral("the record of answers %1 cannot be read: %2")
                      .arg(QString::fromStdString(history.file().string()),
                           QString::fromStdString(error->message));
        return 2;
    }
    flush();
    if (!written || (out == &file && !file.commit())) {
        message = QStringLiteral("%1: %2").arg(target, out->errorString());
        return 2;
    }
    return 0;
}

} // namespace quendril
