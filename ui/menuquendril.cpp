// The menu bar and what its Edit items do.
#include "menuquendril.h"

#include "platform/shortcut.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

#include <optional>
#include <utility>

namespace {

enum class Kind { Menu, Item, Check, Quit, Separator };

struct MenuItem {
    const char* name;
    Kind kind;
    const char* parent; // nullptr: a menu of the bar itself
    const char* text;
    std::optional<const char*> shortcut; // none: left at Qt's default
};

// In the order the items are created and appended.
constexpr MenuItem kMenuItems[] = {
    {"FileMenu", Kind::Menu, nullptr, "&File", ""},
    {"FileQuit", Kind::Quit, "FileMenu", "Quit", "Cmd+Cmd+Q"},
    {"menuTools", Kind::Menu, nullptr, "Tools", ""},
    {"menuShowVocabulary", Kind::Item, "menuTools", "Show Vocabulary...", "Option+V"},
    // The program's own items: an access key each, and shortcuts that no window takes for itself.
    {"menuEditVocabulary", Kind::Item, "menuTools", "E&dit Vocabulary...", "Cmd+Shift+E"},
    {"menuMakeOwnVocabulary", Kind::Item, "menuTools", "&Make My Own Vocabulary", std::nullopt},
    {"menuOpenVocabularyFolder", Kind::Item, "menuTools", "&Open Vocabulary Folder...",
     std::nullopt},
    {"menuCheckVocabulary", Kind::Item, "menuTools", "&Check Vocabulary...", std::nullopt},
    {"menuSessionStatistics", Kind::Item, "menuTools", "Session &Statistics...", "Cmd+Shift+T"},
    {"menuChooseCasesAndPersons", Kind::Item, "menuTools", "Choose Cases and &Persons...",
     std::nullopt},
    {"menuPractiseWeakSpots", Kind::Check, "menuTools", "Practise &Weak Spots", "Cmd+Shift+W"},
    {"menuKeepHistory", Kind::Check, "menuTools", "&Keep History", std::nullopt},
    {"menuForgetHistory", Kind::Item, "menuTools", "&Forget My History...", std::nullopt},
    {"menuShowForms", Kind::Check, "menuTools", "Show Fo&rms", "Cmd+Shift+F"},
    {"menuAccentMarks", Kind::Item, "menuTools", "&Accent Marks...", std::nullopt},
    {"EditMenu", Kind::Menu, nullptr, "&Edit", ""},
    {"EditUndo", Kind::Item, "EditMenu", "&Undo", "Cmd+Z"},
    {"UntitledMenu1", Kind::Separator, "EditMenu", "-", std::nullopt},
    {"EditCut", Kind::Item, "EditMenu", "Cu&t", "Cmd+X"},
    {"EditCopy", Kind::Item, "EditMenu", "&Copy", "Cmd+C"},
    {"EditPaste", Kind::Item, "EditMenu", "&Paste", "Cmd+V"},
    {"EditClear", Kind::Item, "EditMenu", "&Delete", ""},
    {"UntitledMenu0", Kind::Separator, "EditMenu", "-", std::nullopt},
    {"EditSelectAll", Kind::Item, "EditMenu", "Select &All", "Cmd+A"},
    {"menuHelp", Kind::Menu, nullptr, "Help", ""},
    {"menuAbout", Kind::Item, "menuHelp", "About...", ""},
};

// The Edit items act on the text field that has the keyboard focus, as its own shortcuts do, or
// else on the content of the window in front when it has an Edit of its own.
void editFocusedField(const QString& item) {
    QWidget* focus = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (!field) {
        QWidget* window = focus ? focus->window() : QApplication::activeWindow();
        if (auto* editable = dynamic_cast<EditableWindow*>(window))
            editable->editItem(item);
        return;
    }
    const bool writable = !field->isReadOnly();
    if (item == u"EditUndo" && writable)
        field->undo();
    else if (item == u"EditCut" && writable)
        field->cut();
    else if (item == u"EditCopy")
        field->copy();
    else if (item == u"EditPaste" && writable)
        field->paste();
    else if (item == u"EditClear" && writable && field->hasSelectedText())
        field->del();
    else if (item == u"EditSelectAll")
        field->selectAll();
}

} // namespace

menuQuendril::menuQuendril(QWidget* parent)
    : QMenuBar(parent) {
    for (const MenuItem& entry : kMenuItems) {
        const QString name = QString::fromLatin1(entry.name);
        const QString text = QString::fromUtf8(entry.text);
        QAction* action = nullptr;
        if (entry.kind == Kind::Menu) {
            auto* menu = new QMenu(text, this);
            menu->setObjectName(name);
            action = menu->menuAction();
            addMenu(menu);
        } else {
            auto* menu = findChild<QMenu*>(QString::fromLatin1(entry.parent));
            Q_ASSERT(menu);
            action = entry.kind == Kind::Separator ? menu->addSeparator() : menu->addAction(text);
        }
        action->setObjectName(name);
        action->setCheckable(entry.kind == Kind::Check);
        action->setProperty("AutoEnable", true);
        action->setEnabled(true);
        if (entry.shortcut) {
            const QString written = QString::fromUtf8(*entry.shortcut);
            action->setProperty(kShortcutProperty, written);
            action->setShortcut(QKeySequence(
                QString::fromStdString(quendril::portableShortcut(written.toStdString())),
                QKeySequence::PortableText));
        }
        if (entry.kind == Kind::Quit) {
            action->setMenuRole(QAction::QuitRole); // what it does, the application connects
        } else if (name.startsWith(u"Edit") && entry.kind == Kind::Item) {
            connect(action, &QAction::triggered, this, [name] { editFocusedField(name); });
        }
    }
    addMenuKeys();
}

void menuQuendril::addMenuKeys() {
    // Tools and Help have no access key in their captions: these keys open them all the same,
    // from the window that shows the bar, whatever has the keyboard there.
    const std::pair<const char*, QKeyCombination> keys[] = {
        {"menuTools", Qt::ALT | Qt::Key_T},
        {"menuHelp", Qt::ALT | Qt::Key_H},
    };
    for (const auto& [name, key] : keys) {
        auto* menu = findChild<QMenu*>(QString::fromLatin1(name));
        auto* opener = new QShortcut(QKeySequence(key), this);
        opener->setObjectName(QStringLiteral("open_") + menu->objectName());
        connect(opener, &QShortcut::activated, this, [this, menu] {
            window()->activateWindow();
            setActiveAction(menu->menuAction());
        });
    }
}

QAction* menuQuendril::item(const QString& name) const {
    return findChild<QAction*>(name);
}

void menuQuendril::shareShortcutsWith(QWidget* window) const {
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty())
            window->addAction(action);
    }
}
