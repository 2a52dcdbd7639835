// The program's one menu bar: File, Tools, Edit and Help, built item by item from a table.
#pragma once

#include <QMenuBar>

class QAction;

// A window of the program whose own content the Edit items act on while it is in front and no text
// field has the keyboard (a text field takes them itself). `item` is the item's name ("EditCopy").
class EditableWindow {
public:
    virtual ~EditableWindow() = default;
    virtual void editItem(const QString& item) = 0;
};

class menuQuendril final : public QMenuBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(menuQuendril)

public:
    // Each item keeps its shortcut as the menu table writes it ("Cmd+Cmd+Q") in this property;
    // the key sequence that Qt listens to is derived from it.
    static constexpr const char* kShortcutProperty = "KeyboardShortcut";

    // The application's one menu bar (Quendril::MenuBar()).
    [[nodiscard]] static menuQuendril* instance();

    // Built by the application, which owns it; each main window shows it in turn.
    explicit menuQuendril(QWidget* parent = nullptr);

    // The item of that name; for a menu, the action that opens it.
    [[nodiscard]] QAction* item(const QString& name) const;

    // Makes the items' shortcuts work while `window`, another window of the program, is in front:
    // the menu bar lives in the main window, and Qt listens to a menu's shortcuts only there.
    void shareShortcutsWith(QWidget* window) const;

private:
    void addMenuKeys();
};
