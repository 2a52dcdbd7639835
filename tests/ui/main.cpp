// The window tests: every window driven as a learner drives it (controls found by name, clicks,
// typing, Return and Escape, the menus, the About box, the vocabulary viewer, the load-failure
// message and the statistics), offscreen, one test class per window.
#include "quendril.h"
#include "support/tempfolder.h"
#include "windowtest.h"

#include <QByteArray>

int main(int argc, char* argv[]) {
    // The tests never read or write the real home: it, and every folder the desktop keeps there,
    // is a temporary folder of their own.
    const quendril::test::TempFolder home;
    const QByteArray path = QByteArray::fromStdString(home.path().string());
    qputenv("HOME", path);
    for (const char* variable :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(variable, path + '/' + QByteArray(variable).toLower());
    Quendril app(argc, argv);
    using namespace quendril::test;
    int failed = 0;
    for (const auto run : {runMainWindowTests, runMenuBarTests, runViewerTests, runRandomUseTests,
                           runStatisticsTests, runEditorTests, runCommandLineTests})
        failed += run(argc, argv) != 0 ? 1 : 0;
    return failed;
}
