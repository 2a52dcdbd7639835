// The main window: its controls, their routing to the drill, and the load-failure message.
#include "winquendril.h"

#include "commandline.h"
#include "core/vocabularyfolder.h"
#include "desktopservices.h"
#include "menuquendril.h"
#include "platform/folder.h"
#include "platform/random.h"
#include "platform/unicode.h"
#include "problemswindow.h"
#include "quendril.h"
#include "statisticswindow.h"
#include "winshowvocab.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

QPointer<winQuendril>& mainWindow() {
    static QPointer<winQuendril> window;
    return window;
}

// A row that takes the width the window gives it and asks for none, so that many letters make
// it scroll instead of widening the window.
class LetterRow final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return {0, QScrollArea::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QScrollArea::minimumSizeHint().height()}; }
};

template <typename Control>
Control* place(QWidget* parent, const char* name, QRect geometry) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// A window of the program's own, opened or asked for again from a menu.
void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

winQuendril* winQuendril::instance() {
    return App()->mainWindow();
}

winQuendril* winQuendril::registered() {
    return mainWindow();
}

winQuendril::winQuendril(std::filesystem::path folder,
                         std::unique_ptr<quendril::RandomSource> random, QWidget* parent)
    : QMainWindow(parent)
    , m_desktop(std::make_unique<DesktopServices>())
    , m_sampleFolder(quendril::applicationFolder())
    , m_learnerFolder(learnerVocabularyFolder())
    , m_random(std::move(random))
    , m_drill(*this, *m_random, std::move(folder)) {
    if (!mainWindow())
        mainWindow() = this;
    Layout();
    CreateControls();
    buildLetterRow();
    buildStatusBar();
    AddMenuHandlers();
    Open();
}

winQuendril::~winQuendril() {
    App()->windowClosing(*this);
    // The menu bar belongs to the application: it outlives the window that shows it.
    if (QWidget* bar = layout()->menuBar()) {
        layout()->setMenuBar(nullptr);
        bar->setParent(nullptr);
    }
}

void winQuendril::Layout() {
    setMenuBar(menuQuendril::instance());
    setWindowTitle(QStringLiteral("Quendril"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto* content = new QWidget(this);
    content->setFixedSize(536, 300);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize); // not resizeable
}

void winQuendril::buildStatusBar() {
    // The status bar adds two lines to the window's height, whatever it shows, and the content
    // above keeps its size. On the left, the message of the moment, wrapped; on the right, the
    // score above the folder in use. Screen readers read the labels' texts as their names.
    const int twoLines = 2 * fontMetrics().lineSpacing();
    m_statusMessage = new QLabel(this);
    m_statusMessage->setObjectName(QStringLiteral("statusMessage"));
    m_statusMessage->setTextFormat(Qt::PlainText);
    m_statusMessage->setWordWrap(true);
    m_statusMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusMessage->setFixedHeight(twoLines);
    m_statusMessage->setContentsMargins(4, 0, 0, 0);
    auto* right = new QWidget(this);
    auto* rightLines = new QVBoxLayout(right);
    rightLines->setContentsMargins(0, 0, 6, 0);
    rightLines->setSpacing(0);
    m_statusScore = new QLabel(right);
    m_statusScore->setObjectName(QStringLiteral("statusScore"));
    m_statusScore->setTextFormat(Qt::PlainText);
    m_statusScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusFolder = new QLabel(right);
    m_statusFolder->setObjectName(QStringLiteral("statusFolder"));
    m_statusFolder->setTextFormat(Qt::PlainText);
    m_statusFolder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rightLines->addWidget(m_statusScore);
    rightLines->addWidget(m_statusFolder);
    right->setFixedHeight(twoLines);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_statusMessage, 1);
    statusBar()->addPermanentWidget(right);
}

void winQuendril::buildLetterRow() {
    // Above the content, a row of the letters that the answers need and a keyboard may lack;
    // it scrolls sideways when there are many, and the window never widens for it.
    m_letters = new QToolBar(tr("Letters"), this);
    m_letters->setObjectName(QStringLiteral("lettersToolBar"));
    m_letters->setMovable(false);
    m_letters->setFloatable(false);
    m_letters->toggleViewAction()->setEnabled(false);
    auto* scroller = new LetterRow(m_letters);
    scroller->setObjectName(QStringLiteral("lettersScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* row = new QWidget(scroller);
    m_letterButtons = new QHBoxLayout(row);
    m_letterButtons->setContentsMargins(2, 0, 2, 0);
    m_letterButtons->setSpacing(2);
    m_letterButtons->addStretch(1);
    scroller->setWidget(row);
    m_letters->addWidget(scroller);
    addToolBar(Qt::TopToolBarArea, m_letters);
    m_letters->hide();
}

void winQuendril::CreateControls() {
    QWidget* content = centralWidget();
    editAnswer = place<QLineEdit>(content, "editAnswer", {20, 146, 496, 22});
    editQuestion = place<QLineEdit>(content, "editQuestion", {20, 80, 496, 22});
    editQuestion->setReadOnly(true);
    pushNext = place<QPushButton>(content, "pushNext", {20, 196, 80, 20});
    pushNext->setText(QStringLiteral("Next"));
    pushNext->setDefault(true);
    pushShow = place<QPushButton>(content, "pushShow", {112, 196, 80, 20});
    pushShow->setText(QStringLiteral("Show"));
    editResult = place<QLineEdit>(content, "editResult", {20, 14, 211, 22});
    editResult->setReadOnly(true);
    QFont bold = editResult->font();
    bold.setBold(true);
    editResult->setFont(bold);
    chkPrepositions = place<QCheckBox>(content, "chkPrepositions", {416, 260, 100, 20});
    chkPrepositions->setText(QStringLiteral("Prepositions"));
    chkVerbs = place<QCheckBox>(content, "chkVerbs", {416, 228, 100, 20});
    chkVerbs->setText(QStringLiteral("Verbs"));
    chkNouns = place<QCheckBox>(content, "chkNouns", {416, 196, 100, 20});
    chkNouns->setText(QStringLiteral("Nouns"));
    for (QCheckBox* box : {chkPrepositions, chkVerbs, chkNouns})
        box->setChecked(true);
    pushReload = place<QPushButton>(content, "pushReload", {20, 260, 80, 20});
    pushReload->setText(QStringLiteral("Reload"));
    StaticText1 = place<QLabel>(content, "StaticText1", {20, 48, 100, 20});
    StaticText1->setText(QStringLiteral("Question:"));
    StaticText2 = place<QLabel>(content, "StaticText2", {20, 114, 100, 20});
    StaticText2->setText(QStringLiteral("Answer:"));
    pushRandom = place<QPushButton>(content, "pushRandom", {112, 260, 80, 20});
    pushRandom->setText(QStringLiteral("Subset"));

    // No length limit: Qt's default of 32767 characters would cut a long revealed answer short.
    for (QLineEdit* field : {editAnswer, editQuestion, editResult})
        field->setMaxLength(std::numeric_limits<int>::max());

    StaticText1->setBuddy(editQuestion);
    StaticText2->setBuddy(editAnswer);
    editQuestion->setAccessibleName(tr("Question"));
    editAnswer->setAccessibleName(tr("Answer"));
    editResult->setAccessibleName(tr("Result"));
    // A click on a button or a box leaves the keyboard where the learner types; Tab still
    // reaches every control.
    for (QPushButton* button : {pushNext, pushShow, pushReload, pushRandom})
        button->setFocusPolicy(Qt::TabFocus);
    for (QCheckBox* box : {chkPrepositions, chkVerbs, chkNouns})
        box->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* button : {pushNext, pushShow, pushReload, pushRandom})
        button->setAutoDefault(false);
    // The learner types and presses Return; Tab visits the buttons before the check boxes.
    setTabOrder(editAnswer, pushNext);
    setTabOrder(pushNext, pushShow);
    setTabOrder(pushShow, pushReload);
    setTabOrder(pushReload, pushRandom);
    setTabOrder(pushRandom, chkNouns);
    setTabOrder(chkNouns, chkVerbs);
    setTabOrder(chkVerbs, chkPrepositions);
    setTabOrder(chkPrepositions, editQuestion);
    setTabOrder(editQuestion, editResult);
    editAnswer->setFocus();

    connect(pushNext, &QPushButton::clicked, this, &winQuendril::pushNext_Action);
    connect(pushShow, &QPushButton::clicked, this, &winQuendril::pushShow_Action);
    connect(chkPrepositions, &QCheckBox::clicked, this, &winQuendril::chkPrepositions_Action);
    connect(chkVerbs, &QCheckBox::clicked, this, &winQuendril::chkVerbs_Action);
    connect(chkNouns, &QCheckBox::clicked, this, &winQuendril::chkNouns_Action);
    connect(pushReload, &QPushButton::clicked, this, &winQuendril::pushReload_Action);
    connect(pushRandom, &QPushButton::clicked, this, &winQuendril::pushRandom_Action);

    // Return presses Next and Escape presses Show from every control, while they are enabled.
    const auto pressWith = [this](QKeySequence key, QPushButton* button) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    };
    pressWith(Qt::Key_Return, pushNext);
    pressWith(Qt::Key_Enter, pushNext);
    pressWith(Qt::Key_Escape, pushShow);

    // Alt+1 to Alt+9 type the first nine letters of the row.
    for (int index = 0; index < 9; ++index) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + index)), this);
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            const auto* button =
                m_letters->findChild<QToolButton*>(QStringLiteral("letter%1").arg(index));
            if (button && m_letters->isVisible())
                typeLetter(button->text());
        });
    }
}

void winQuendril::AddMenuHandlers() {
    const menuQuendril* bar = menuQuendril::instance();
    connect(bar->item(QStringLiteral("menuShowVocabulary")), &QAction::triggered, this,
            &winQuendril::_menuShowVocabulary_Action);
    connect(bar->item(QStringLiteral("menuMakeOwnVocabulary")), &QAction::triggered, this,
            &winQuendril::makeOwnVocabulary);
    connect(bar->item(QStringLiteral("menuOpenVocabularyFolder")), &QAction::triggered, this,
            &winQuendril::openVocabularyFolder);
    connect(bar->item(QStringLiteral("menuCheckVocabulary")), &QAction::triggered, this,
            &winQuendril::checkVocabulary);
    connect(bar->item(QStringLiteral("menuSessionStatistics")), &QAction::triggered, this,
            &winQuendril::showSessionStatistics);
}

void winQuendril::Open() {
    loaded(m_drill.Init());
}

void winQuendril::setOwnVocabularyFolders(std::filesystem::path sample,
                                          std::filesystem::path learner) {
    m_sampleFolder = std::move(sample);
    m_learnerFolder = std::move(learner);
}

void winQuendril::setDesktopServices(std::unique_ptr<DesktopServices> desktop) {
    m_desktop = std::move(desktop);
}

void winQuendril::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(0); // also while the vocabulary viewer is open
}

void winQuendril::pushNext_Action() {
    const std::uint64_t drawn = m_drill.questionsDrawn();
    m_drill.NextQuestion();
    if (m_drill.questionsDrawn() != drawn)
        editAnswer->setFocus(); // a new question: the learner types its answer next
    showProgress();
}

void winQuendril::pushShow_Action() {
    m_drill.ShowAnswer();
    showProgress();
}

void winQuendril::chkPrepositions_Action() {
    m_drill.CheckConfiguration();
}

void winQuendril::chkVerbs_Action() {
    m_drill.CheckConfiguration();
}

void winQuendril::chkNouns_Action() {
    m_drill.CheckConfiguration();
}

void winQuendril::pushReload_Action() {
    loaded(m_drill.ReloadVocabFiles());
}

void winQuendril::pushRandom_Action() {
    m_drill.PickRandomWords(5);
    pushRandom->setEnabled(false);
}

bool winQuendril::_menuShowVocabulary_Action() {
    winShowVocab* viewer = App()->vocabularyViewer(m_drill);
    bringToFront(viewer);
    return false;
}

void winQuendril::makeOwnVocabulary() {
    const QString folder = QString::fromStdString(m_learnerFolder.string());
    if (m_learnerFolder.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("There is no folder for your own vocabulary: the home folder "
                                "is not known."));
        return;
    }
    const quendril::OwnVocabulary own =
        quendril::makeOwnVocabulary(m_sampleFolder, m_learnerFolder);
    if (!own.error.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Your own vocabulary could not be made.\n\n%1.")
                                 .arg(QString::fromStdString(own.error)));
        return;
    }
    m_drill.setFolder(m_learnerFolder);
    loaded(m_drill.ReloadVocabFiles());

    const auto names = [](const std::vector<std::string>& files) {
        QStringList list;
        for (const std::string& file : files)
            list << QString::fromStdString(file);
        return list.join(tr(" and "));
    };
    QStringList said;
    if (!own.copied.empty())
        said << tr("Copied the sample's %1 into %2.").arg(names(own.copied), folder);
    if (!own.kept.empty())
        said << tr("Left your %1 as it was.").arg(names(own.kept));
    said << tr("Edit the files in any text editor, save them and press Reload. Builds and "
               "installs of Quendril never touch them.");
    auto* message =
        new QMessageBox(QMessageBox::Information, windowTitle(),
                        tr("Quendril now drills your own vocabulary."), QMessageBox::Ok, this);
    message->setObjectName(QStringLiteral("ownVocabularyMessage"));
    message->setInformativeText(said.join(QStringLiteral("\n\n")));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
    m_desktop->openUrl(QUrl::fromLocalFile(folder));
}

void winQuendril::openVocabularyFolder() {
    const auto chosen =
        m_desktop->chooseFolder(this, QString::fromStdString(m_drill.folder().string()));
    if (!chosen)
        return;
    m_drill.setFolder(chosen->toStdString());
    loaded(m_drill.ReloadVocabFiles());
}

void winQuendril::checkVocabulary() {
    if (!m_problems)
        m_problems = new ProblemsWindow(this);
    m_problems->showReport(m_drill.vocabularyReport(), std::filesystem::absolute(m_drill.folder()));
    bringToFront(m_problems);
}

void winQuendril::showSessionStatistics() {
    if (!m_statistics) {
        m_statistics = new StatisticsWindow(this);
        m_statistics->showStatistics(m_drill.statistics());
    }
    bringToFront(m_statistics);
}

void winQuendril::loaded(const std::optional<quendril::LoadError>& error) {
    report(error);
    offerLetters();
    showProgress();
    showFolder();
    editAnswer->setFocus();
    if (m_problems)
        m_problems->showReport(m_drill.vocabularyReport(),
                               std::filesystem::absolute(m_drill.folder()));
}

void winQuendril::offerLetters() {
    while (QLayoutItem* item = m_letterButtons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<std::string>& letters = m_drill.letters();
    int index = 0;
    for (const std::string& text : letters) {
        const QString letter = QString::fromStdString(text);
        auto* button = new QToolButton(m_letters);
        button->setObjectName(QStringLiteral("letter%1").arg(index));
        button->setText(letter);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // the answer field keeps the keyboard
        button->setAccessibleName(tr("Insert %1").arg(letter));
        QString tip = QString::fromStdString(quendril::characterNames(text));
        if (index < 9)
            tip += QStringLiteral(" (%1)").arg(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + index))
                                                   .toString(QKeySequence::NativeText));
        button->setToolTip(tip);
        connect(button, &QToolButton::clicked, this, [this, letter] { typeLetter(letter); });
        m_letterButtons->addWidget(button);
        ++index;
    }
    m_letterButtons->addStretch(1);
    // Room for a scroll bar under the buttons, so that the row keeps its height when it scrolls.
    auto* scroller = m_letters->findChild<QScrollArea*>(QStringLiteral("lettersScroller"));
    scroller->setFixedHeight(scroller->widget()->sizeHint().height() +
                             scroller->horizontalScrollBar()->sizeHint().height());
    m_letters->setVisible(!letters.empty());
}

void winQuendril::typeLetter(const QString& letter) {
    editAnswer->insert(letter); // at the cursor, over a selection
    editAnswer->setFocus();
}

// The hint on a wrong answer or, without one, what the last load found wrong; and the score.
void winQuendril::showProgress() {
    QString message = QString::fromStdString(m_drill.hint());
    if (message.isEmpty()) {
        const std::string summary = m_drill.vocabularyReport().summary();
        if (!summary.empty())
            message = QString::fromStdString(summary) + tr(". Tools > Check Vocabulary...");
    }
    m_statusMessage->setText(message);
    const quendril::Drill::Score score = m_drill.score();
    m_statusScore->setText(tr("Correct %1 \u00B7 Wrong tries %2 \u00B7 Shown %3")
                               .arg(score.correct)
                               .arg(score.wrongTries)
                               .arg(score.shown));
    m_statusScore->setToolTip(tr("This run: questions answered correctly, wrong tries, and "
                                 "answers shown"));
    if (m_statistics)
        m_statistics->showStatistics(m_drill.statistics());
}

// The folder in use, with the home folder as "~" and shortened in the middle; whole in the tooltip.
void winQuendril::showFolder() {
    const QString full = QDir::cleanPath(
        QString::fromStdString(std::filesystem::absolute(m_drill.folder()).string()));
    QString shown = full;
    const QString home = QDir::homePath();
    if (shown == home || shown.startsWith(home + u'/'))
        shown = u'~' + shown.mid(home.size());
    m_statusFolder->setText(m_statusFolder->fontMetrics().elidedText(shown, Qt::ElideMiddle, 180));
    m_statusFolder->setToolTip(tr("Vocabulary folder: %1").arg(full));
    m_statusFolder->setAccessibleName(tr("Vocabulary folder: %1").arg(full));
}

void winQuendril::report(const std::optional<quendril::LoadError>& error) {
    if (m_loadMessage)
        m_loadMessage->close(); // an older message no longer holds
    m_unshownError.reset();
    if (!error)
        return;
    if (isVisible())
        showLoadError(*error);
    else
        m_unshownError = error; // the first load runs while the window is being built
}

// A failure of the first load waits until the window manager has placed the window and made
// it active, so that the message opens centred over it; some never activate it, hence the timer.
void winQuendril::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_unshownError)
        QTimer::singleShot(500, this, &winQuendril::showUnshownError);
}

void winQuendril::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_unshownError)
        QMetaObject::invokeMethod(this, &winQuendril::showUnshownError, Qt::QueuedConnection);
}

void winQuendril::showUnshownError() {
    if (const auto error = std::exchange(m_unshownError, std::nullopt))
        showLoadError(*error);
}

void winQuendril::showLoadError(const quendril::LoadError& error) {
    if (m_loadMessage)
        m_loadMessage->close();
    auto* message = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        tr("Could not load the vocabulary file \"%1\".").arg(QString::fromStdString(error.file)),
        QMessageBox::Ok, this);
    message->setObjectName(QStringLiteral("loadErrorMessage"));
    message->setInformativeText(tr("%1.\n\nFolder: %2\n\nCorrect the file, then press Reload.")
                                    .arg(QString::fromStdString(error.reason),
                                         QString::fromStdString(error.folder.string())));
    message->setAttribute(Qt::WA_DeleteOnClose);
    m_loadMessage = message;
    message->open();
}

QLineEdit* winQuendril::field(Field which) const {
    switch (which) {
    case Field::editQuestion:
        return editQuestion;
    case Field::editAnswer:
        return editAnswer;
    case Field::editResult:
        return editResult;
    }
    Q_UNREACHABLE();
}

std::string winQuendril::text(Field which) const {
    return field(which)->text().toStdString();
}

void winQuendril::setText(Field which, const std::string& text) {
    field(which)->setText(QString::fromStdString(text));
}

bool winQuendril::isChecked(Box box) const {
    switch (box) {
    case Box::chkNouns:
        return chkNouns->isChecked();
    case Box::chkVerbs:
        return chkVerbs->isChecked();
    case Box::chkPrepositions:
        return chkPrepositions->isChecked();
    }
    Q_UNREACHABLE();
}

void winQuendril::setEnabled(Button button, bool enabled) {
    switch (button) {
    case Button::pushNext:
        return pushNext->setEnabled(enabled);
    case Button::pushShow:
        return pushShow->setEnabled(enabled);
    case Button::pushRandom:
        return pushRandom->setEnabled(enabled);
    }
}
