// Start-up and the About box.
#include "quendril.h"

#include "menuquendril.h"
#include "platform/random.h"
#include "winquendril.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>

Quendril::Quendril(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quendril"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    setDesktopFileName(QStringLiteral("quendril"));
    setWindowIcon(QIcon(QStringLiteral(":/quendril.png")));
}

Quendril::~Quendril() {
    // Top-level windows without a parent, and the menu bar once no window holds it, are the
    // application's to delete.
    const QWidgetList windows = topLevelWidgets();
    QList<QPointer<QWidget>> owned(windows.begin(), windows.end());
    for (const QPointer<QWidget>& window : owned) {
        if (window && !window->parent())
            delete window;
    }
    delete menuQuendril::existing();
}

void Quendril::start(const std::optional<std::filesystem::path>& folder) {
    connect(MenuBar()->item(QStringLiteral("menuAbout")), &QAction::triggered, this,
            &Quendril::_menuAbout_Action);
    if (folder)
        new winQuendril(*folder, std::make_unique<quendril::SystemRandom>());
    winQuendril::instance()->show();
}

menuQuendril* Quendril::MenuBar() const {
    return menuQuendril::instance();
}

bool Quendril::_menuAbout_Action() {
    QMessageBox about(activeWindow());
    about.setObjectName(QStringLiteral("aboutBox"));
    about.setText(QString::fromLatin1(kAboutMessage));
    about.setInformativeText(QString::fromLatin1(kAboutExplanation));
    about.exec();
    return false;
}

Quendril* App() {
    return qobject_cast<Quendril*>(QCoreApplication::instance());
}
