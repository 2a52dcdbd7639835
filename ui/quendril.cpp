// Start-up, the About box and the windows the application owns.
#include "quendril.h"

#include "commandline.h"
#include "menuquendril.h"
#include "platform/random.h"
#include "winquendril.h"
#include "winshowvocab.h"

#include <QIcon>
#include <QMessageBox>

template <typename Window>
Window* Quendril::Owned<Window>::adopt(std::unique_ptr<Window> window) {
    m_window = std::move(window);
    // A window that deletes itself is no longer the application's to delete.
    QObject::connect(m_window.get(), &QObject::destroyed, [this](QObject* gone) {
        if (static_cast<QObject*>(m_window.get()) == gone)
            (void)m_window.release();
    });
    return m_window.get();
}

Quendril::Quendril(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quendril"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    setDesktopFileName(QStringLiteral("quendril"));
    setWindowIcon(QIcon(QStringLiteral(":/quendril.png")));
}

Quendril::~Quendril() = default;

void Quendril::start(const std::optional<std::filesystem::path>& folder) {
    if (folder && !winQuendril::registered()) {
        m_mainWindow.adopt(
            std::make_unique<winQuendril>(*folder, std::make_unique<quendril::SystemRandom>()));
    }
    mainWindow()->show();
}

menuQuendril* Quendril::MenuBar() {
    if (!m_menuBar) {
        m_menuBar = std::make_unique<menuQuendril>();
        connect(m_menuBar->item(QStringLiteral("menuAbout")), &QAction::triggered, this,
                &Quendril::_menuAbout_Action);
    }
    return m_menuBar.get();
}

winQuendril* Quendril::mainWindow() {
    if (winQuendril* window = winQuendril::registered())
        return window;
    return m_mainWindow.adopt(std::make_unique<winQuendril>(
        vocabularyFolder(std::nullopt), std::make_unique<quendril::SystemRandom>()));
}

winShowVocab* Quendril::vocabularyViewer(const quendril::Drill& drill) {
    if (!m_viewer.get())
        m_viewer.adopt(std::make_unique<winShowVocab>(drill));
    return m_viewer.get();
}

void Quendril::windowClosing(const winQuendril& window) {
    if (m_viewer.get() && m_viewer.get()->shows(window.drill()))
        m_viewer.reset();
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
