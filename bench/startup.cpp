// Start-up until the first exercise and the row of letters are painted, on the vocabulary in the
// folder given or else on the one the program would choose; with --empty, start-up to an empty Qt
// window of the same size; with --label, to that window showing one line of text, which is what it
// takes Qt to start its font system. Each quits as soon as what it shows has been painted.
// bench/run times whole runs of each.
#include "quendril.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <cstring>
#include <filesystem>

namespace {

// Quits once every widget it waits for has had a paint event.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QList<QWidget*> widgets)
        : m_waiting(std::move(widgets)) {
        for (QWidget* widget : m_waiting)
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_waiting.removeAll(static_cast<QWidget*>(watched));
            if (m_waiting.isEmpty())
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QList<QWidget*> m_waiting;
};

QWidget* shown(const char* name) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    if (empty || label) {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(536, 300);
        if (label)
            (new QLabel(QStringLiteral("Quendril"), &window))->move(20, 20);
        const PaintWatch watch({&window});
        window.show();
        return QApplication::exec();
    }
    Quendril app(argc, argv);
    if (argc > 1) // a vocabulary folder
        app.start(std::filesystem::path(argv[1]));
    else
        app.start();
    // The question, and the first letter of the row when the vocabulary needs one.
    QList<QWidget*> painted{shown("editQuestion")};
    if (QWidget* letter = shown("letter0"))
        painted << letter;
    const PaintWatch watch(painted);
    QTimer::singleShot(60'000, &app, [] { QCoreApplication::exit(1); }); // never painted
    return Quendril::exec();
}
