// Random use: thousands of clicks, key presses, reloads and viewer visits while the files change
// underneath, and the drill's promises kept throughout (QUENDRIL_STRESS_SEED=n replays another
// run).
#include "windowtest.h"

namespace quendril::test {

// One long randomized test that, after every step, checks the drill buttons against whether the
// last load succeeded with no box clicked since.
class RandomUseTest final : public WindowTest {
    Q_OBJECT

private slots:
    // Runs after each test function, so the window is closed even when a check fails partway
    // through.
    void cleanup() { closeWindow(); }

    void randomUseKeepsTheDrillsPromises() {
        // When the variable is set but not a number, qEnvironmentVariableIntValue gives 0, so seed
        // 0 is used.
        const unsigned seed = qEnvironmentVariableIsSet("QUENDRIL_STRESS_SEED")
                                  ? qEnvironmentVariableIntValue("QUENDRIL_STRESS_SEED")
                                  : 20261212u;
        // The test's own choices and the window's SeededRandom start from the same seed, so one
        // seed replays the whole run.
        std::mt19937 rng(seed);
        // Gives a uniform value from 0 to n - 1, so pick(10) chooses one of ten actions and n must
        // be at least 1.
        const auto pick = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        };

        m_folder = std::make_unique<quendril::test::TempFolder>();
        // Removes whatever is there first, because std::filesystem::copy with default options
        // fails when the target already exists.
        const auto restore = [&] {
            for (const char* name : {"nouns.txt", "verbs.txt"}) {
                std::filesystem::remove_all(m_folder->path() / name);
                std::filesystem::copy(kFixtures / "vocab-basic" / name, m_folder->path() / name);
            }
        };
        restore();
        m_window = new winQuendril(*App(), m_folder->path(), std::make_unique<SeededRandom>(seed));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        bool loaded = true; // the last load completed and no box was clicked since
        // Clicks Reload, then treats a visible load error box as a failed load; the box is
        // accepted to close it.
        const auto reload = [&] {
            QTest::mouseClick(button("pushReload"), Qt::LeftButton);
            auto* message = m_window->findChild<QMessageBox*>(qs("loadErrorMessage"));
            loaded = !(message && message->isVisible());
            if (message)
                message->accept(); // the learner reads it and clicks OK
            // Flushes objects scheduled with deleteLater so that they are gone before the next
            // step looks for widgets.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const char* boxes[] = {"chkNouns", "chkVerbs", "chkPrepositions"};
        for (int step = 0; step < 3000; ++step) {
            // Goes into every failure message so that a failing step can be found again under the
            // same seed.
            const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
            const int action = pick(10);
            if (action == 1 || action == 5) { // keys go to the window the learner clicked into
                m_window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(m_window));
            }
            switch (action) {
            case 0:
                QTest::mouseClick(button("pushNext"), Qt::LeftButton);
                break;
            // Escape shows the answer in the edit field and Return submits it; the result is
            // cleared first so that an earlier message cannot pass the check.
            case 1: { // Show, then Return: what was shown is right
                const bool enabled = button("pushShow")->isEnabled();
                QTest::keyClick(edit("editAnswer"), Qt::Key_Escape);
                const bool answered = !edit("editAnswer")->text().isEmpty();
                const QString shown = edit("editAnswer")->text();
                edit("editResult")->clear();
                QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
                // Judged only when Show was enabled and some text appeared; otherwise nothing was
                // shown to submit.
                if (enabled && answered)
                    QVERIFY2(edit("editResult")->text() == qs("Last answer was correct."),
                             qPrintable(where + QStringLiteral(", shown: ") + shown));
                break;
            }
            case 2:
                reload();
                break;
            case 3:
                QTest::mouseClick(button("pushRandom"), Qt::LeftButton);
                break;
            case 4:
                QTest::mouseClick(box(boxes[pick(3)]), Qt::LeftButton);
                // A ticked or unticked box means the lists must be loaded again, so Next and Show
                // are then expected to be disabled.
                loaded = false;
                break;
            case 5: {
                const QString typed[] = {qs("kalat piram"), qs("x"), qs(" "), qs("lúma"),
                                         QString()};
                edit("editAnswer")->setText(typed[pick(5)]);
                QTest::keyClick(edit("editAnswer"), Qt::Key_Return);
                break;
            }
            case 6: { // the viewer, which reads the lists and never changes them
                // Copied before the viewer opens, so the comparisons below catch any change the
                // viewer makes.
                const quendril::WordList nouns = m_window->drill().listNouns;
                const quendril::WordList verbs = m_window->drill().listVerbs;
                winShowVocab* viewer = openViewer();
                QTest::mouseClick(child<QPushButton>(viewer, pick(2) ? "pushVerbs" : "pushNouns"),
                                  Qt::LeftButton);
                // The viewer is closed one time in three and otherwise stays open into the
                // following steps.
                if (pick(3) == 0) {
                    viewer->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                QVERIFY2(m_window->drill().listNouns == nouns, qPrintable(where));
                QVERIFY2(m_window->drill().listVerbs == verbs, qPrintable(where));
                break;
            }
            case 7:
            // Two actions in ten rewrite a file without reloading, so loaded keeps its value and
            // the buttons must still follow the last load.
            case 8: { // the files change underneath
                const char* name = pick(2) ? "nouns.txt" : "verbs.txt";
                const std::filesystem::path file = m_folder->path() / name;
                switch (pick(5)) {
                case 0:
                    restore();
                    break;
                case 1:
                    std::filesystem::remove_all(file);
                    break;
                case 2:
                    std::ofstream(file, std::ios::trunc).flush();
                    break;
                case 3: {
                    // Between 0 and 299 random bytes.
                    std::string bytes(static_cast<std::size_t>(pick(300)), '\0');
                    for (char& byte : bytes)
                        byte = static_cast<char>(pick(256));
                    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
                    break;
                }
                case 4:
                    std::ofstream(file, std::ios::trunc) << "' only a comment\n";
                    break;
                }
                break;
            }
            case 9:
                // The fixtures are put back before reloading, so the load is expected to succeed
                // unless an error box appears.
                restore();
                reload();
                break;
            }

            const bool next = button("pushNext")->isEnabled();
            // Next and Show are enabled exactly when loaded is true; Random may be disabled even
            // then, but is never enabled without a load.
            QVERIFY2(next == loaded, qPrintable(where));
            QVERIFY2(button("pushShow")->isEnabled() == loaded, qPrintable(where));
            QVERIFY2(!button("pushRandom")->isEnabled() || loaded, qPrintable(where));
            if (loaded) {
                // A successful load leaves both word lists non-empty.
                QVERIFY2(!m_window->drill().listNouns.empty(), qPrintable(where));
                QVERIFY2(!m_window->drill().listVerbs.empty(), qPrintable(where));
            }
        }
    }
};

// Runs the test's slots with the command-line arguments and returns the result of QTest::qExec,
// which is zero when every check passed.
int runRandomUseTests(int argc, char* argv[]) {
    RandomUseTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "randomuse_test.moc"
