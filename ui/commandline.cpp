// Command-line parsing, the vocabulary folders and `--check`.
#include "commandline.h"

#include "core/drill.h"
#include "core/vocabularyfolder.h"
#include "platform/folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "main", "A drill of verb forms and noun cases. Without FOLDER, Quendril reads your own "
                    "vocabulary (%1) when it holds nouns.txt or verbs.txt, otherwise the sample "
                    "beside the program.")
            .arg(QString::fromStdString(learnerVocabularyFolder().string())));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption check(
        QStringLiteral("check"),
        QCoreApplication::translate("main", "Check the vocabulary files, print one line per "
                                            "problem (PATH:LINE: error|warning: message) and "
                                            "exit: 0 no errors, 1 errors, 2 a file unreadable."));
    parser.addOption(check);
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QCoreApplication::translate("main", "The folder that holds nouns.txt and verbs.txt."),
        QStringLiteral("[FOLDER]"));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        line.helpOrVersion = true;
        std::fputs(qPrintable(parser.isSet(help)
                                  ? parser.helpText()
                                  : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                        QCoreApplication::applicationVersion() + QLatin1Char('\n')),
                   stdout);
        return line;
    }
    line.check = parser.isSet(check);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        line.error = QCoreApplication::translate("main", "Give one folder at most.");
        return line;
    }
    if (!positional.isEmpty())
        line.folder = std::filesystem::path(positional.front().toStdString());
    return line;
}

std::filesystem::path learnerVocabularyFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return std::filesystem::path(data.toStdString()) / "quendril";
}

std::filesystem::path vocabularyFolder(const std::optional<std::filesystem::path>& given) {
    return quendril::chooseVocabularyFolder(given, learnerVocabularyFolder(),
                                            quendril::applicationFolder())
        .path;
}
