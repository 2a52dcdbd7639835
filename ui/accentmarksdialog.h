// Tools > Accent Marks...: the combining marks that the vocabulary folder's answer fields use, each
// with an example, how many forms hold it and the letters of their own it makes (what ticking it
// forgives), and a tick for each mark that an answer may leave out. The choice is remembered per
// folder; none is ticked until the learner ticks one, and judging is then as always.
#pragma once

#include "core/accentmarks.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QTreeWidget;

class AccentMarksDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccentMarksDialog)

public:
    AccentMarksDialog(const std::vector<quendril::MarkUse>& marks,
                      const std::vector<char32_t>& leftOut, QWidget* parent = nullptr);

    // The marks ticked; whether a mark is listed at all.
    [[nodiscard]] std::vector<char32_t> leftOut() const;
    [[nodiscard]] bool lists(char32_t mark) const;

private:
    QTreeWidget* m_marks = nullptr;
};

// The marks that may be left out of the answers from `folder`: none until chosen.
[[nodiscard]] std::vector<char32_t> rememberedLeftOutMarks(const std::filesystem::path& folder);
void rememberLeftOutMarks(const std::filesystem::path& folder, const std::vector<char32_t>& marks);
