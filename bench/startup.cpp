// Start-up to the first exercise on screen, and, with --empty, start-up to an empty Qt window of
// the same size: each quits as soon as its window has been shown and painted. bench/run times
// whole runs of both.
#include "quendril.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--empty") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(536, 300);
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }
    Quendril app(argc, argv);
    app.Start();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return Quendril::exec();
}
