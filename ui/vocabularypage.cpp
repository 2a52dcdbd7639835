// A file in the vocabulary editor.
#include "vocabularypage.h"

#include "editorquestions.h"
#include "platform/filefingerprint.h"
#include "platform/filewriter.h"
#include "platform/folder.h"
#include "problemlistmodel.h"
#include "vocabularytablemodel.h"
#include "vocabularytableview.h"

#include <QLabel>
#include <QListView>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <future>

namespace {

using quendril::VocabularyDocument;

// Why the file cannot be written, or "" when it can: the file itself, and the folder, where the
// new content is written first and renamed over the file.
QString whyNotWritable(const std::filesystem::path& file) {
    // No refusal means both the file and its folder can be written. A refusal by the folder gets
    // its own wording, so the notice says which one stopped the write.
    const std::optional<quendril::WriteRefusal> refusal = quendril::writeRefusal(file);
    if (!refusal)
        return {};
    const QString reason = QString::fromStdString(refusal->reason);
    return refusal->byFolder ? VocabularyPage::tr("its folder cannot be written: %1").arg(reason)
                             : reason;
}

} // namespace

// The notice label starts hidden; allow() shows it only when an Access carries text.
VocabularyPage::VocabularyPage(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
    , m_table(new VocabularyTableView(this))
    , m_summary(new QLabel(this))
    , m_problems(new QListView(this)) {
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    // Selectable text lets the user copy a refusal or read-failure reason out of the notice.
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_notice->hide();
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setAccessibleName(title);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_problems->setObjectName(QStringLiteral("problems"));
    m_problems->setUniformItemSizes(true);
    m_problems->setIconSize(QSize(16, 16));
    m_problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_problems->setAccessibleName(tr("Problems"));
    // The summary text begins with "&Problems", so its mnemonic moves focus to the problem list it
    // is buddy to.
    m_summary->setBuddy(m_problems);

    auto* below = new QWidget(this);
    auto* belowLayout = new QVBoxLayout(below);
    belowLayout->setContentsMargins(0, 4, 0, 0);
    belowLayout->addWidget(m_summary);
    belowLayout->addWidget(m_problems);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_table);
    split->addWidget(below);
    // Spare height goes four parts to the table for each part to the problem list. Neither pane
    // can be dragged shut.
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addWidget(split);

    // m_problemList is null until open() has run. A problem's list row is mapped to the table row
    // it is about.
    const auto goTo = [this](const QModelIndex& index) {
        if (m_problemList && index.isValid())
            m_table->goToRow(m_problemList->tableRow(index.row()));
    };
    // Return on a problem goes to its row, ready to mend; a click only shows it.
    connect(m_problems, &QListView::activated, this, [this, goTo](const QModelIndex& index) {
        goTo(index);
        m_table->setFocus();
    });
    connect(m_problems, &QListView::clicked, this, goTo);

    // Tab stays within the table: F6 goes to the list of problems, and back.
    auto* across = new QShortcut(QKeySequence(Qt::Key_F6), this);
    // Active only while focus is inside this page, so F6 acts on the page being worked in.
    across->setContext(Qt::WidgetWithChildrenShortcut);
    connect(across, &QShortcut::activated, this, [this] {
        if (m_problems->hasFocus()) {
            m_table->setFocus();
            return;
        }
        // Any open cell editor is committed before focus leaves, so the typed text lands in its
        // line.
        m_table->finishEditing();
        m_problems->setFocus();
        // With nothing current yet, the first problem is made current, so Return works at once.
        if (!m_problems->currentIndex().isValid() && m_problems->model() &&
            m_problems->model()->rowCount() > 0)
            m_problems->setCurrentIndex(m_problems->model()->index(0, 0));
    });
}

void VocabularyPage::open(const std::filesystem::path& file, VocabularyDocument::Kind kind,
                          std::variant<VocabularyDocument, quendril::LoadFailure> read,
                          bool sample) {
    m_file = file;
    m_sample = sample;
    auto [document, access] = shown(std::move(read), kind);
    auto* model = new VocabularyTableModel(std::move(document), this);
    auto* problems = new ProblemListModel(*model, model);
    m_table->setModel(model);
    m_problems->setModel(problems);
    // The old table model is deleted only after both views hold the new models, so no view is left
    // pointing at a deleted model.
    delete m_model;
    m_model = model;
    m_problemList = problems;
    // Every check that runs after an edit refreshes the summary line.
    connect(model, &VocabularyTableModel::checked, this, &VocabularyPage::showSummary);
    allow(access);
    const int columns = model->columnCount();
    // Every column but the last is set to 110 pixels. For example, with 10 columns, columns 0 to 8
    // get the width.
    for (int column = 0; column + 1 < columns; ++column)
        m_table->setColumnWidth(column, 110);
    // Shows the findings the document already has when it is opened, before any edit triggers a
    // check.
    showSummary();
}

VocabularyPage::Saved VocabularyPage::save(QWidget& window, EditorQuestions& questions,
                                           QStringList& said) {
    // Without an unsaved edit nothing is written and no question is asked.
    if (!modified())
        return Saved::Nothing;
    const VocabularyDocument& document = m_model->document();
    // Whether the file changed on disk is read while the new content is written to the
    // temporary file, which is renamed over the file only when it did not (or after asking).
    auto unchanged = std::async(std::launch::async, [file = m_file, read = document.fingerprint()] {
        return quendril::fileStillHolds(file, read);
    });
    quendril::ContentHash hash;
    std::uint64_t size = 0;
    auto out = std::make_unique<quendril::FileWriter>(m_file, quendril::FileWriter::Mode::Replace);
    writeTo(*out, hash, size);
    // get() waits for the comparison. A changed file discards what was written so far.
    if (!unchanged.get()) {
        out.reset(); // its temporary file is removed
        switch (questions.changedOnDisk(window, fileName())) {
        case EditorQuestions::ChangedOnDisk::Reload:
            reloadFile();
            return Saved::Reloaded;
        case EditorQuestions::ChangedOnDisk::Cancel:
            return Saved::Cancelled;
        case EditorQuestions::ChangedOnDisk::Overwrite:
            break;
        }
        // The first writer is gone, so the content is written again into a fresh writer before the
        // commit.
        out = std::make_unique<quendril::FileWriter>(m_file, quendril::FileWriter::Mode::Replace);
        writeTo(*out, hash, size);
    }
    // Nothing replaces the file before this commit. A failed commit is reported to the user, and
    // the page stays modified.
    const quendril::WriteResult result = out->commit();
    if (!result.written()) {
        questions.saveFailed(window, fileName(), QString::fromStdString(result.reason),
                             QString::fromStdString(result.file.string()));
        return Saved::Failed;
    }
    if (!result.warning.empty())
        said << QString::fromStdString(result.warning);
    const auto status = quendril::fileStatus(m_file);
    // The size and hash come from writeTo, and the modification time is read after the commit (0
    // if the status cannot be read). Together they become the fingerprint the next save compares
    // with. Marking the document written also cleans the undo stack, so modified() turns false.
    m_model->markWritten({size, status ? status->modified : 0, hash.value()});
    // For example, 1 such line gives the singular sentence, while 3 give "has 3 lines with
    // errors". None adds nothing.
    if (const std::size_t errors = document.linesWithErrors(); errors == 1)
        said << tr("%1 has a line with errors, saved as it is.").arg(fileName());
    else if (errors > 1)
        said << tr("%1 has %2 lines with errors, saved as they are.").arg(fileName()).arg(errors);
    for (const std::size_t row : document.editedRowsWithReplacement())
        said << tr("Line %1 of %2 holds \uFFFD, saved as that character.")
                    .arg(row + 1)
                    .arg(fileName());
    return Saved::Written;
}

bool VocabularyPage::modified() const {
    // Before open() there is no model, and the page counts as unmodified.
    return m_model && !m_model->undoStack().isClean();
}

void VocabularyPage::reloadFile() {
    const VocabularyDocument::Kind kind = m_model->document().kind();
    // The kind is taken from the current document, so a reload reads the file the same way it was
    // first read.
    auto [document, access] = shown(VocabularyDocument::read(m_file, kind), kind);
    allow(access);
    m_model->resetDocument(std::move(document));
}

VocabularyPage::Access VocabularyPage::accessTo(
    const std::variant<VocabularyDocument, quendril::LoadFailure>& read) const {
    std::error_code error;
    // A failed read of a file that exists, or whose existence cannot be checked, opens read-only
    // with the reason. A failed read of an absent file falls through and opens as a new, empty
    // file.
    if (const auto* failure = std::get_if<quendril::LoadFailure>(&read);
        failure && (std::filesystem::exists(m_file, error) || error)) {
        return {tr("%1 could not be read, so it cannot be edited: %2.")
                    .arg(fileName(), QString::fromStdString(failure->sentence())),
                true};
    }
    // The sample is read-only with no notice.
    if (m_sample)
        return {{}, true};
    if (const QString why = whyNotWritable(m_file); !why.isEmpty())
        return {tr("%1 cannot be written (%2), so it opens read-only.").arg(fileName(), why), true};
    // A default Access is editable and shows no notice.
    return {};
}

std::pair<VocabularyPage::Document, VocabularyPage::Access>
VocabularyPage::shown(std::variant<VocabularyDocument, quendril::LoadFailure> read,
                      VocabularyDocument::Kind kind) const {
    const Access access = accessTo(read);
    if (auto* document = std::get_if<VocabularyDocument>(&read))
        return {std::move(*document), access};
    // A failed read is shown as an empty document for the same path and kind.
    return {VocabularyDocument(m_file, kind), access};
}

void VocabularyPage::allow(const Access& access) {
    m_notice->setText(access.notice);
    m_notice->setVisible(!access.notice.isEmpty());
    // The model and the view are both switched, so setData also refuses edits when no cell editor
    // could open.
    m_model->setReadOnly(access.readOnly);
    m_table->setEditable(!access.readOnly);
}

void VocabularyPage::writeTo(quendril::FileWriter& out, quendril::ContentHash& hash,
                             std::uint64_t& size) const {
    // Reset first, because save may call writeTo twice with the same hash and size when the user
    // chooses to overwrite.
    hash.reset();
    size = 0;
    m_model->document().write([&](std::string_view piece) {
        hash.add(piece);
        size += piece.size();
        // The result of each write to the file writer is handed back to document.write.
        return out.write(piece);
    });
}

void VocabularyPage::showSummary() {
    const auto& findings = m_model->document().findings();
    if (findings.empty()) {
        m_summary->setText(tr("No problems in %1.").arg(fileName()));
        return;
    }
    const std::size_t errors = m_model->document().linesWithErrors();
    // For example, 3 lines with findings, 1 of them with errors, gives "Problems in nouns.txt: 3
    // lines, 1 with errors."
    const QString lines = findings.size() == 1 ? tr("1 line") : tr("%1 lines").arg(findings.size());
    m_summary->setText(tr("&Problems in %1: %2, %3 with errors. Press Return on one to go to it.")
                           .arg(fileName(), lines)
                           .arg(errors));
}
