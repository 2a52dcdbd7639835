// The session statistics window: nothing drawn before the first answer, then the tables and the
// charts of a scripted session, following the learner as they answer.
#include "answerkeeping.h"
#include "choicedialog.h"
#include "core/memorymodel.h"
#include "quendril.h"
#include "settings.h"
#include "statisticswindow.h"
#include "statusline.h"
#include "support/answers.h"
#include "support/tempfolder.h"
#include "windowtest.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace quendril::test {

class StatisticsTest final : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() {
        closeWindow();
        rememberWeakSpots(false); // as a new learner starts, also after a failed test
        rememberChoice(quendril::Choice());
        App()->answerKeeping().setWanted(true);
    }

    void saysSoUntilTheFirstAnswer() {
        open("vocab-basic");
        StatisticsWindow* statistics = openStatistics();
        auto* pages = child<QStackedWidget>(statistics, "statisticsPages");
        QCOMPARE(pages->currentWidget()->objectName(), qs("statisticsNothingYet"));
        backToTheDrill(statistics);
        answer("kalat"); // a wrong try leaves no question
        QCOMPARE(pages->currentWidget()->objectName(), qs("statisticsNothingYet"));
        answer("kalat piram");
        QCOMPARE(pages->currentWidget()->objectName(), qs("statisticsCharts"));
    }

    void followsTheSessionByCaseAndByPerson() {
        // "he sees the tower" (kalat piram), then "I see the tower" (kalo piram) three times.
        open("vocab-basic", {3, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0});
        answer("kalont piram"); // the person wrong
        answer("kalat piram");

        // Opened after the first question, it shows it.
        StatisticsWindow* statistics = openStatistics();
        using Row = std::array<int, 4>; // questions, first try, after wrong tries, shown
        QCOMPARE(tableRow(statistics, "tableByPerson", "he"), (Row{1, 0, 1, 0}));
        QCOMPARE(tableRow(statistics, "tableByCase", "Accusative"), (Row{1, 1, 0, 0}));
        QCOMPARE(tableRow(statistics, "tableByCase", "Total"), (Row{1, 0, 1, 0}));
        backToTheDrill(statistics);

        answer("kalo piran"); // the case wrong, then shown
        QTest::keyClick(edit("editAnswer"), Qt::Key_Escape);
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        answer("kalo piram");
        answer("Kalo piram"); // only the capital wrong: wrong as a whole, both parts right
        answer("kalo piram");

        // The window followed the drill.
        const Row total{4, 1, 2, 1};
        QCOMPARE(tableRow(statistics, "tableByCase", "Accusative"), (Row{4, 3, 0, 1}));
        QCOMPARE(tableRow(statistics, "tableByCase", "Nominative"), (Row{0, 0, 0, 0}));
        QCOMPARE(tableRow(statistics, "tableByCase", "Total"), total);
        QCOMPARE(tableRow(statistics, "tableByPerson", "he"), (Row{1, 0, 1, 0}));
        QCOMPARE(tableRow(statistics, "tableByPerson", "I"), (Row{3, 2, 0, 1}));
        QCOMPARE(tableRow(statistics, "tableByPerson", "Total"), total);
        QCOMPARE(child<QLabel>(m_window, "statusScore")->text(),
                 qs("Correct 3 \u00B7 Wrong tries 3 \u00B7 Shown 1"));

        // The charts draw the same numbers: first try, after wrong tries, shown, stacked.
        QCOMPARE(bars(statistics, "chartByCase", "Accusative"), (std::array<qreal, 3>{3, 0, 1}));
        QCOMPARE(bars(statistics, "chartByPerson", "he"), (std::array<qreal, 3>{0, 1, 0}));
        QCOMPARE(bars(statistics, "chartByPerson", "I"), (std::array<qreal, 3>{2, 0, 1}));
        const QString described =
            child<QChartView>(statistics, "chartByPerson")->accessibleDescription();
        QVERIFY2(described.contains(qs("I: 3 questions, 2 right at the first try")),
                 qPrintable(described));

        // A verb followed by an infinitive asks no case, and its row says so; the infinitive is
        // a person only where a verb is asked alone in it, and shows only then.
        const auto table = [statistics](const char* name) {
            return child<QTableView>(statistics, name);
        };
        QCOMPARE(table("tableByCase")->model()->headerData(0, Qt::Vertical).toString(),
                 qs("Verb + infinitive (no case)"));
        QCOMPARE(table("tableByPerson")->model()->headerData(0, Qt::Vertical).toString(),
                 qs("Infinitive"));
        QVERIFY(table("tableByPerson")->isRowHidden(0));
        QVERIFY(!table("tableByCase")->isRowHidden(0));
        // The headers say what is counted, and the tips on what each question is judged.
        const auto header = [&](const char* name, int column, int role) {
            return table(name)
                ->model()
                ->headerData(column, Qt::Horizontal, role)
                .toString()
                .replace(u'\n', u' '); // headings on two lines
        };
        QCOMPARE(header("tableByCase", 0, Qt::DisplayRole), qs("Questions asked"));
        QCOMPARE(header("tableByCase", 1, Qt::DisplayRole), qs("Right at the first try"));
        QCOMPARE(header("tableByPerson", 2, Qt::DisplayRole), qs("Right after wrong tries"));
        QCOMPARE(header("tableByCase", 1, Qt::ToolTipRole),
                 qs("Questions right at the first try, judged on its noun (a verb followed by an "
                    "infinitive: on the whole answer)"));
        QCOMPARE(header("tableByPerson", 3, Qt::ToolTipRole),
                 qs("Questions shown, judged on its verb form"));
        QVERIFY(header("tableByPerson", 0, Qt::ToolTipRole).contains(qs("whole answers")));
        const auto categories = [statistics](const char* chart) {
            const QList<QAbstractSeries*> series =
                child<QChartView>(statistics, chart)->chart()->series();
            return qobject_cast<QBarCategoryAxis*>(series.at(0)->attachedAxes().at(0))
                ->categories();
        };
        QVERIFY(!categories("chartByPerson").contains(qs("Infinitive")));
        QVERIFY(categories("chartByCase").contains(qs("Verb + infinitive (no case)")));
        // Asked again, it is the same window; a reload leaves the counts as they are.
        QCOMPARE(openStatistics(), statistics);
        QCOMPARE(openWindows<StatisticsWindow>().size(), 1);
        QTest::keyClicks(edit("editAnswer"), qs("wrong"));
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(tableRow(statistics, "tableByCase", "Total"), total);
    }

    // Verbs practised alone are asked in the infinitive too: then, and only then, the infinitive
    // has a row and a bar among the persons.
    void theInfinitiveIsAPersonWhenAVerbIsAskedAloneInIt() {
        open("vocab-basic");
        StatisticsWindow* statistics = openStatistics();
        quendril::SessionStatistics alone;
        alone.byPerson[0] = {1, 0, 0};
        alone.byPerson[3] = {0, 1, 0};
        alone.total = {1, 1, 0};
        statistics->showStatistics(alone);
        QVERIFY(!child<QTableView>(statistics, "tableByPerson")->isRowHidden(0));
        QCOMPARE(bars(statistics, "chartByPerson", "Infinitive"), (std::array<qreal, 3>{1, 0, 0}));
        QCOMPARE(bars(statistics, "chartByPerson", "he"), (std::array<qreal, 3>{0, 1, 0}));
        alone.byPerson[0] = {};
        alone.total = {0, 1, 0};
        statistics->showStatistics(alone);
        QVERIFY(child<QTableView>(statistics, "tableByPerson")->isRowHidden(0));
        QCOMPARE(bars(statistics, "chartByPerson", "he"), (std::array<qreal, 3>{0, 1, 0}));
    }

    // Practise This beside each confusion: just its two cases (without verbs followed by an
    // infinitive) or its two persons, the rest kept, and Practise Weak Spots on; by the keyboard.
    void practiseThisTicksTheConfusionAndTurnsWeakSpotsOn() {
        QVERIFY(!App()->answerKeeping().forget());
        open("vocab-basic", {3, 0, 0, 1, 0, 0});
        QVERIFY(!m_window->drill().practisesWeakSpots());
        answer("kalont piran"); // "he sees the tower": the form for "they" and the dative
        answer("kalat piram");
        StatisticsWindow* statistics = openStatistics();
        child<QTabWidget>(statistics, "statisticsTabs")->setCurrentIndex(2);
        QCOMPARE(child<QLabel>(statistics, "caseConfusionSentence")->text(),
                 qs("You most often write the dative where the accusative is asked: 1 time."));
        auto* practiseCases = child<QPushButton>(statistics, "practiseCaseConfusion");
        QCOMPARE(practiseCases->text(), qs("Practise This"));
        QCOMPARE(practiseCases->accessibleName(), qs("Practise This: Accusative and Dative"));
        QVERIFY(practiseCases->focusPolicy() & Qt::TabFocus);
        practiseCases->setFocus();
        QTest::keyClick(practiseCases, Qt::Key_Space);
        const quendril::Choice cases = m_window->drill().choice();
        QCOMPARE(cases.cases, (std::array{false, false, false, true, true, false, false}));
        QVERIFY(std::all_of(cases.persons.begin() + 1, cases.persons.end(),
                            [](bool on) { return on; }));
        QVERIFY(m_window->drill().practisesWeakSpots());
        QVERIFY(menuItem("menuPractiseWeakSpots")->isChecked());
        const QString message = child<QLabel>(m_window, "statusMessage")->text();
        QVERIFY2(message.startsWith(qs("Practising the accusative and the dative with Practise "
                                       "Weak Spots on, from the next question. Choose Cases and "
                                       "Persons... > Choose Everything undoes it.")),
                 qPrintable(message));

        auto* practisePersons = child<QPushButton>(statistics, "practisePersonConfusion");
        QCOMPARE(practisePersons->accessibleName(), qs("Practise This: he and they"));
        practisePersons->setFocus();
        QTest::keyClick(practisePersons, Qt::Key_Space);
        const quendril::Choice persons = m_window->drill().choice();
        QCOMPARE(persons.persons, (std::array{false, false, false, true, false, false, true}));
        QCOMPARE(persons.cases, cases.cases);
        QVERIFY(m_window->drill().practisesWeakSpots());
        // The next questions ask only what was ticked.
        for (int i = 0; i < 20; ++i) {
            button("pushShow")->click();
            button("pushNext")->click();
            const quendril::Exercise exercise = m_window->drill().exercise();
            if (!exercise.isPreposition())
                QVERIFY2(exercise.person == 3 || exercise.person == 6,
                         m_window->drill().strCurrentVerb.c_str());
        }
    }

    void keepsTheRecordAcrossRunsAndDays() {
        AnswerKeeping& answers = App()->answerKeeping();
        QVERIFY(!answers.forget());
        qint64 now = QDateTime(QDate(2026, 12, 1), QTime(10, 0)).toMSecsSinceEpoch();
        answers.setClock([&now] { return now; });
        // One run on the first day: "he sees the tower", with the form for "they" first.
        open("vocab-basic", {3, 0, 0, 1, 0, 0, 1, 0, 0});
        answer("kalont piram");
        answer("kalat piram");
        closeWindow();
        // Another run, the next day: "I see the tower" right, then shown.
        now += 24 * 3600 * 1000;
        open("vocab-basic", {1, 0, 0, 1, 0, 0, 1, 0, 0});
        answer("kalo piram");
        QTest::keyClick(edit("editAnswer"), Qt::Key_Escape);
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);

        StatisticsWindow* statistics = openStatistics();
        using Row = std::array<int, 4>;
        QCOMPARE(tableRow(statistics, "tableByCase", "Total"), (Row{2, 1, 0, 1}));
        child<QComboBox>(statistics, "statisticsSpan")->setCurrentIndex(1); // All time
        QCOMPARE(tableRow(statistics, "tableByCase", "Total"), (Row{3, 1, 1, 1}));
        QCOMPARE(tableRow(statistics, "tableByPerson", "he"), (Row{1, 0, 1, 0}));
        QCOMPARE(tableRow(statistics, "tableByPerson", "I"), (Row{2, 1, 0, 1}));
        // Beside the counts, the memory model's recall tomorrow: "he" was missed a day ago, "I"
        // was right today, then shown; the Accusative of the tower was right a day ago, then
        // shown today. A form missed a moment ago reads less than 100 %.
        const auto percent = [](double days, const fsrs::MemoryState& state) {
            return qs("%1 %").arg(qRound(100 * fsrs::retrievability(days, state.stability)));
        };
        QCOMPARE(recallCell(statistics, "tableByPerson", "he"),
                 percent(2, fsrs::nextState(std::nullopt, 0, fsrs::Rating::Again)));
        const fsrs::MemoryState shown = fsrs::nextState(
            fsrs::nextState(std::nullopt, 0, fsrs::Rating::Good), 0, fsrs::Rating::Again);
        QCOMPARE(recallCell(statistics, "tableByPerson", "I"), percent(1, shown));
        QVERIFY(recallCell(statistics, "tableByPerson", "I") != qs("100 %"));
        QCOMPARE(recallCell(statistics, "tableByPerson", "we"), QString());
        QVERIFY(!recallCell(statistics, "tableByCase", "Accusative").isEmpty());
        child<QComboBox>(statistics, "statisticsSpan")->setCurrentIndex(0);
        QVERIFY(child<QTableView>(statistics, "tableByCase")->isColumnHidden(4));
        child<QComboBox>(statistics, "statisticsSpan")->setCurrentIndex(1);
        QVERIFY(!child<QTableView>(statistics, "tableByCase")->isColumnHidden(4));

        auto* tabs = child<QTabWidget>(statistics, "statisticsTabs");
        tabs->setCurrentIndex(1); // Progress: a row a day, right at the first try
        const QAbstractItemModel* days = child<QTableView>(statistics, "tableProgress")->model();
        QCOMPARE(days->rowCount(), 2);
        QCOMPARE(days->index(0, 1).data().toString(), qs("1"));
        QCOMPARE(days->index(0, 2).data().toString(), qs("0 %"));
        QCOMPARE(days->index(1, 1).data().toString(), qs("2"));
        QCOMPARE(days->index(1, 2).data().toString(), qs("50 %"));
        auto* choice = child<QComboBox>(statistics, "progressChoice");
        choice->setCurrentIndex(choice->findText(qs("I")));
        QCOMPARE(days->columnCount(), 5);
        QCOMPARE(days->index(1, 3).data().toString(), qs("2"));
        QCOMPARE(days->index(0, 3).data().toString(), qs("0"));

        tabs->setCurrentIndex(2); // Confusions
        QCOMPARE(child<QLabel>(statistics, "personConfusionSentence")->text(),
                 qs("You most often write the form for \u201Cthey\u201D where the form for "
                    "\u201Che\u201D is asked: 1 time."));
        QCOMPARE(child<QLabel>(statistics, "caseConfusionSentence")->text(),
                 qs("No confusions of cases yet."));
        QVERIFY(child<QPushButton>(statistics, "practiseCaseConfusion")->isHidden());
        const QAbstractItemModel* persons =
            child<QTableView>(statistics, "tablePersonConfusions")->model();
        QCOMPARE(persons->index(2, 5).data().toString(), qs("1")); // asked he, written they
        QCOMPARE(persons->index(0, 0).data().toString(), qs("1")); // I, right
        answers.setClock([] { return QDateTime::currentMSecsSinceEpoch(); });
    }

    // The Progress chart: a mark on each day with answers, a day alone too; under the days,
    // labels in the order of the days, each once, the first and the last day's among them, few
    // enough to be read.
    void theProgressChartLabelsEachDayOnce_data() {
        QTest::addColumn<QList<int>>("days"); // from 1 December
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one day") << QList<int>{0} << QStringList{qs("1 Dec")};
        QTest::newRow("two days") << QList<int>{0, 1} << QStringList{qs("1 Dec"), qs("2 Dec")};
        QTest::newRow("a gap") << QList<int>{0, 1, 4}
                               << QStringList{qs("1 Dec"), qs("2 Dec"), qs("5 Dec")};
        QList<int> month;
        for (int day = 0; day < 30; ++day)
            month << day;
        QTest::newRow("across the new year")
            << QList<int>{0, 31, 40}
            << QStringList{qs("1 Dec 2026"), qs("1 Jan 2027"), qs("10 Jan 2027")};
        QTest::newRow("thirty days")
            << month << QStringList{qs("2 Dec"),  qs("6 Dec"),  qs("10 Dec"), qs("14 Dec"),
                                    qs("18 Dec"), qs("22 Dec"), qs("26 Dec"), qs("30 Dec")};
    }
    void theProgressChartLabelsEachDayOnce() {
        QFETCH(QList<int>, days);
        QFETCH(QStringList, labels);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        AnswerKeeping& answers = App()->answerKeeping();
        QVERIFY(!answers.forget());
        const QDateTime first(QDate(2026, 12, 1), QTime(10, 0));
        qint64 now = 0;
        answers.setClock([&now] { return now; });
        open("vocab-basic");
        for (const int day : days) {
            now = first.addDays(day).toMSecsSinceEpoch();
            QTest::keyClick(edit("editAnswer"), Qt::Key_Escape); // Show: a question decided
            QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
        }
        StatisticsWindow* statistics = openStatistics();
        child<QTabWidget>(statistics, "statisticsTabs")->setCurrentIndex(1);
        auto* axis = child<QChartView>(statistics, "chartProgress")
                         ->chart()
                         ->findChild<QCategoryAxis*>(qs("progressDays"));
        QVERIFY(axis);
        QCOMPARE(axis->categoriesLabels(), labels);
        QCOMPARE(axis->endValue(labels.back()), static_cast<qreal>(days.back()));
        auto* points = child<QChartView>(statistics, "chartProgress")
                           ->chart()
                           ->findChild<QScatterSeries*>(qs("progressPointsAll"));
        QVERIFY(points && points->isVisible());
        QCOMPARE(points->count(), days.size());
        for (const QPointF& point : points->points())
            QVERIFY(axis->min() < point.x() && point.x() < axis->max());
        // Beside all questions, a case drawn too: the legend names each line once.
        auto* choice = child<QComboBox>(statistics, "progressChoice");
        choice->setCurrentIndex(choice->findText(qs("Accusative")));
        QStringList named;
        for (QLegendMarker* marker :
             child<QChartView>(statistics, "chartProgress")->chart()->legend()->markers()) {
            if (marker->isVisible())
                named << marker->label();
        }
        QCOMPARE(named, (QStringList{qs("All questions"), qs("Accusative")}));
        answers.setClock([] { return QDateTime::currentMSecsSinceEpoch(); });
        QLocale::setDefault(QLocale::c());
    }

    void saysWhenAnswersAreNotKept() {
        AnswerKeeping& answers = App()->answerKeeping();
        QVERIFY(!answers.forget());
        open("vocab-basic", {3, 0, 0, 1, 0, 0});
        auto* label = child<QLabel>(m_window, "statusNotKeeping");
        QAction* keep = menuItem("menuKeepHistory");
        QVERIFY(keep->isChecked());
        QVERIFY(label->isHidden());

        keep->trigger(); // off
        QVERIFY(!keep->isChecked());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), qs("Not keeping answers"));
        QCOMPARE(label->accessibleDescription(), qs("Tools > Keep History is off."));
        QVERIFY(label->toolTip().contains(qs(">Tools &gt; Keep History is off.<")));
        QVERIFY2(!AnswerKeeping().wanted(), "the choice is remembered");
        answer("kalat piram");
        StatisticsWindow* statistics = openStatistics();
        child<QComboBox>(statistics, "statisticsSpan")->setCurrentIndex(1);
        QVERIFY(child<QLabel>(statistics, "statisticsNothingYet")
                    ->text()
                    .startsWith(qs("Answers are not being kept")));
        backToTheDrill(statistics);

        keep->trigger(); // on again
        QVERIFY(label->isHidden());
        answer("kalo piram");
        int kept = 0;
        QVERIFY(!answers.history()->forEachAnswer([&](const AnswerRecord&) { ++kept; }));
        QCOMPARE(kept, 1); // the answer given while it was off is not there

        answers.turnOffForThisRun();
        QVERIFY(!keep->isEnabled());
        QVERIFY(!keep->isChecked());
        QVERIFY(label->accessibleDescription().contains(qs("--no-history")));
        answers.setOffForThisRun(false);
        QVERIFY(keep->isEnabled());
    }

    void forgetsTheHistoryWhenTheLearnerConfirms() {
        AnswerKeeping& answers = App()->answerKeeping();
        open("vocab-basic", {3, 0, 0, 1, 0, 0, 1, 0, 0});
        answer("kalat piram");
        const auto count = [&] {
            int kept = 0;
            if (answers.history()->forEachAnswer([&](const AnswerRecord&) { ++kept; }))
                return -1;
            return kept;
        };
        QVERIFY(count() > 0);
        QString asked;
        const auto respond = [&asked](bool forget) {
            QTimer::singleShot(0, [forget, &asked] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || box->objectName() != qs("forgetHistoryQuestion"))
                    qFatal("Forget My History... did not ask");
                asked = box->informativeText();
                for (QAbstractButton* button : box->buttons()) {
                    const bool isForget = box->buttonRole(button) == QMessageBox::DestructiveRole;
                    if (isForget == forget) {
                        button->click();
                        return;
                    }
                }
            });
        };
        respond(false);
        menuItem("menuForgetHistory")->trigger();
        QVERIFY(count() > 0);
        QVERIFY2(!asked.contains(qs("damaged")), qPrintable(asked)); // there are none
        // A damaged copy kept beside the record is named, and goes too.
        const std::filesystem::path copy = answers.file().string() + ".broken-20261201T100000Z";
        std::ofstream(copy) << "not a record";
        respond(true);
        menuItem("menuForgetHistory")->trigger();
        QVERIFY2(asked.contains(qs("and the damaged copy kept beside it")), qPrintable(asked));
        QVERIFY(!std::filesystem::exists(copy));
        QCOMPARE(count(), 0);
        QCOMPARE(child<QLabel>(m_window, "statusMessage")->text(),
                 qs("Your history is forgotten."));
    }

    void practisesWeakSpotsOnlyWhileAnswersAreKept() {
        AnswerKeeping& answers = App()->answerKeeping();
        QVERIFY(!answers.forget());
        open("vocab-basic");
        QAction* weakSpots = menuItem("menuPractiseWeakSpots");
        auto* label = child<QLabel>(m_window, "statusWeakSpots");
        QVERIFY(!weakSpots->isChecked()); // off until the learner chooses it
        QVERIFY(weakSpots->isEnabled());
        QVERIFY(label->isHidden());
        QVERIFY(!m_window->drill().practisesWeakSpots());

        weakSpots->trigger();
        QVERIFY(weakSpots->isChecked());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), qs("Weak spots"));
        QVERIFY(!label->accessibleDescription().isEmpty());
        QVERIFY(rememberedWeakSpots());
        QVERIFY(m_window->drill().practisesWeakSpots());
        QVERIFY(child<QLabel>(m_window, "statusMessage")
                    ->text()
                    .startsWith(qs("The next question comes back to your weak spots.")));
        // Questions keep coming, drawn from the record, and are kept in it.
        for (int i = 0; i < 6; ++i) {
            const std::uint64_t drawn = m_window->drill().questionsDrawn();
            answer(m_window->drill().exercise().expectedAnswer().c_str());
            QCOMPARE(m_window->drill().questionsDrawn(), drawn + 1);
        }
        std::vector<FormMemory> forms;
        QVERIFY(!answers.history()->forms(forms));
        QVERIFY(!forms.empty());

        // Not while answers are not kept: unticked, with the reason, and back when they are.
        menuItem("menuKeepHistory")->trigger();
        QVERIFY(!weakSpots->isEnabled());
        QVERIFY(!weakSpots->isChecked());
        QVERIFY(weakSpots->statusTip().contains(qs("Keep History")));
        QVERIFY(label->isHidden());
        QVERIFY(!m_window->drill().practisesWeakSpots());
        answer(m_window->drill().exercise().expectedAnswer().c_str());
        menuItem("menuKeepHistory")->trigger();
        QVERIFY(weakSpots->isChecked());
        QVERIFY(m_window->drill().practisesWeakSpots());
        answers.turnOffForThisRun();
        QVERIFY(!weakSpots->isEnabled());
        QVERIFY(weakSpots->statusTip().contains(qs("--no-history")));
        answers.setOffForThisRun(false);

        // A new window starts with the choice, from its first question on.
        closeWindow();
        open("vocab-basic");
        QVERIFY(weakSpots->isChecked());
        QVERIFY(m_window->drill().practisesWeakSpots());
        QVERIFY(!m_window->drill().exercise().expectedAnswer().empty());

        label = child<QLabel>(m_window, "statusWeakSpots");
        QVERIFY(label->isVisible());
        weakSpots->trigger();
        QVERIFY(!rememberedWeakSpots());
        QVERIFY(label->isHidden());
        QVERIFY(!m_window->drill().practisesWeakSpots());
    }

    // A damaged record is moved aside and the learner told once, naming the copy; answers that
    // cannot be written wait, counted in the status bar with the folder and the reason, and
    // those still waiting at the end are counted on standard error.
    void tellsWhatBecameOfTheRecord() {
        const TempFolder state;
        const std::filesystem::path file = state.path() / "quendril" / "history.sqlite";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "pira\tpiras\tthe tower\n";
        {
            AnswerKeeping keeping(file);
            QSignalSpy told(&keeping, &AnswerKeeping::movedAside);
            keeping.record(someAnswer());
            QVERIFY(keeping.history());
            QCOMPARE(told.count(), 1);
            const QString notice = told.at(0).at(0).toString();
            QVERIFY2(notice.contains(QString::fromStdString(file.string() + ".broken-")),
                     qPrintable(notice));
            QVERIFY(notice.contains(qs("with the answers it held")));
            QCOMPARE(keeping.movedAsideNotice(), notice);
            // Beside the score, so that the message area stays the hint's.
            QStatusBar bar;
            auto* status = new StatusLine(&bar);
            status->showRecordNotice(keeping.movedAsideNotice());
            auto* label = child<QLabel>(&bar, "statusRecordNotice");
            QCOMPARE(label->text(), qs("Record moved aside"));
            QCOMPARE(label->accessibleDescription(), notice);
            QVERIFY(!label->isHidden());
            keeping.record(someAnswer());
            QVERIFY(keeping.history());
            QCOMPARE(told.count(), 1);

            StatisticsWindow statistics(*menuQuendril::instance(), keeping);
            statistics.show();
            QVERIFY(QTest::qWaitForWindowExposed(&statistics));
            auto* shown = child<QLabel>(&statistics, "statisticsRecordNotice");
            QVERIFY(shown->isVisible());
            QCOMPARE(shown->text(), notice);
        }

        const std::filesystem::path blocked = state.write("blocked", "a file, not a folder");
        QString reason;
        const QString said = standardErrorOf([&] {
            AnswerKeeping keeping(blocked / "history.sqlite");
            QStatusBar bar;
            auto* status = new StatusLine(&bar);
            for (std::size_t given = 1; given <= 3; ++given) {
                keeping.record(someAnswer());
                QVERIFY(keeping.history());
                QTRY_COMPARE(keeping.waitingAnswers(), given);
            }
            status->showKeeping(keeping.notKeepingReason(), keeping.waitingAnswers());
            auto* label = child<QLabel>(&bar, "statusNotKeeping");
            QCOMPARE(label->text(), qs("3 answers waiting"));
            reason = label->accessibleDescription();
        });
        QVERIFY2(reason.startsWith(qs("The record of answers in %1 cannot be written just now: ")
                                       .arg(QString::fromStdString(blocked.string()))),
                 qPrintable(reason));
        QVERIFY2(reason.contains(qs("Not a directory")), qPrintable(reason));
        QVERIFY2(reason.contains(qs("3 answers wait here")), qPrintable(reason));
        QVERIFY2(said.startsWith(qs("quendril: 3 answers were not kept in %1: ")
                                     .arg(QString::fromStdString(blocked.string()))),
                 qPrintable(said));
        QCOMPARE(said.count(qs("quendril: ")), 1); // one line, whatever Qt may say beside it

        // Mended before the end, the folder takes them all, and nothing is said.
        const QString quiet = standardErrorOf([&] {
            AnswerKeeping keeping(blocked / "history.sqlite");
            keeping.record(someAnswer());
            QVERIFY(keeping.history());
            QTRY_COMPARE(keeping.waitingAnswers(), std::size_t{1});
            std::filesystem::remove(blocked);
            std::filesystem::create_directory(blocked);
        });
        QVERIFY2(!quiet.contains(qs("quendril: ")), qPrintable(quiet));
        quendril::History written(blocked / "history.sqlite");
        int kept = 0;
        QVERIFY(!written.forEachAnswer([&](const AnswerRecord&) { ++kept; }));
        QCOMPARE(kept, 1);
    }

    void everyPartHasAName() {
        open("vocab-basic");
        StatisticsWindow* statistics = openStatistics();
        QCOMPARE(statistics->windowTitle(), qs("Session Statistics"));
        for (const char* name : {"chartByCase", "chartByPerson", "tableByCase", "tableByPerson",
                                 "statisticsSpan", "progressChoice", "chartProgress",
                                 "tableProgress", "tableCaseConfusions", "tablePersonConfusions"})
            QVERIFY2(!child<QWidget>(statistics, name)->accessibleName().isEmpty(), name);
        // A name is said, not typed: no & of an access key in it.
        for (const QWidget* part : statistics->findChildren<QWidget*>()) {
            const QString name = part->accessibleName();
            QVERIFY2(!name.contains(u'&') || name.contains(qs("&&")),
                     qPrintable(part->objectName() + qs(": ") + name));
        }
    }

    // Ctrl+Tab and its kin change the tab from anywhere in the window, round from the last to
    // the first; a table is one stop of Tab, and the arrows move within it.
    void theKeyboardChangesTabsAndLeavesTables_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("shown");
        QTest::newRow("Ctrl+Tab") << (Qt::CTRL | Qt::Key_Tab) << 1;
        QTest::newRow("Ctrl+Page Down") << (Qt::CTRL | Qt::Key_PageDown) << 1;
        QTest::newRow("Ctrl+Shift+Tab") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) << 2;
        QTest::newRow("Ctrl+Page Up") << (Qt::CTRL | Qt::Key_PageUp) << 2;
    }
    void theKeyboardChangesTabsAndLeavesTables() {
        QFETCH(QKeyCombination, key);
        QFETCH(int, shown);
        open("vocab-basic");
        answer("kalat piram");
        StatisticsWindow* statistics = openStatistics();
        auto* tabs = child<QTabWidget>(statistics, "statisticsTabs");
        auto* table = child<QTableView>(statistics, "tableByCase");
        QCOMPARE(tabs->currentIndex(), 0);
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 1);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        QCOMPARE(table->currentIndex(), table->model()->index(1, 0));

        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCOMPARE(tabs->currentIndex(), shown);
        QVERIFY(statistics->isActiveWindow());
    }

private:
    static AnswerRecord someAnswer() { return towerAnswer(0, 1, TryOutcome::Correct); }

    // What `run` writes to standard error.
    static QString standardErrorOf(const std::function<void()>& run) {
        const TempFolder folder;
        const std::filesystem::path file = folder.path() / "stderr";
        std::fflush(stderr);
        const int saved = ::dup(STDERR_FILENO);
        const int into = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(into, STDERR_FILENO);
        ::close(into);
        run();
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        return QString::fromStdString(fileContents(file));
    }

    StatisticsWindow* openStatistics() {
        menuItem("menuSessionStatistics")->trigger();
        auto* window = openWindow<StatisticsWindow>();
        if (!window || !QTest::qWaitForWindowActive(window))
            qFatal("the statistics window did not show");
        return window;
    }

    // The learner goes back to the drill, the statistics still open beside it.
    void backToTheDrill(StatisticsWindow* statistics) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window) || !statistics->isVisible())
            qFatal("the drill did not come back to the front beside the statistics");
    }

    void answer(const char* typed) {
        edit("editAnswer")->clear();
        QTest::keyClicks(edit("editAnswer"), qs(typed));
        QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
    }

    // The numbers of the row with that heading.
    static std::array<int, 4> tableRow(QWidget* window, const char* table, const char* heading) {
        const QAbstractItemModel* model = child<QTableView>(window, table)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->headerData(row, Qt::Vertical).toString() != qs(heading))
                continue;
            std::array<int, 4> numbers{};
            for (int column = 0; column < 4; ++column)
                numbers[static_cast<std::size_t>(column)] =
                    model->index(row, column).data().toInt();
            return numbers;
        }
        qFatal("no row %s in %s", heading, table);
    }

    // The "Recall tomorrow" cell of the row with that heading.
    static QString recallCell(QWidget* window, const char* table, const char* heading) {
        const QAbstractItemModel* model = child<QTableView>(window, table)->model();
        if (model->headerData(4, Qt::Horizontal).toString() != qs("Recall\ntomorrow"))
            qFatal("no Recall tomorrow column in %s", table);
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->headerData(row, Qt::Vertical).toString() == qs(heading))
                return model->index(row, 4).data().toString();
        }
        qFatal("no row %s in %s", heading, table);
    }

    // The three stacked bars of the category with that name.
    static std::array<qreal, 3> bars(QWidget* window, const char* chart, const char* name) {
        const QList<QAbstractSeries*> series = child<QChartView>(window, chart)->chart()->series();
        auto* bars = qobject_cast<QHorizontalStackedBarSeries*>(series.at(0));
        auto* axis = qobject_cast<QBarCategoryAxis*>(bars->attachedAxes().at(0));
        const auto category = static_cast<int>(axis->categories().indexOf(qs(name)));
        if (category < 0)
            qFatal("no category %s in %s", name, chart);
        const QList<QBarSet*> sets = bars->barSets();
        return {sets.at(0)->at(category), sets.at(1)->at(category), sets.at(2)->at(category)};
    }
};

int runStatisticsTests(int argc, char* argv[]) {
    StatisticsTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "statistics_test.moc"
