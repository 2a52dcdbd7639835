// The Show Forms window.
#include "formswindow.h"

#include "secondarywindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The columns of each forms table, in the order of the three header labels that showForms sets:
// the label of the form, the form itself, then its marks.
enum Column { LabelColumn, FormColumn, MarkColumn };

} // namespace

// Stacks the waiting text, the container for the tables and the notes in one column, then shows
// empty forms, so that the window opens with only the waiting text visible.
FormsWindow::FormsWindow(const menuQuendril& menus, QWidget* parent)
    : QWidget(parent) {
    setUpSecondaryWindow(*this, menus);
    setObjectName(QStringLiteral("formsWindow"));
    setWindowTitle(tr("Forms"));
    // It comes and changes as the drill goes; the keyboard stays in the answer field.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(340, 560); // narrow enough to stand beside the main window on a small screen

    m_waiting =
        new QLabel(tr("After a wrong answer, the forms of the question's words show here."), this);
    m_waiting->setObjectName(QStringLiteral("formsWaiting"));
    m_waiting->setWordWrap(true);
    m_waiting->setAlignment(Qt::AlignCenter);
    m_tables = new QWidget(this);
    m_tables->setObjectName(QStringLiteral("formsTables"));
    m_tablesLayout = new QVBoxLayout(m_tables);
    m_tablesLayout->setContentsMargins(0, 0, 0, 0);
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("formsNotes"));
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QVBoxLayout(this);
    // The waiting text alone gets a stretch factor, so that while it shows by itself it takes the
    // spare height and its centred text sits in the middle; the stretch added last sits below the
    // tables and notes.
    layout->addWidget(m_waiting, 1);
    layout->addWidget(m_tables);
    layout->addWidget(m_notes);
    layout->addStretch(0);
    showForms({});
}

// The base handler runs first, and closed is emitted only if the event is still accepted
// afterwards, so a refused close emits nothing.
void FormsWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// The waiting text and the tables take turns by forms.empty(), while the notes show whenever there
// are any, independent of that test.
void FormsWindow::showForms(const quendril::ShownForms& forms) {
    m_waiting->setVisible(forms.empty());
    m_tables->setVisible(!forms.empty());
    m_notes->setVisible(!forms.notes.empty());
    QStringList notes;
    for (const std::string& note : forms.notes)
        notes << QString::fromStdString(note);
    // One note per line, in the order given.
    m_notes->setText(notes.join(u'\n'));

    // The tables are made again: two small ones, after each try at most.
    while (QLayoutItem* item = m_tablesLayout->takeAt(0)) {
        // takeAt hands over only the layout item, so the widget it holds, a child of m_tables, is
        // deleted too; items without a widget, such as spacers, give null here, and deleting null
        // does nothing.
        delete item->widget();
        delete item;
    }
    // Numbers the tables from 1 for their object names: formsTitle1 and formsTable1, then
    // formsTitle2 and formsTable2.
    int number = 0;
    for (const quendril::FormTable& shown : forms.tables) {
        ++number;
        QString title = QString::fromStdString(shown.title);
        // The governed word follows the title in parentheses: a title "T" with governs "G" gives
        // "T (G)".
        if (!shown.governs.empty())
            title += tr(" (%1)").arg(QString::fromStdString(shown.governs));
        auto* heading = new QLabel(title, m_tables);
        heading->setObjectName(QStringLiteral("formsTitle%1").arg(number));
        heading->setWordWrap(true);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);

        // One row for each cell and three columns, matching Column.
        auto* table = new QTableWidget(static_cast<int>(shown.cells.size()), 3, m_tables);
        table->setObjectName(QStringLiteral("formsTable%1").arg(number));
        table->setAccessibleName(tr("Forms of %1").arg(QString::fromStdString(shown.title)));
        table->setHorizontalHeaderLabels({tr("Form of"), tr("Form"), tr("Mark")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setTabKeyNavigation(false); // one Tab stop; the arrows move within it
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        // With no vertical scroll bar, a size taken from the contents and a fixed height policy,
        // each table is exactly as tall as its rows, so every form shows without scrolling inside
        // the table.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        for (int row = 0; row < table->rowCount(); ++row) {
            const quendril::FormCell& cell = shown.cells[static_cast<std::size_t>(row)];
            const QString label = QString::fromStdString(cell.label);
            const QString form = QString::fromStdString(cell.form);
            QStringList marks;
            if (cell.asked)
                marks << tr("asked");
            if (cell.written)
                marks << tr("you wrote");
            const QString mark = marks.join(QStringLiteral(", "));
            // Screen readers read the whole row for any of its cells: label "L", an empty form and
            // asked gives "L: blank: asked", while the Form cell itself stays empty on screen.
            QStringList said{label, form.isEmpty() ? tr("blank") : form};
            if (!mark.isEmpty())
                said << mark;
            for (int column : {LabelColumn, FormColumn, MarkColumn}) {
                auto* item = new QTableWidgetItem(column == LabelColumn  ? label
                                                  : column == FormColumn ? form
                                                                         : mark);
                item->setData(Qt::AccessibleTextRole, said.join(QStringLiteral(": ")));
                // The font is changed only for marked cells: asked forms are bold, written forms
                // italic, and a form that is both gets both.
                if (cell.asked || cell.written) {
                    QFont font = table->font();
                    font.setBold(cell.asked);
                    font.setItalic(cell.written);
                    item->setFont(font);
                }
                // Written forms also get the palette's alternate base as their background.
                if (cell.written)
                    item->setBackground(palette().alternateBase());
                table->setItem(row, column, item);
            }
        }
        // Each heading is added just before its table, so titles and tables alternate down the
        // window.
        m_tablesLayout->addWidget(heading);
        m_tablesLayout->addWidget(table);
    }
}
