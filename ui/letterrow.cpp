// The row of letters.
#include "letterrow.h"

#include "platform/unicode.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace {

// A scroller that takes the width the window gives it and asks for none, so that many letters
// make it scroll instead of widening the window.
class LetterScroller final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return {0, QScrollArea::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QScrollArea::minimumSizeHint().height()}; }
};

constexpr int kKeyedLetters = 9; // Alt+1 to Alt+9

QKeySequence keyOf(int index) {
    return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + index));
}

} // namespace

LetterRow::LetterRow(QWidget* window)
    : QToolBar(tr("Letters"), window) {
    setObjectName(QStringLiteral("lettersToolBar"));
    setMovable(false);
    setFloatable(false);
    toggleViewAction()->setEnabled(false);
    m_scroller = new LetterScroller(this);
    m_scroller->setObjectName(QStringLiteral("lettersScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    auto* row = new QWidget(m_scroller);
    m_buttons = new QHBoxLayout(row);
    m_buttons->setContentsMargins(2, 0, 2, 0);
    m_buttons->setSpacing(2);
    m_buttons->addStretch(1);
    m_scroller->setWidget(row);
    addWidget(m_scroller);
    hide();

    for (int index = 0; index < kKeyedLetters; ++index) {
        auto* shortcut = new QShortcut(keyOf(index), window);
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            const auto* button = findChild<QToolButton*>(QStringLiteral("letter%1").arg(index));
            if (button && isVisible())
                emit letterChosen(button->text());
        });
    }
}

void LetterRow::setLetters(const std::vector<std::string>& letters) {
    while (QLayoutItem* item = m_buttons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int index = 0;
    int buttonHeight = 0;
    for (const std::string& text : letters) {
        const QString letter = QString::fromStdString(text);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("letter%1").arg(index));
        button->setText(letter);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // the answer field keeps the keyboard
        button->setAccessibleName(tr("Insert %1").arg(letter));
        QString tip = QString::fromStdString(quendril::characterNames(text));
        if (index < kKeyedLetters)
            tip += QStringLiteral(" (%1)").arg(keyOf(index).toString(QKeySequence::NativeText));
        button->setToolTip(tip);
        connect(button, &QToolButton::clicked, this, [this, letter] { emit letterChosen(letter); });
        m_buttons->addWidget(button);
        // Shown now, not when the window next shows its new children: a layout leaves a hidden
        // button out of its size, which would make the row too low for the buttons.
        button->show();
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
        ++index;
    }
    m_buttons->addStretch(1);
    // The buttons' height and room for a scroll bar under them, so that the row keeps its height
    // when it scrolls, whatever came before.
    const QMargins margins = m_buttons->contentsMargins();
    m_scroller->setFixedHeight(buttonHeight + margins.top() + margins.bottom() +
                               m_scroller->horizontalScrollBar()->sizeHint().height());
    setVisible(!letters.empty());
}
