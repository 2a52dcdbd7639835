// Start-up to the first exercise on screen, on the vocabulary in the folder given or else on the
// one the program would choose; with --empty, start-up to an empty Qt window of the
// same size; with --label, to that window showing one line of text, which is what it takes Qt
// to start its font system. Each quits as soon as its window has been shown and painted.
// bench/run times whole runs of each.
#include "quendril.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <filesystem>

int main(int argc, char* argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    if (empty || label) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(536, 300);
        if (label)
            (new QLabel(QStringLiteral("Quendril"), &window))->move(20, 20);
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }
    Quendril app(argc, argv);
    if (argc > 1) // a vocabulary folder
        app.start(std::filesystem::path(argv[1]));
    else
        app.start();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return Quendril::exec();
}
