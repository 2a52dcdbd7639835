// The program's one menu bar: File, Tools, Edit and Help, built item by item from a table.
#pragma once

#include <QMenuBar>

class QAction;

class menuQuendril final : public QMenuBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(menuQuendril)

public:
    // Each item keeps its shortcut as the menu table writes it ("Cmd+Cmd+Q") in this property;
    // the key sequence that Qt listens to is derived from it.
    static constexpr const char* kShortcutProperty = "KeyboardShortcut";

    // The single menu bar, created on the first call and on the first call after the window that
    // held it was destroyed.
    [[nodiscard]] static menuQuendril* instance();
    // The menu bar if it exists, without creating it.
    [[nodiscard]] static menuQuendril* existing();

    // The item of that name; for a menu, the action that opens it.
    [[nodiscard]] QAction* item(const QString& name) const;

    // Makes the items' shortcuts work while `window`, another window of the program, is in front:
    // the menu bar lives in the main window, and Qt listens to a menu's shortcuts only there.
    void shareShortcutsWith(QWidget* window) const;

private:
    explicit menuQuendril(QWidget* parent = nullptr);
};
