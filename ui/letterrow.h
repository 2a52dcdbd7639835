// The row of letters above the main window's controls: a button for each letter that the answers
// need and a keyboard may lack, Alt+1 to Alt+9 for the first nine. It scrolls sideways when there
// are many, never widens the window, and hides itself when there are none.
#pragma once

#include <QString>
#include <QToolBar>

#include <string>
#include <vector>

class QHBoxLayout;
class QScrollArea;

class LetterRow final : public QToolBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LetterRow)

public:
    // A row in `window`, whose Alt+1 to Alt+9 type its first nine letters.
    explicit LetterRow(QWidget* window);

    // One button per letter, in this order; none hides the row.
    void setLetters(const std::vector<std::string>& letters);

signals:
    // A button was pressed, or its Alt key.
    void letterChosen(const QString& letter);

private:
    QScrollArea* m_scroller = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};
