// Program entry: `quendril [FOLDER]` runs the drill until its main window closes or Quit is
// chosen; `quendril --check [FOLDER]` checks the vocabulary and `quendril --export-history FILE`
// writes the record of answers, neither with a display. The command line
// is read first: it alone decides what runs.
#include "answerkeeping.h"
#include "commandline.h"
#include "core/vocabularycheck.h"
#include "quendril.h"
#include "store/historyexport.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Qt aborts with several lines of plugin diagnostics when there is no display to open; say it
// in one line before it gets that far.
bool hasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// What prints and stops needs no window: a core application names the program.
int printAndStop(int argc, char* argv[], const CommandLine& line) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quendril"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Quendril::kVersion));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(commandLineHelp()), stdout);
        return EXIT_SUCCESS;
    case CommandLine::Action::Version:
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return EXIT_SUCCESS;
    case CommandLine::Action::ExportHistory: {
        quendril::History history(quendril::History::defaultFile());
        QString message;
        const int status = quendril::exportHistory(history, line.exportTarget, message);
        if (!message.isEmpty())
            std::fprintf(stderr, "quendril: %s\n", qPrintable(message));
        return status;
    }
    default:
        return quendril::printVocabularyCheck(vocabularyFolder(line.folder), stdout);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
        switch (line.action) {
        case CommandLine::Action::UsageError:
            std::fprintf(stderr, "quendril: %s\nTry 'quendril --help'.\n", qPrintable(line.error));
            return 2;
        case CommandLine::Action::Help:
        case CommandLine::Action::Version:
        case CommandLine::Action::Check:
        case CommandLine::Action::ExportHistory:
            return printAndStop(argc, argv, line);
        case CommandLine::Action::Drill:
            break;
        }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        if (!line.displayGiven && !hasDisplay()) {
            std::fputs("quendril: no graphical display found (DISPLAY and WAYLAND_DISPLAY are not "
                       "set); start it from a desktop session, or under xvfb-run.\n",
                       stderr);
            return 1;
        }
#endif
        Quendril app(argc, argv);
        if (line.noHistory)
            app.answerKeeping().turnOffForThisRun();
        app.start(vocabularyFolder(line.folder));
        return Quendril::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quendril: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
