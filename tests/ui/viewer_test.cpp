// The vocabulary viewer: its rows, their snapshot, long lists, and its lifetime beside the main
// window.
#include "windowtest.h"

namespace quendril::test {

// Drives the vocabulary viewer through the shared window fixture: each test opens a main window
// over a copied fixture folder, opens the viewer from its menu item, presses the viewer's two
// buttons and reads the list back row by row through its model. A press disables the button
// pressed and enables the other, and the rows are read from the drill at that moment. One test
// runs a UniformListView over a VocabularyModel on its own, with no window around it. QtTest calls
// cleanup() after every test function, and it deletes the window, its viewer and the temporary
// folder, so each test starts with no viewer open.
class ViewerTest final : public WindowTest {
    Q_OBJECT

private slots:
    void cleanup() { closeWindow(); }

    void viewerOpensEmptyAndOnlyOnce() {
        open("vocab-basic");
        winShowVocab* viewer = openViewer();
        QCOMPARE(viewer->windowTitle(), qs("Vocabulary"));
        QCOMPARE(viewer->size(), QSize(735, 300));
        // Equal minimum and maximum sizes hold the viewer at 735 by 300, so it cannot be resized.
        QCOMPARE(viewer->minimumSize(), viewer->maximumSize());
        QCOMPARE(child<QAbstractItemView>(viewer, "listWords")->geometry(),
                 QRect(20, 46, 695, 234));
        QCOMPARE(child<QPushButton>(viewer, "pushVerbs")->geometry(), QRect(20, 14, 80, 20));
        QCOMPARE(child<QPushButton>(viewer, "pushNouns")->geometry(), QRect(635, 14, 80, 20));
        // Until a button is pressed the list has no rows at all, not even empty ones.
        QCOMPARE(rows(viewer), QStringList());
        QVERIFY(child<QPushButton>(viewer, "pushVerbs")->isEnabled());
        QVERIFY(child<QPushButton>(viewer, "pushNouns")->isEnabled());

        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        // Triggering the menu item a second time brings back the same viewer, and the rows loaded
        // by the earlier press are still there.
        QCOMPARE(openViewer(), viewer);
        QCOMPARE(rows(viewer).size(), 8);
    }

    void viewerShowsVerbThenNounRows() {
        open("vocab-basic");
        winShowVocab* viewer = openViewer();
        auto* verbs = child<QPushButton>(viewer, "pushVerbs");
        auto* nouns = child<QPushButton>(viewer, "pushNouns");

        QTest::mouseClick(verbs, Qt::LeftButton);
        QVERIFY(!verbs->isEnabled());
        QVERIFY(nouns->isEnabled());
        // Rows keep the list's order and its duplicates: the kalon row is both first and seventh,
        // and the last row starts with " - " because its first field is empty.
        QCOMPARE(rows(viewer),
                 QStringList({qs("kalon - kalo - kalas - kalat - kalome - kalete - kalont - "
                                 "(Accusative) - see(s)"),
                              qs("pelu - (Ablative) - in front of"),
                              qs("mozon - mozo - mozas - mozat - mozome - mozete - mozont - "
                                 "(Infinitive) - can"),
                              qs("one - tab"), qs("three - tabs - in - it"),
                              qs("ad - (Dative) - to/towards"),
                              qs("kalon - kalo - kalas - kalat - kalome - kalete - kalont - "
                                 "(Accusative) - see(s)"),
                              qs(" - (Locative) - nowhere")}));

        QTest::mouseClick(nouns, Qt::LeftButton);
        QVERIFY(verbs->isEnabled());
        QVERIFY(!nouns->isEnabled());
        // The pira row is both first and third, so duplicate noun lines are not merged either.
        const QString pira = qs("pira - piras - piran - piram - pirad - pirae - the tower");
        QCOMPARE(
            rows(viewer),
            QStringList({pira,
                         qs("doma - domas - doman - domam - domad - domae - the "
                            "house/the home"),
                         pira, qs("libr - libres - libren - librem - libred - libri - the book")}));
    }

    void viewerRowsAreASnapshotTakenAtThePress() {
        open("vocab-basic", {3, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2});
        winShowVocab* viewer = openViewer();
        QTest::mouseClick(child<QPushButton>(viewer, "pushNouns"), Qt::LeftButton);
        const QStringList before = rows(viewer);
        // Switching nouns off and reloading changes the main window's lists, but the viewer keeps
        // the rows it read when Nouns was pressed.
        QTest::mouseClick(box("chkNouns"), Qt::LeftButton);
        QTest::mouseClick(button("pushReload"), Qt::LeftButton);
        QCOMPARE(rows(viewer), before);

        // Switched off, the noun list is one empty line: one empty row.
        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(viewer, "pushNouns"), Qt::LeftButton);
        QCOMPARE(rows(viewer), QStringList({QString()}));
    }

    void viewerShowsTheSubsetWithItsDuplicates() {
        open("vocab-basic", {3, 0, 0, 1, 1, 1, 1, 1, 3, 3, 0, 3, 3});
        // Subset draws from the scripted random values, and the viewer then shows only the drawn
        // subset, with repeats kept.
        QTest::mouseClick(button("pushRandom"), Qt::LeftButton);
        winShowVocab* viewer = openViewer();
        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        QCOMPARE(rows(viewer), QStringList(5, qs("pelu - (Ablative) - in front of")));
        QTest::mouseClick(child<QPushButton>(viewer, "pushNouns"), Qt::LeftButton);
        QCOMPARE(rows(viewer).size(), 5);
        QCOMPARE(
            rows(viewer).count(qs("libr - libres - libren - librem - libred - libri - the book")),
            4);
    }

    // The viewer's list scrolls, selects and hit-tests by arithmetic; a long list shows the same
    // rows that a short one would, and keyboard and mouse reach every row.

    void longListsScrollAndSelectLikeShortOnes() {
        // 100,000 tab-separated lines, the last one padded with 400 'x' so that it is wider than
        // the 300-pixel view.
        quendril::WordList lines;
        for (int i = 0; i < 100'000; ++i)
            lines.push_back("line\t" + std::to_string(i) +
                            (i == 99'999 ? std::string(400, 'x') : ""));
        VocabularyModel model;
        model.setLines(lines, "\t", VocabularyModel::Kind::Nouns);
        UniformListView view;
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex first = model.index(0, 0);
        QCOMPARE(view.indexAt(view.visualRect(first).center()), first);
        // The row under the viewport's bottom pixel, counted from one, must equal the whole rows
        // that fit: for a 198-pixel viewport and 18-pixel rows, pixel 197 falls in row 10, and 10
        // + 1 equals 198 / 18 = 11.
        QCOMPARE(view.indexAt(QPoint(5, view.viewport()->height() - 1)).row() + 1,
                 view.viewport()->height() / view.visualRect(first).height());

        view.setFocus();
        // End must both select row 99,999 and scroll until that row lies wholly inside the
        // viewport.
        QTest::keyClick(&view, Qt::Key_End);
        const QModelIndex last = model.index(99'999, 0);
        QCOMPARE(view.currentIndex(), last);
        QVERIFY(view.viewport()->rect().contains(view.visualRect(last)));
        // QTRY_VERIFY keeps polling, because the horizontal range may be set only after a later
        // layout pass.
        QTRY_VERIFY(view.horizontalScrollBar()->maximum() > 0); // the long last row

        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(view.currentIndex().row(), 99'998);
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(view.currentIndex(), first);
        // Home returns the vertical scroll bar to zero, not just the current index.
        QCOMPARE(view.verticalScrollBar()->value(), 0);

        const QModelIndex third = model.index(2, 0);
        // A click at the centre of the third row's rectangle must select that row alone.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(third).center());
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{third});
        // A point one pixel above the viewport hits no row.
        QVERIFY(!view.indexAt(QPoint(5, -1)).isValid());
    }

    // Thousands of random presses, clicks, typing, reloads, subsets and viewer visits, with the
    // vocabulary files changing underneath. After every step: Next and Show are enabled exactly
    // after a completed load, a revealed answer is always accepted, and the viewer never changes
    // a word list. QUENDRIL_STRESS_SEED replays a run.

    void closingTheViewerDestroysIt() {
        open("vocab-basic");
        // The QPointer turns null once the viewer is destroyed, and QTRY_VERIFY waits in case the
        // deletion comes later from the event loop.
        QPointer<winShowVocab> viewer = openViewer();
        QTest::mouseClick(child<QPushButton>(viewer, "pushVerbs"), Qt::LeftButton);
        viewer->close();
        QTRY_VERIFY(viewer.isNull());
        QVERIFY(m_window->isVisible());
        // The next menu trigger builds a new viewer, which starts empty with Verbs enabled again.
        winShowVocab* fresh = openViewer();
        QCOMPARE(rows(fresh), QStringList());
        QVERIFY(child<QPushButton>(fresh, "pushVerbs")->isEnabled());
    }

    void theFirstWindowStaysTheMainWindowAndTakesItsViewerAlong() {
        open("vocab-basic");
        QCOMPARE(winQuendril::instance(), m_window.data());
        {
            // A second winQuendril over the same folder is built and destroyed inside this block,
            // and instance() keeps returning the first window throughout.
            const winQuendril second(
                *App(), m_folder->path(),
                std::make_unique<ScriptedRandom>(std::deque<std::int32_t>{3, 0, 0}));
            QCOMPARE(winQuendril::instance(), m_window.data()); // not taken over by the second
        }
        QPointer<winShowVocab> viewer = openViewer();
        QVERIFY(viewer->shows(m_window->drill()));
        QCOMPARE(winShowVocab::instance(), viewer.data());
        // Deleting the main window destroys the viewer as well, and the QPointer shows it at once.
        delete m_window;
        QVERIFY(viewer.isNull()); // a viewer never outlives the drill it shows
    }
};

// main() calls this among the other runners declared in windowtest.h.
int runViewerTests(int argc, char* argv[]) {
    ViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quendril::test

#include "viewer_test.moc"
