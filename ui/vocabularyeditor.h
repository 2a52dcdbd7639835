// The vocabulary editor: the two files of a vocabulary folder as tables, "Nouns" and "Verbs and
// Prepositions", each line checked as it is typed, saved only when asked, every byte kept that
// was not edited. The sample beside the program is shown but never written.
#pragma once

#include "menuquendril.h"

#include <QMainWindow>
#include <QModelIndex>

#include <filesystem>
#include <memory>

class EditorQuestions;
class QAction;
class VocabularyTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QUndoGroup;
class VocabularyPage;

class VocabularyEditor final : public QMainWindow, public EditableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyEditor)

public:
    // An editor that shares the shortcuts of `menus` and puts its Edit items in its own menu.
    explicit VocabularyEditor(const menuQuendril& menus, QWidget* parent = nullptr);
    ~VocabularyEditor() override;

    // Where the editor's questions go (the file changed on disk, edits not saved at closing, a
    // save that failed): message boxes until another is set.
    void setQuestions(std::unique_ptr<EditorQuestions> questions);

    // Reads the two files of `folder`. The program's own folder (`sample`) opens read-only.
    void openFolder(const std::filesystem::path& folder, bool sample);
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }
    // Whether an edit is not saved yet.
    [[nodiscard]] bool modified() const;
    // Saves each file that has an edit; true when none is left unsaved.
    bool save();

    void editItem(const QString& item) override;

signals:
    // The learner asked for a copy of the sample to edit.
    void makeOwnVocabularyRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    [[nodiscard]] VocabularyPage& page() const;
    void addRow(int offset);
    void deleteRows();
    void moveRows(int by);
    // Copies the selected rows as lines, or one field alone when it is all that is selected and
    // `rows` is false.
    void copy(bool rows);
    void finishEditing();
    void paste();
    void showFind();
    // Finds the text in both files, from the current cell on, and goes to it.
    void find(bool forward);
    // The first cell after `from` (before it, backward) to the end of the file that shows
    // `wanted`; from the first (last) cell when `from` is none.
    [[nodiscard]] static QModelIndex findIn(const VocabularyTableModel& model,
                                            const QString& wanted, const QModelIndex& from,
                                            bool forward);
    void updateActions();
    void showFile();

    std::unique_ptr<EditorQuestions> m_questions;
    std::filesystem::path m_folder;
    QTabWidget* m_tabs = nullptr;
    VocabularyPage* m_nouns = nullptr;
    VocabularyPage* m_verbs = nullptr;
    QUndoGroup* m_undo = nullptr;
    QWidget* m_sampleBar = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_find = nullptr;
    QLabel* m_file = nullptr;
    QAction* m_save = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redo = nullptr;
    QList<QAction*> m_rowActions;
};
