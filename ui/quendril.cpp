// Start-up, the About box and Quit, the main window the application owns, and the accessors through
// which the program's documents name the application's parts.
#include "quendril.h"

#include "answerkeeping.h"
#include "commandline.h"
#include "menuquendril.h"
#include "platform/random.h"
#include "secondarywindow.h"
#include "winquendril.h"
#include "winshowvocab.h"

#include <QFont>
#include <QIcon>
#include <QMessageBox>

Quendril::Quendril(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_answers(std::make_unique<AnswerKeeping>()) {
    setApplicationName(QStringLiteral("Quendril"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    setDesktopFileName(QStringLiteral("quendril"));
    setWindowIcon(QIcon(QStringLiteral(":/quendril.png")));
    // Shaping Cyrillic through DejaVu Sans, Debian's default, loses the combining marks that
    // learning material puts on stressed vowels (во́ду shows as воду); scripts that need shaping
    // are still shaped.
    QFont text = font();
    text.setStyleStrategy(QFont::PreferNoShaping);
    setFont(text);
}

Quendril::~Quendril() = default;

void Quendril::start(const std::optional<std::filesystem::path>& folder) {
    if (folder && !m_mainWindow)
        adopt(std::make_unique<winQuendril>(*this, *folder,
                                            std::make_unique<quendril::SystemRandom>()));
    mainWindow()->show();
}

menuQuendril* Quendril::MenuBar() {
    if (!m_menuBar) {
        m_menuBar = std::make_unique<menuQuendril>();
        connect(m_menuBar->item(QStringLiteral("menuAbout")), &QAction::triggered, this,
                &Quendril::_menuAbout_Action);
        // Quit closes the other windows first: one with unsaved work may ask to stay.
        connect(m_menuBar->item(QStringLiteral("FileQuit")), &QAction::triggered, this, [] {
            if (closeSecondaryWindows())
                QCoreApplication::quit();
        });
    }
    return m_menuBar.get();
}

winQuendril* Quendril::mainWindow() {
    if (m_mainWindow)
        return m_mainWindow;
    return adopt(std::make_unique<winQuendril>(*this, vocabularyFolder(std::nullopt),
                                               std::make_unique<quendril::SystemRandom>()));
}

void Quendril::mainWindowOpened(winQuendril& window) {
    if (!m_mainWindow)
        m_mainWindow = &window;
}

winQuendril* Quendril::adopt(std::unique_ptr<winQuendril> window) {
    m_ownMainWindow = std::move(window);
    // A window deleted by someone else is no longer the application's to delete.
    connect(m_ownMainWindow.get(), &QObject::destroyed, this, [this](QObject* gone) {
        if (static_cast<QObject*>(m_ownMainWindow.get()) == gone)
            (void)m_ownMainWindow.release();
    });
    return m_ownMainWindow.get();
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

menuQuendril* menuQuendril::instance() {
    return App()->MenuBar();
}

winQuendril* winQuendril::instance() {
    return App()->mainWindow();
}

winShowVocab* winShowVocab::instance() {
    return &winQuendril::instance()->vocabularyViewer();
}
