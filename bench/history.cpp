// What keeping answers costs the learner, measured inside the program: `history answers` times
// 1000 answers from Return to the next question painted, with answers kept and without, in turns,
// each after a pause in which the answer before is written, as a learner reads and types;
// `history statistics` times the statistics window from opening on "All time" until its numbers
// are painted, over the record in $XDG_STATE_HOME; `history weakspots FOLDER` times answers on the
// vocabulary in FOLDER, answers kept, with Practise Weak Spots on and off in turns, and the first
// question after turning it on (which reads what the record knows of the vocabulary). Each prints
// medians in milliseconds.
#include "answerkeeping.h"
#include "menuquendril.h"
#include "platform/folder.h"
#include "platform/random.h"
#include "quendril.h"
#include "statisticswindow.h"
#include "winquendril.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Answers the question on screen right and times Return until the next question is painted.
double answerOnce(winQuendril& window) {
    auto* answer = window.findChild<QLineEdit*>(QStringLiteral("editAnswer"));
    auto* question = window.findChild<QLineEdit*>(QStringLiteral("editQuestion"));
    // As when a learner reads and types: the answer before has been written meanwhile.
    QThread::msleep(AnswerKeeping::kWriteDelayMs + 20);
    QCoreApplication::processEvents();
    answer->setText(QString::fromStdString(window.drill().exercise().expectedAnswer()));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(answer, Qt::Key_Return);
    question->repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

int answers(Quendril& app, int rounds) {
    winQuendril window(app, quendril::applicationFolder(),
                       std::make_unique<quendril::SystemRandom>());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    AnswerKeeping& keeping = app.answerKeeping();
    std::vector<double> kept;
    std::vector<double> notKept;
    for (int round = 0; round < rounds; ++round) { // 50 of each in turn
        keeping.setOffForThisRun(false);
        for (int i = 0; i < 50; ++i)
            kept.push_back(answerOnce(window));
        keeping.setOffForThisRun(true);
        for (int i = 0; i < 50; ++i)
            notKept.push_back(answerOnce(window));
    }
    std::printf("%.4f %.4f\n", median(kept), median(notKept));
    return 0;
}

int weakSpots(Quendril& app, const char* folder, int rounds) {
    winQuendril window(app, folder, std::make_unique<quendril::SystemRandom>());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QAction* weak = app.MenuBar()->item(QStringLiteral("menuPractiseWeakSpots"));
    if (weak->isChecked())
        weak->trigger();
    std::vector<double> on;
    std::vector<double> off;
    std::vector<double> first;
    for (int round = 0; round < rounds; ++round) { // 50 of each in turn
        for (int i = 0; i < 50; ++i)
            off.push_back(answerOnce(window));
        weak->trigger();
        if (!window.drill().practisesWeakSpots())
            return 1;
        first.push_back(answerOnce(window));
        for (int i = 0; i < 50; ++i)
            on.push_back(answerOnce(window));
        weak->trigger();
    }
    std::printf("%.4f %.4f %.4f\n", median(on), median(off), median(first));
    return 0;
}

int statistics(Quendril& app) {
    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer clock;
        clock.start();
        StatisticsWindow window(*app.MenuBar(), app.answerKeeping());
        window.findChild<QComboBox*>(QStringLiteral("statisticsSpan"))->setCurrentIndex(1);
        window.show();
        window.findChild<QTableView*>(QStringLiteral("tableByCase"))->viewport()->repaint();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%.4f\n", median(times));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    Quendril app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "answers") == 0)
        return answers(app, argc > 2 ? std::atoi(argv[2]) : 20);
    if (argc > 1 && std::strcmp(argv[1], "statistics") == 0)
        return statistics(app);
    if (argc > 2 && std::strcmp(argv[1], "weakspots") == 0)
        return weakSpots(app, argv[2], argc > 3 ? std::atoi(argv[3]) : 5);
    std::fprintf(stderr, "usage: history answers|statistics|weakspots FOLDER\n");
    return 2;
}
