// Program entry: `quendril [FOLDER]` runs the drill until its main window closes or Quit is
// chosen; `quendril --check [FOLDER]` checks the vocabulary and needs no display.
#include "commandline.h"
#include "core/drill.h"
#include "quendril.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Whether the window is wanted at all: --check, --help and --version print and stop.
bool needsWindow(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--check", "--help", "-h", "--help-all", "--version", "-v"}) {
            if (std::strcmp(argv[i], option) == 0)
                return false;
        }
    }
    return true;
}

int usageError(const CommandLine& line) {
    std::fprintf(stderr, "quendril: %s\nTry 'quendril --help'.\n", qPrintable(line.error));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        if (!needsWindow(argc, argv)) {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("quendril"));
            QCoreApplication::setApplicationVersion(QString::fromLatin1(Quendril::kVersion));
            const CommandLine line = parseCommandLine(QCoreApplication::arguments());
            if (!line.error.isEmpty())
                return usageError(line);
            if (line.helpOrVersion)
                return EXIT_SUCCESS;
            return quendril::printVocabularyCheck(vocabularyFolder(line.folder), stdout);
        }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        if (!hasDisplay()) {
            std::fputs("quendril: no graphical display found (DISPLAY and WAYLAND_DISPLAY are not "
                       "set); start it from a desktop session, or under xvfb-run.\n",
                       stderr);
            return 1;
        }
#endif
        Quendril app(argc, argv);
        const CommandLine line = parseCommandLine(QCoreApplication::arguments());
        if (!line.error.isEmpty())
            return usageError(line);
        app.start(vocabularyFolder(line.folder));
        return Quendril::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quendril: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
