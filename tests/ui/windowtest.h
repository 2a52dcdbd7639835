// What every window test shares: a main window over a copy of a fixture folder, its controls
// found by name, and the doubles that stand in for the desktop.
#pragma once

#include "desktopservices.h"
#include "menuquendril.h"
#include "platform/folder.h"
#include "platform/random.h"
#include "quendril.h"
#include "support/random.h"
#include "support/tempfolder.h"
#include "uniformlistview.h"
#include "vocabularymodel.h"
#include "winquendril.h"
#include "winshowvocab.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace quendril::test {

inline const std::filesystem::path kFixtures = QUENDRIL_FIXTURES;

inline QString qs(const char* text) {
    return QString::fromUtf8(text);
}

template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(qs(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// The open top-level windows of that kind (and name, when given): the main window's other windows
// are windows of their own, not its children.
template <typename T>
QList<T*> openWindows(const char* name = nullptr) {
    QList<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<T*>(widget);
        if (window && window->isVisible() && (!name || window->objectName() == qs(name)))
            found << window;
    }
    return found;
}

template <typename T>
T* openWindow(const char* name = nullptr) {
    const QList<T*> found = openWindows<T>(name);
    return found.isEmpty() ? nullptr : found.front();
}

// The message box that a load failure opens, once the queued report has arrived.
inline QMessageBox* loadMessage(QWidget* window) {
    QMessageBox* box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        box = window->findChild<QMessageBox*>(qs("loadErrorMessage"));
        return box && box->isVisible();
    });
    return shown ? box : nullptr;
}

inline QStringList rows(winShowVocab* viewer) {
    const QAbstractItemModel* model = child<QAbstractItemView>(viewer, "listWords")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Records what would go to the file manager and answers the folder chooser with a set folder.
class FakeDesktop final : public DesktopServices {
public:
    void openUrl(const QUrl& url, QObject*, std::function<void(bool)> done) override {
        opened << url;
        done(opens);
    }
    std::optional<QString> chooseFolder(QWidget*, const QString& start) override {
        starts << start;
        return folder;
    }

    QList<QUrl> opened;
    bool opens = true; // whether a file manager answers
    QStringList starts;
    std::optional<QString> folder;
};

inline std::string fileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The base of each window test: the window it opens and the folder beneath it, gone after each
// test function.
class WindowTest : public QObject {
protected:
    // A main window over a copy of a fixture folder, so that tests can change the files.
    winQuendril* open(const char* fixture, std::deque<std::int32_t> draws = {3, 0, 0}) {
        m_folder = std::make_unique<quendril::test::TempFolder>();
        return openIn(m_folder->path(), fixture, std::move(draws));
    }
    // The same over a copy in `folder`, which the test looks after.
    winQuendril* openIn(const std::filesystem::path& folder, const char* fixture,
                        std::deque<std::int32_t> draws = {3, 0, 0}) {
        for (const auto& file : std::filesystem::directory_iterator(kFixtures / fixture))
            std::filesystem::copy(file.path(), folder / file.path().filename());
        m_window = new winQuendril(*App(), folder, std::make_unique<ScriptedRandom>(draws));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            qFatal("the main window did not show");
        return m_window;
    }

    QLineEdit* edit(const char* name) const { return child<QLineEdit>(m_window, name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(m_window, name); }
    QCheckBox* box(const char* name) const { return child<QCheckBox>(m_window, name); }
    QAction* menuItem(const char* name) const { return menuQuendril::instance()->item(qs(name)); }

    bool exerciseButtonsEnabled() const {
        const bool next = button("pushNext")->isEnabled();
        if (button("pushShow")->isEnabled() != next || button("pushRandom")->isEnabled() != next)
            qFatal("Next, Show and Subset disagree");
        return next;
    }

    winShowVocab* openViewer() {
        menuItem("menuShowVocabulary")->trigger();
        winShowVocab* viewer = winShowVocab::instance();
        if (!QTest::qWaitForWindowExposed(viewer))
            qFatal("the viewer did not show");
        return viewer;
    }

    std::unique_ptr<TempFolder> m_folder;
    QPointer<winQuendril> m_window;

    // Closes what a test function opened: the window, with its viewer, and its folder.
    void closeWindow() {
        delete m_window;
        m_folder.reset();
    }
};

// Each window's tests, run by main() one class after another.
int runMainWindowTests(int argc, char* argv[]);
int runMenuBarTests(int argc, char* argv[]);
int runViewerTests(int argc, char* argv[]);
int runRandomUseTests(int argc, char* argv[]);
int runStatisticsTests(int argc, char* argv[]);
int runCommandLineTests(int argc, char* argv[]);
int runEditorTests(int argc, char* argv[]);

} // namespace quendril::test
