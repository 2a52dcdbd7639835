// Show Forms: after a wrong answer, the question's words as tables in a window of its own beside
// the main one, the forms asked marked (and blank until the question is decided), the forms
// written marked too, and words of other lines named under the tables. It follows the drill and
// never takes the keyboard from the answer field.
#pragma once

#include "core/formsview.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class menuQuendril;

class FormsWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormsWindow)

public:
    // A window that shares the shortcuts of `menus`.
    explicit FormsWindow(const menuQuendril& menus, QWidget* parent = nullptr);

    // Shows `forms`; when they are empty, that they come after a wrong answer.
    void showForms(const quendril::ShownForms& forms);

signals:
    // The window was closed (by the learner, or by Quit).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_waiting = nullptr;
    QWidget* m_tables = nullptr;
    QVBoxLayout* m_tablesLayout = nullptr;
    QLabel* m_notes = nullptr;
};
