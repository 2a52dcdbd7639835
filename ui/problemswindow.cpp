// The problem list.
#include "problemswindow.h"

#include "secondarywindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

ProblemsWindow::ProblemsWindow(const menuQuendril& menus, QWidget* parent)
    : QWidget(parent) {
    // Makes this its own window that is deleted when closed and that does not end the application.
    // It also shares the menu shortcuts.
    setUpSecondaryWindow(*this, menus);
    setObjectName(QStringLiteral("problemsWindow"));
    setWindowTitle(tr("Vocabulary Check"));
    resize(960, 360);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("problemsSummary"));
    m_summary->setWordWrap(true);
    // Lets the learner select and copy the summary, folder path included.
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("problemsList"));
    m_list->setAccessibleName(tr("Problems"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setHeaderLabels({tr("File"), tr("Line"), tr("Severity"), tr("Message"), tr("Text")});
    // Every message whole: it says what to mend. The line's text takes the room that is left, cut
    // short at its end (it is whole in the tooltip).
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setResizeContentsPrecision(-1); // every row: a long message may come late
    m_list->header()->setStretchLastSection(true);
    m_list->setTextElideMode(Qt::ElideRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
}

void ProblemsWindow::showReport(const quendril::VocabularyReport& report,
                                const std::filesystem::path& folder) {
    const std::vector<quendril::VocabularyProblem>& problems = report.listed();
    const QString where = QString::fromStdString(folder.string());
    // Each error adds one, since a bool counts as 0 or 1, and the warnings are the rest. For
    // example, 5 problems with 2 errors read "2 errors, 3 warnings".
    std::size_t errors = 0;
    for (const auto& problem : problems)
        errors += problem.severity == quendril::VocabularyProblem::Severity::Error;
    // Picks the singular only for exactly one. So 1 gives "1 error", and 0 gives "0 errors".
    const auto count = [](std::size_t n, const QString& one, const QString& many) {
        return QString::number(n) + u' ' + (n == 1 ? one : many);
    };
    if (problems.empty())
        m_summary->setText(tr("The vocabulary in %1 looks right.").arg(where));
    else
        m_summary->setText(
            tr("In %1: %2, %3. Correct the files in a text editor, then press "
               "Reload.")
                .arg(where, count(errors, tr("error"), tr("errors")),
                     count(problems.size() - errors, tr("warning"), tr("warnings"))));

    // Deletes the rows of the last report before the new ones are added in one batch.
    m_list->clear();
    QList<QTreeWidgetItem*> rows;
    for (const quendril::VocabularyProblem& problem : problems) {
        const bool error = problem.severity == quendril::VocabularyProblem::Severity::Error;
        // Columns in header order. The file shows only its name, with the whole path in the
        // tooltip. A line of 0 or less leaves its cell empty.
        auto* row = new QTreeWidgetItem(
            {QString::fromStdString(std::filesystem::path(problem.file).filename().string()),
             problem.line > 0 ? QString::number(problem.line) : QString(),
             error ? tr("error") : tr("warning"), QString::fromStdString(problem.message),
             QString::fromStdString(problem.text)
                 .replace(u'\t', QStringLiteral(" \u2192 "))}); // tabs shown as arrows
        row->setToolTip(0, QString::fromStdString(problem.file));
        row->setToolTip(3, row->text(3));
        row->setToolTip(4, row->text(4));
        row->setData(1, Qt::TextAlignmentRole, QVariant(Qt::AlignRight | Qt::AlignVCenter));
        rows << row;
    }
    m_list->addTopLevelItems(rows);
    // The counts above cover only the listed problems. This sentence is appended after them, so
    // the summary says the rest are not counted.
    if (report.unlisted() > 0)
        m_summary->setText(m_summary->text() + tr(" The first %1 are listed; quendril --check "
                                                  "lists all of them.")
                                                   .arg(problems.size()));
}
