// One file in the vocabulary editor: its table, the list of its problems, and what stops it from
// being written, if anything does; saving it, and reading it again.
#pragma once

#include "core/vocabularydocument.h"

#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <utility>
#include <variant>

class EditorQuestions;
class QLabel;
class ProblemListModel;
class QListView;
class VocabularyTableModel;
class VocabularyTableView;

namespace quendril {
class ContentHash;
class FileWriter;
} // namespace quendril

class VocabularyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyPage)

public:
    using Document = quendril::VocabularyDocument;
    enum class Saved { Nothing, Written, Reloaded, Cancelled, Failed };

    // A page whose table screen readers call `title`.
    VocabularyPage(const QString& title, QWidget* parent);

    // Reads the file; a file that is not there is a new, empty one. The sample opens read-only.
    void open(const std::filesystem::path& file, Document::Kind kind,
              std::variant<Document, quendril::LoadFailure> read, bool sample);

    [[nodiscard]] VocabularyTableModel* model() const { return m_model; }
    [[nodiscard]] VocabularyTableView* table() const { return m_table; }
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    // The file's name alone, as messages give it ("nouns.txt").
    [[nodiscard]] QString fileName() const {
        return QString::fromStdString(m_file.filename().string());
    }
    // Whether an edit is not saved yet.
    [[nodiscard]] bool modified() const;

    // Writes the file when it has an edit: through a temporary file renamed over it, after asking
    // `questions` when the file changed on disk since it was read. What the status line should
    // add goes to `said`.
    Saved save(QWidget& window, EditorQuestions& questions, QStringList& said);
    // Reads the file again, forgetting the edits; one that can no longer be read is shown empty
    // and read-only, and says why.
    void reloadFile();

private:
    struct Access {
        QString notice; // why the file cannot be edited, if it cannot
        bool readOnly = false;
    };

    // Whether the file, as it was read, may be written: not the sample, not a file that exists
    // but could not be read, not a file (or a folder) that cannot be written.
    [[nodiscard]] Access accessTo(const std::variant<Document, quendril::LoadFailure>& read) const;
    // The document to show for what was read, and whether it may be edited: a file that could
    // not be read shows as empty.
    [[nodiscard]] std::pair<Document, Access>
    shown(std::variant<Document, quendril::LoadFailure> read, Document::Kind kind) const;
    void allow(const Access& access);
    // Writes the document's bytes to `out`, not yet committed, and takes their size and hash on
    // the way (for the next save's question whether the file changed meanwhile).
    void writeTo(quendril::FileWriter& out, quendril::ContentHash& hash, std::uint64_t& size) const;
    void showSummary();

    std::filesystem::path m_file;
    bool m_sample = false;
    QLabel* m_notice;
    VocabularyTableView* m_table;
    QLabel* m_summary;
    QListView* m_problems;
    VocabularyTableModel* m_model = nullptr;
    ProblemListModel* m_problemList = nullptr; // the model's, shown in m_problems
};
