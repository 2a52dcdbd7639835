// Program entry: Quendril starts with no arguments and runs until its main window closes or
// Quit is chosen.
#include "quendril.h"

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

} // namespace

int main(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!hasDisplay()) {
        std::fputs("quendril: no graphical display found (DISPLAY and WAYLAND_DISPLAY are not "
                   "set); start it from a desktop session, or under xvfb-run.\n",
                   stderr);
        return 1;
    }
#endif
    try {
        Quendril app(argc, argv);
        app.Start();
        return Quendril::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quendril: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
