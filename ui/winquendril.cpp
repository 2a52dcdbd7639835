// The main window: its controls, their routing to the drill, and the load-failure message.
#include "winquendril.h"

#include "accentmarksdialog.h"
#include "answerkeeping.h"
#include "applicationinterface.h"
#include "choicedialog.h"
#include "commandline.h"
#include "core/vocabularyfolder.h"
#include "desktopservices.h"
#include "letterrow.h"
#include "menuquendril.h"
#include "platform/folder.h"
#include "platform/random.h"
#include "settings.h"
#include "statusline.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

// The members are built in their declaration order, not the order written here, so m_drill, which
// takes *m_random, relies on m_random being declared before it. m_learner's two lambdas capture
// this and read m_answers only when called.
winQuendril::winQuendril(ApplicationInterface& application, std::filesystem::path folder,
                         std::unique_ptr<quendril::RandomSource> random, QWidget* parent)
    : QMainWindow(parent)
    , m_menus(application.menuBar())
    , m_answers(application.answerKeeping())
    , m_learner([this] { return m_answers.history(); }, [this] { return m_answers.now(); })
    , m_weakSpotsWanted(rememberedWeakSpots())
    , m_desktop(std::make_unique<DesktopServices>())
    , m_sampleFolder(quendril::applicationFolder())
    , m_learnerFolder(learnerVocabularyFolder())
    , m_random(std::move(random))
    , m_drill(*this, *m_random, std::move(folder)) {
    // The application hears of this window before any control or menu handler exists.
    application.mainWindowOpened(*this);
    m_answers.startSession(); // the drill numbers its questions from 1
    // The remembered choice is given to the drill before Open, so the first load and the first
    // question drawn already follow it.
    m_drill.setChoice(rememberedChoice());
    // The order matters: Layout makes the menu bar, the letter row and the status line;
    // CreateControls makes the fields; AddMenuHandlers ends in showKeeping, which writes to the
    // menu items and the status line; Open goes through loaded, which reads editQuestion and
    // writes to m_letters and m_status.
    Layout();
    CreateControls();
    AddMenuHandlers();
    Open();
    // The forms window, as the learner left it, once this window is on screen to stand beside.
    if (rememberedShowForms())
        QTimer::singleShot(0, this, [this] { setShowForms(true); });
}

winQuendril::~winQuendril() {
    // The menu bar belongs to the application: it outlives the window that shows it.
    if (QWidget* bar = layout()->menuBar()) {
        // Taking the bar out of the layout first drops the layout's hold on it; clearing its
        // parent keeps the window's deletion of its children from destroying the application's
        // bar.
        layout()->setMenuBar(nullptr);
        bar->setParent(nullptr);
    }
}

void winQuendril::Layout() {
    // setMenuBar makes the application's bar a child of this window, which is why the destructor
    // hands it back.
    setMenuBar(&m_menus);
    setWindowTitle(QStringLiteral("Quendril"));
    // There is no maximize button, which matches the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto* content = new QWidget(this);
    // Every geometry in CreateControls is in this widget's coordinates and fits inside 536 by 300.
    content->setFixedSize(536, 300);
    setCentralWidget(content);
    // With SetFixedSize the window takes its layout's size hint: the content plus the letter
    // toolbar and the status bar, whatever their heights.
    layout()->setSizeConstraint(QLayout::SetFixedSize); // not resizeable

    // Above the content, the row of letters; below it, the status line.
    m_letters = new LetterRow(this);
    // The letter row sits in the top toolbar area, above the content.
    addToolBar(Qt::TopToolBarArea, m_letters);
    connect(m_letters, &LetterRow::letterChosen, this, &winQuendril::typeLetter);
    // The status line is made as a child of the status bar.
    m_status = new StatusLine(statusBar());
}

void winQuendril::CreateControls() {
    // Each control at its place, in the order the window has always made them.
    using Member = std::variant<QLineEdit * winQuendril::*, QPushButton * winQuendril::*,
                                QCheckBox * winQuendril::*, QLabel * winQuendril::*>;
    // One row of the table below: which member pointer receives the widget, its object name, its
    // place and, for buttons, boxes and labels, its text.
    struct Control {
        Member member;
        const char* name;
        QRect geometry;
        const char* caption; // none for a text field
    };
    const Control controls[] = {
        {&winQuendril::editAnswer, "editAnswer", {20, 146, 496, 22}, nullptr},
        {&winQuendril::editQuestion, "editQuestion", {20, 80, 496, 22}, nullptr},
        {&winQuendril::pushNext, "pushNext", {20, 196, 80, 20}, "Next"},
        {&winQuendril::pushShow, "pushShow", {112, 196, 80, 20}, "Show"},
        {&winQuendril::editResult, "editResult", {20, 14, 211, 22}, nullptr},
        {&winQuendril::chkPrepositions, "chkPrepositions", {416, 260, 100, 20}, "Prepositions"},
        {&winQuendril::chkVerbs, "chkVerbs", {416, 228, 100, 20}, "Verbs"},
        {&winQuendril::chkNouns, "chkNouns", {416, 196, 100, 20}, "Nouns"},
        {&winQuendril::pushReload, "pushReload", {20, 260, 80, 20}, "Reload"},
        {&winQuendril::StaticText1, "StaticText1", {20, 48, 100, 20}, "Question:"},
        {&winQuendril::StaticText2, "StaticText2", {20, 114, 100, 20}, "Answer:"},
        {&winQuendril::pushRandom, "pushRandom", {112, 260, 80, 20}, "Subset"},
    };
    // std::visit picks, from the type of the pointer to member, which widget class to make.
    for (const Control& control : controls) {
        std::visit(
            [&](auto member) {
                using Widget =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto* widget = new Widget(centralWidget());
                widget->setObjectName(QString::fromLatin1(control.name));
                widget->setGeometry(control.geometry);
                // Only line edits have a null caption in the table, and they are the only widgets
                // that skip setText.
                if constexpr (!std::is_same_v<Widget, QLineEdit>)
                    widget->setText(QString::fromLatin1(control.caption));
                // The new widget is stored through the member pointer, so after the loop every
                // listed member is set.
                this->*member = widget;
            },
            control.member);
    }
    // The learner never types into the question or the result; only code writes them, through
    // setText.
    editQuestion->setReadOnly(true);
    editResult->setReadOnly(true);
    QFont bold = editResult->font();
    bold.setBold(true);
    editResult->setFont(bold);
    pushNext->setDefault(true);
    // At start every kind of word is drilled; setChecked emits toggled but not clicked, so no
    // _Action handler runs here.
    for (QCheckBox* box : {chkPrepositions, chkVerbs, chkNouns})
        box->setChecked(true);

    // No length limit: Qt's default of 32767 characters would cut a long revealed answer short.
    for (QLineEdit* field : {editAnswer, editQuestion, editResult})
        field->setMaxLength(std::numeric_limits<int>::max());

    // Each label is tied to the field below it.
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
    // With autoDefault off, no button becomes the default just by taking focus, so Return is left
    // to the shortcuts made at the end.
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
    // The read-only fields come last: Tab still reaches them, so their text can be selected.
    setTabOrder(chkPrepositions, editQuestion);
    setTabOrder(editQuestion, editResult);
    editAnswer->setFocus();

    connect(pushNext, &QPushButton::clicked, this, &winQuendril::pushNext_Action);
    connect(pushShow, &QPushButton::clicked, this, &winQuendril::pushShow_Action);
    // QCheckBox::clicked comes from the learner's click (or click()), not from setChecked, so only
    // a real change of the choice prompts for Reload.
    connect(chkPrepositions, &QCheckBox::clicked, this, &winQuendril::chkPrepositions_Action);
    connect(chkVerbs, &QCheckBox::clicked, this, &winQuendril::chkVerbs_Action);
    connect(chkNouns, &QCheckBox::clicked, this, &winQuendril::chkNouns_Action);
    connect(pushReload, &QPushButton::clicked, this, &winQuendril::pushReload_Action);
    connect(pushRandom, &QPushButton::clicked, this, &winQuendril::pushRandom_Action);

    // Return presses Next and Escape presses Show from every control, while they are enabled.
    const auto pressWith = [this](QKeySequence key, QPushButton* button) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            // While a button is off, as Next is while a choice waits for Reload, its key does
            // nothing.
            if (button->isEnabled())
                button->click();
        });
    };
    // Key_Return is the main keyboard's key and Key_Enter the keypad's; both press Next.
    pressWith(Qt::Key_Return, pushNext);
    pressWith(Qt::Key_Enter, pushNext);
    pressWith(Qt::Key_Escape, pushShow);
}

void winQuendril::AddMenuHandlers() {
    // Each handler is found by the object name of its menu item.
    const menuQuendril* bar = &m_menus;
    connect(bar->item(QStringLiteral("menuShowVocabulary")), &QAction::triggered, this,
            &winQuendril::_menuShowVocabulary_Action);
    connect(bar->item(QStringLiteral("menuEditVocabulary")), &QAction::triggered, this,
            &winQuendril::editVocabulary);
    connect(bar->item(QStringLiteral("menuMakeOwnVocabulary")), &QAction::triggered, this,
            &winQuendril::makeOwnVocabulary);
    connect(bar->item(QStringLiteral("menuOpenVocabularyFolder")), &QAction::triggered, this,
            &winQuendril::openVocabularyFolder);
    connect(bar->item(QStringLiteral("menuCheckVocabulary")), &QAction::triggered, this,
            &winQuendril::checkVocabulary);
    connect(bar->item(QStringLiteral("menuSessionStatistics")), &QAction::triggered, this,
            &winQuendril::showSessionStatistics);
    connect(bar->item(QStringLiteral("menuChooseCasesAndPersons")), &QAction::triggered, this,
            &winQuendril::chooseCasesAndPersons);
    connect(bar->item(QStringLiteral("menuPractiseWeakSpots")), &QAction::triggered, this,
            &winQuendril::setPractiseWeakSpots);
    connect(bar->item(QStringLiteral("menuKeepHistory")), &QAction::triggered, this,
            &winQuendril::setKeepHistory);
    connect(bar->item(QStringLiteral("menuForgetHistory")), &QAction::triggered, this,
            &winQuendril::forgetHistory);
    connect(bar->item(QStringLiteral("menuShowForms")), &QAction::triggered, this,
            &winQuendril::setShowForms);
    connect(bar->item(QStringLiteral("menuAccentMarks")), &QAction::triggered, this,
            &winQuendril::chooseAccentMarks);
    // Whenever the keeping of answers changes, showKeeping brings the menu, the status bar, the
    // answer sink and the weak-spot draw in line with it.
    connect(&m_answers, &AnswerKeeping::changed, this, &winQuendril::showKeeping);
    // Called once here so that they match the keeping as it stands before any change.
    showKeeping();
}

void winQuendril::Open() {
    // The first load ends in loaded, the same path as Reload and a change of folder.
    loaded(m_drill.Init());
}

void winQuendril::setOwnVocabularyFolders(std::filesystem::path sample,
                                          std::filesystem::path learner) {
    // These replace the folders set in the constructor; makeOwnVocabulary and editVocabulary read
    // them.
    m_sampleFolder = std::move(sample);
    m_learnerFolder = std::move(learner);
}

void winQuendril::setDesktopServices(std::unique_ptr<DesktopServices> desktop) {
    // Replaces the desktop services made in the constructor; folder opening and choosing go
    // through m_desktop.
    m_desktop = std::move(desktop);
}

void winQuendril::closeEvent(QCloseEvent* event) {
    // The editor asks about unsaved edits, and may stay open, and this window with it.
    if (!closeSecondaryWindows()) {
        // Ignoring the event keeps this window open as well.
        event->ignore();
        return;
    }
    event->accept();
    // Exiting the event loop ends the program even while other top-level windows are still shown.
    QCoreApplication::exit(0); // also while the vocabulary viewer is open
}

void winQuendril::pushNext_Action() {
    // Next does not always draw a question; comparing the count before and after tells whether it
    // did.
    const std::uint64_t drawn = m_drill.questionsDrawn();
    m_drill.NextQuestion();
    if (m_drill.questionsDrawn() != drawn)
        editAnswer->setFocus(); // a new question: the learner types its answer next
    // showProgress also restarts the answer clock when the count has moved.
    showProgress();
}

void winQuendril::pushShow_Action() {
    m_drill.ShowAnswer();
    showProgress();
}

// Each of the three boxes runs the same two steps: the drill checks the boxes' new state, and the
// status line says a Reload is needed.
void winQuendril::chkPrepositions_Action() {
    m_drill.CheckConfiguration();
    promptForReload();
}

void winQuendril::chkVerbs_Action() {
    m_drill.CheckConfiguration();
    promptForReload();
}

void winQuendril::chkNouns_Action() {
    m_drill.CheckConfiguration();
    promptForReload();
}

// Next and Show are off until the files are read again with the new choice: say so.
void winQuendril::promptForReload() {
    // A prompt with no question number does not expire at the next draw; loaded clears it, and
    // until then showProgress treats it as a choice waiting for Reload.
    m_prompt = {tr("Press Reload to use the new choice."), std::nullopt};
    showProgress();
}

void winQuendril::pushReload_Action() {
    loaded(m_drill.ReloadVocabFiles());
}

void winQuendril::pushRandom_Action() {
    // The forms index was built from the old lists and is built again from the new ones when it is
    // next needed.
    m_formIndex.reset(); // the lists are new
    m_drill.PickRandomWords(5);
    pushRandom->setEnabled(false);
}

bool winQuendril::_menuShowVocabulary_Action() {
    bringToFront(vocabularyViewer());
    return false;
}

winShowVocab& winQuendril::vocabularyViewer() {
    // getOrMake makes the viewer on the first call only; later calls return the same window.
    return m_viewer.getOrMake(*this, [this] { return new winShowVocab(m_drill, m_menus); });
}

void winQuendril::makeOwnVocabulary() {
    // The folder's text is taken before the empty check; it is shown in the message and handed to
    // the file manager.
    const QString folder = QString::fromStdString(m_learnerFolder.string());
    // An empty learner folder means the home folder is not known, and nothing is copied.
    if (m_learnerFolder.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("There is no folder for your own vocabulary: the home folder "
                                "is not known."));
        return;
    }
    const quendril::OwnVocabulary own =
        quendril::makeOwnVocabulary(m_sampleFolder, m_learnerFolder);
    // On a failure the drill keeps its folder, and nothing is reloaded.
    if (!own.error.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Your own vocabulary could not be made.\n\n%1.")
                                 .arg(QString::fromStdString(own.error)));
        return;
    }
    // The drill moves to the learner's folder whether the files were copied or kept as they were.
    m_drill.setFolder(m_learnerFolder);
    loaded(m_drill.ReloadVocabFiles());

    // Joins file names with " and ": for files a and b it gives "a and b", for three files "a and
    // b and c".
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
    // The lines run: what was copied, what was kept, how to edit, and the folder last, the line
    // that the width below and the later insert both rely on.
    said << tr("Edit the files with Tools > Edit Vocabulary... or in any text editor, save them "
               "and press Reload. Builds and installs of Quendril never touch them.");
    // The message says where the folder is, in text that can be selected and copied, and that no
    // file manager opened it when none did.
    said << tr("Folder: %1").arg(folder);
    // The message is not run with exec: the file manager is asked to open the folder while it is
    // shown.
    auto* message =
        new QMessageBox(QMessageBox::Information, windowTitle(),
                        tr("Quendril now drills your own vocabulary."), QMessageBox::Ok, this);
    message->setObjectName(QStringLiteral("ownVocabularyMessage"));
    message->setInformativeText(said.join(QStringLiteral("\n\n")));
    // The folder's name is in the informative text, which Qt's message box makes selectable only
    // by its style's choice.
    for (auto* label : message->findChildren<QLabel*>()) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Wide enough for the folder's line, which a path broken in two would make hard to read.
        if (label->text() == message->informativeText())
            label->setMinimumWidth(
                std::min(label->fontMetrics().horizontalAdvance(said.back()) + 8,
                         screen() ? screen()->availableGeometry().width() * 3 / 4 : 1000));
    }
    // The box deletes itself once closed; nothing else frees it.
    message->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the box modal to this window and returns at once.
    message->open();
    // The lambda holds its own copy of the lines, mutable so that it can change them.
    m_desktop->openUrl(QUrl::fromLocalFile(folder), message, [message, said](bool opened) mutable {
        if (opened)
            return;
        // Inserting at size() - 1 puts the note just above the closing "Folder:" line, which stays
        // last.
        said.insert(said.size() - 1,
                    tr("No file manager could open the folder; open it yourself:"));
        message->setInformativeText(said.join(QStringLiteral("\n\n")));
    });
}

void winQuendril::openVocabularyFolder() {
    // The chooser starts at the drill's folder; no value means it was cancelled and nothing
    // changes.
    const auto chosen =
        m_desktop->chooseFolder(this, QString::fromStdString(m_drill.folder().string()));
    if (!chosen)
        return;
    m_drill.setFolder(chosen->toStdString());
    loaded(m_drill.ReloadVocabFiles());
}

void winQuendril::checkVocabulary() {
    ProblemsWindow& problems =
        m_problems.getOrMake(*this, [this] { return new ProblemsWindow(m_menus); });
    // The report is given again each time, and loaded updates it when the window already exists.
    problems.showReport(m_drill.vocabularyReport(), std::filesystem::absolute(m_drill.folder()));
    bringToFront(problems);
}

void winQuendril::editVocabulary() {
    std::error_code error;
    // equivalent with an error code gives false when either path cannot be checked, so such a
    // folder counts as not the sample.
    const bool sample = !m_sampleFolder.empty() &&
                        std::filesystem::equivalent(m_drill.folder(), m_sampleFolder, error);
    VocabularyEditor* open = m_editor.get();
    // An editor on another folder follows the drill's, unless it holds unsaved edits.
    if (open && !open->modified() &&
        std::filesystem::absolute(open->folder()) != std::filesystem::absolute(m_drill.folder()))
        open->openFolder(m_drill.folder(), sample);
    // The lambda runs only when no editor exists yet; sample is captured by value for it.
    VocabularyEditor& editor = m_editor.getOrMake(*this, [this, sample] {
        auto* made = new VocabularyEditor(m_menus);
        made->openFolder(m_drill.folder(), sample);
        // The sample is never edited: the learner's copy is made, drilled and edited instead.
        connect(made, &VocabularyEditor::makeOwnVocabularyRequested, this, [this] {
            makeOwnVocabulary();
            // The editor switches only when makeOwnVocabulary has moved the drill to the learner's
            // folder; after a failure the drill's folder is unchanged and the editor stays where
            // it was.
            if (VocabularyEditor* own = m_editor.get();
                own && m_drill.folder() == m_learnerFolder) {
                own->openFolder(m_learnerFolder, false);
                bringToFront(*own);
            }
        });
        return made;
    });
    bringToFront(editor);
}

void winQuendril::showSessionStatistics() {
    StatisticsWindow& statistics = m_statistics.getOrMake(*this, [this] {
        auto* window = new StatisticsWindow(m_menus, m_answers);
        // The statistics are given once here; after that, showProgress gives them again whenever
        // they change.
        window->showStatistics(m_drill.statistics());
        connect(window, &StatisticsWindow::practiseRequested, this,
                &winQuendril::practiseConfusion);
        return window;
    });
    bringToFront(statistics);
}

void winQuendril::chooseCasesAndPersons() {
    ChoiceDialog dialog(m_drill.choice(), this);
    // Cancelling the dialog leaves the choice as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    setChoice(dialog.choice());
    // The question on screen stays; the next one is drawn from the choice.
    m_prompt = {tr("The next question asks what you chose."), m_drill.questionsDrawn()};
    showProgress();
}

void winQuendril::setChoice(const quendril::Choice& choice) {
    // The drill and the remembered setting change together, so the next start, through
    // rememberedChoice, keeps the choice.
    m_drill.setChoice(choice);
    rememberChoice(choice);
}

void winQuendril::practiseConfusion(quendril::ConfusionOf kind,
                                    const quendril::Confusion& confusion) {
    setChoice(quendril::choiceFor(confusion, kind, m_drill.choice()));
    const bool cases = kind == quendril::ConfusionOf::Cases;
    // number indexes kCases when cases are confused, otherwise kPersons, giving the case's name or
    // the person's pronoun in quotes.
    const auto name = [cases](int number) {
        return cases ? tr("the %1").arg(QString::fromUtf8(
                           quendril::kCases[static_cast<std::size_t>(number)].name))
                     : tr("the form for \u201C%1\u201D")
                           .arg(QString::fromUtf8(
                               quendril::kPersons[static_cast<std::size_t>(number)].pronoun));
    };
    const QString what = name(confusion.asked) + tr(" and ") + name(confusion.written);
    QString text;
    if (m_answers.enabled()) {
        // Triggering the checkable item toggles it on and emits triggered(true), so
        // setPractiseWeakSpots runs as if chosen from the menu; the prompt that it sets is
        // replaced below.
        if (!m_drill.practisesWeakSpots())
            m_menus.item(QStringLiteral("menuPractiseWeakSpots"))->trigger();
        text = tr("Practising %1 with Practise Weak Spots on, from the next question. "
                  "Choose Cases and Persons... > Choose Everything undoes it.")
                   .arg(what);
    } else {
        text = tr("Practising %1 from the next question; Practise Weak Spots needs the record "
                  "of answers. Choose Cases and Persons... > Choose Everything undoes it.")
                   .arg(what);
    }
    m_prompt = {text, m_drill.questionsDrawn()};
    showProgress();
}

void winQuendril::setKeepHistory(bool keep) {
    m_answers.setWanted(keep);
}

void winQuendril::forgetHistory() {
    QMessageBox ask(QMessageBox::Question, windowTitle(), tr("Forget every answer you have given?"),
                    QMessageBox::Cancel, this);
    ask.setObjectName(QStringLiteral("forgetHistoryQuestion"));
    // The count picks one of three wordings below: no damaged copy, one, or several with their
    // number.
    const std::size_t copies = m_answers.damagedCopies();
    const QString record = QString::fromStdString(m_answers.file().string());
    const QString what =
        copies == 0   ? tr("Quendril removes its whole record of your answers from %1.").arg(record)
        : copies == 1 ? tr("Quendril removes its whole record of your answers from %1, and the "
                           "damaged copy kept beside it.")
                            .arg(record)
                      : tr("Quendril removes its whole record of your answers from %1, and the %2 "
                           "damaged copies kept beside it.")
                            .arg(record)
                            .arg(copies);
    ask.setInformativeText(what + u' ' +
                           tr("The progress and confusions in Session Statistics start again. "
                              "This cannot be undone."));
    // Cancel is the default, so Return does not forget.
    QPushButton* forget = ask.addButton(tr("Forget My History"), QMessageBox::DestructiveRole);
    ask.setDefaultButton(QMessageBox::Cancel);
    ask.exec();
    // Cancel, Escape or closing the box all leave the record untouched.
    if (ask.clickedButton() != forget)
        return;
    const auto error = m_answers.forget();
    // What the draw by weak spots knew is read again: from nothing, or from what is left.
    if (m_drill.practisesWeakSpots())
        m_drill.setLearnerRecord(&m_learner);
    if (error)
        QMessageBox::warning(this, windowTitle(),
                             tr("Some of the record could not be forgotten.\n\n%1").arg(*error));
    else
        m_status->showMessage(tr("Your history is forgotten."));
}

void winQuendril::setPractiseWeakSpots(bool on) {
    // The wish is remembered even while no answer is kept; showWeakSpots turns the draw on only
    // when the record is available.
    m_weakSpotsWanted = on;
    rememberWeakSpots(on);
    showWeakSpots();
    // The question on screen stays; the next one is drawn the new way.
    m_prompt = {on ? tr("The next question comes back to your weak spots.")
                   : tr("The next question is drawn from all the words alike."),
                m_drill.questionsDrawn()};
    showProgress();
}

void winQuendril::showWeakSpots() {
    const bool available = m_answers.enabled();
    const bool on = available && m_weakSpotsWanted;
    // The learner record is set only when the state really changes, so the draw is not rebuilt for
    // nothing.
    if (m_drill.practisesWeakSpots() != on)
        m_drill.setLearnerRecord(on ? &m_learner : nullptr);
    QAction* item = m_menus.item(QStringLiteral("menuPractiseWeakSpots"));
    item->setChecked(on);
    // Without the record the item stays as wanted but is greyed out, and its tip says why, in one
    // of three wordings.
    item->setEnabled(available);
    if (available)
        item->setStatusTip(tr("Come back to what you miss most."));
    else if (m_answers.offForThisRun())
        item->setStatusTip(tr("Needs the record of answers: off for this run (--no-history)."));
    else
        item->setStatusTip(tr("Needs the record of answers: Tools > Keep History."));
    m_status->showWeakSpots(on);
}

// The Keep History item and the status bar's label, as the application's keeping stands.
void winQuendril::showKeeping() {
    // While no answer is kept, the drill makes no record of any.
    m_drill.setAnswerSink(m_answers.enabled() ? this : nullptr);
    QAction* keep = m_menus.item(QStringLiteral("menuKeepHistory"));
    keep->setChecked(m_answers.enabled());
    // Only --no-history turns the item off for the whole run.
    keep->setEnabled(!m_answers.offForThisRun());
    keep->setStatusTip(m_answers.offForThisRun()
                           ? tr("Turned off for this run by --no-history.")
                           : tr("Keep a record of every answer, to see progress over days."));
    m_status->showKeeping(m_answers.notKeepingReason(),
                          m_answers.enabled() ? m_answers.waitingAnswers() : 0);
    m_status->showRecordNotice(m_answers.movedAsideNotice());
    // Last, because the weak-spot draw depends on whether answers are kept.
    showWeakSpots();
}

void winQuendril::record(quendril::AnswerRecord&& answer) {
    // The folder is the absolute, normalised path that loaded stored.
    answer.folder = m_recordedFolder;
    // The time is measured from the draw that showProgress saw; a clock that was never started
    // gives 0.
    answer.milliseconds = m_questionClock.isValid() ? m_questionClock.elapsed() : 0;
    m_answers.record(std::move(answer));
}

void winQuendril::loaded(const std::optional<quendril::LoadError>& error) {
    // Every load, first or later, comes through here.
    m_formIndex.reset(); // the lists are new
    // Left-out marks are remembered per folder, as chooseAccentMarks stores them.
    m_drill.setLeftOutMarks(rememberedLeftOutMarks(m_drill.folder()));
    report(error);
    // A reload leaves the question empty until Next draws one: say so until it does.
    m_prompt = {};
    if (!error && editQuestion->text().isEmpty())
        m_prompt = {tr("Press Return for a new question."), m_drill.questionsDrawn()};
    m_letters->setLetters(m_drill.letters());
    showProgress();
    m_status->showFolder(m_drill.folder());
    // Normalising makes one folder reached two ways record alike: "vocab/../vocab" from /home/x
    // gives /home/x/vocab.
    m_recordedFolder = std::filesystem::absolute(m_drill.folder()).lexically_normal().string();
    editAnswer->setFocus();
    if (ProblemsWindow* problems = m_problems.get())
        problems->showReport(m_drill.vocabularyReport(),
                             std::filesystem::absolute(m_drill.folder()));
}

void winQuendril::typeLetter(const QString& letter) {
    editAnswer->insert(letter); // at the cursor, over a selection
    // A click on the letter row can take the focus; it goes back to the answer.
    editAnswer->setFocus();
}

// The hint on a wrong answer or, without one, what the last load found wrong; and the score.
void winQuendril::showProgress() {
    // m_timedQuestion holds the count last seen, so the clock restarts once per new question, not
    // on every refresh.
    if (m_drill.questionsDrawn() != m_timedQuestion) {
        m_timedQuestion = m_drill.questionsDrawn();
        m_questionClock.start();
    }
    // A prompt tied to a count expires once another question is drawn: set at 7, it is cleared
    // when the count reaches 8.
    if (m_prompt.untilQuestion && *m_prompt.untilQuestion != m_drill.questionsDrawn())
        m_prompt = {};
    // A choice waiting for Reload first (Next is off until then), then the hint on a wrong try;
    // without a hint, what to do next and what the last load found wrong.
    const bool waitsForReload = !m_prompt.text.isEmpty() && !m_prompt.untilQuestion;
    QString message = waitsForReload ? QString() : QString::fromStdString(m_drill.hint());
    // When no question fits the choice, that notice replaces the hint.
    if (!waitsForReload && m_drill.nothingChosen())
        message = tr("No question fits the choice: Tools > Choose Cases and Persons...");
    if (message.isEmpty()) {
        QStringList parts;
        if (!m_prompt.text.isEmpty())
            parts << m_prompt.text;
        const std::string summary = m_drill.vocabularyReport().summary();
        if (!summary.empty())
            parts << QString::fromStdString(summary) + tr(". Tools > Check Vocabulary...");
        // The prompt comes first, then the load summary, joined by a space; both empty leaves the
        // status message empty.
        message = parts.join(u' ');
    }
    m_status->showMessage(message);
    const quendril::Drill::Score score = m_drill.score();
    m_status->showScore(score.correct, score.wrongTries, score.shown);
    if (StatisticsWindow* statistics = m_statistics.get())
        statistics->showStatistics(m_drill.statistics());
    // The forms window, if open, follows the question and the last wrong try.
    showForms();
}

void winQuendril::setShowForms(bool on) {
    rememberShowForms(on);
    // The setting and the menu item change first, both for on and off.
    m_menus.item(QStringLiteral("menuShowForms"))->setChecked(on);
    if (!on) {
        if (FormsWindow* forms = m_forms.get())
            forms->close();
        return;
    }
    FormsWindow& forms = m_forms.getOrMake(*this, [this] {
        auto* window = new FormsWindow(m_menus);
        // Closed by the learner, it stays closed; closed by Quit, it opens again next time.
        connect(window, &FormsWindow::closed, this, [this] {
            // Closed while every window is being closed, the remembered setting stays on, so the
            // forms window opens again at the next start.
            if (!closingEveryWindow()) {
                rememberShowForms(false);
                m_menus.item(QStringLiteral("menuShowForms"))->setChecked(false);
            }
        });
        return window;
    });
    forms.show(); // without the keyboard, which stays in the answer field
    showForms();
}

void winQuendril::showForms() {
    FormsWindow* forms = m_forms.get();
    if (!forms)
        return;
    const std::string& wrong = m_drill.lastWrongTry();
    // The index is built only once a wrong try exists and kept until loaded or Subset resets it;
    // until then a null index is passed.
    if (!wrong.empty() && !m_formIndex)
        m_formIndex = std::make_unique<quendril::FormIndex>(m_drill.listVerbs, m_drill.listNouns,
                                                            m_drill.tab);
    forms->showForms(quendril::shownForms(m_drill.exercise(), wrong, m_drill.questionDecided(),
                                          m_formIndex.get()));
}

void winQuendril::chooseAccentMarks() {
    // The dialog lists only the marks that the lists on hand use, ticked as the drill leaves them
    // out.
    AccentMarksDialog dialog(quendril::marksUsed(m_drill.listVerbs, m_drill.listNouns, m_drill.tab),
                             m_drill.leftOutMarks(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The marks ticked, and those ticked before that the lists on hand (a Subset) do not use.
    std::vector<char32_t> marks = dialog.leftOut();
    // A mark left out before and not listed is kept: with a and b left out, a listed and unticked,
    // b unlisted, the result is b alone, with no mark twice.
    for (const char32_t mark : m_drill.leftOutMarks()) {
        if (!dialog.lists(mark))
            marks.push_back(mark);
    }
    m_drill.setLeftOutMarks(marks);
    // Stored under the folder, where loaded finds it again.
    rememberLeftOutMarks(m_drill.folder(), marks);
    m_prompt = {marks.empty()
                    ? tr("Every accent mark counts again.")
                    : tr("Answers may leave out the accent marks you ticked, in this folder."),
                m_drill.questionsDrawn()};
    showProgress();
}

void winQuendril::report(const std::optional<quendril::LoadError>& error) {
    if (m_loadMessage)
        m_loadMessage->close(); // an older message no longer holds
    // An error still waiting to be shown is dropped too; only the newest load counts.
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
    // A load error that waits is shown after half a second, unless activation shows it first.
    if (m_unshownError)
        QTimer::singleShot(500, this, &winQuendril::showUnshownError);
}

void winQuendril::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Queued, so the message opens only after the activation has been handled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_unshownError)
        QMetaObject::invokeMethod(this, &winQuendril::showUnshownError, Qt::QueuedConnection);
}

void winQuendril::showUnshownError() {
    // std::exchange empties the waiting error, so whichever of the timer and the activation comes
    // second finds nothing and shows no second message.
    if (const auto error = std::exchange(m_unshownError, std::nullopt))
        showLoadError(*error);
}

void winQuendril::showLoadError(const quendril::LoadError& error) {
    // Only one load message is open at a time.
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
    // The box deletes itself once closed; m_loadMessage is how report and this method reach it to
    // close it.
    message->setAttribute(Qt::WA_DeleteOnClose);
    m_loadMessage = message;
    message->open();
}

QLineEdit* winQuendril::field(Field which) const {
    // Maps each field value to its line edit, for code that names the fields by value.
    switch (which) {
    case Field::editQuestion:
        return editQuestion;
    case Field::editAnswer:
        return editAnswer;
    case Field::editResult:
        return editResult;
    }
    // A value outside the three cases is never expected here.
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

// Turns one of three buttons on or off, named by value; a value outside them does nothing.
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
