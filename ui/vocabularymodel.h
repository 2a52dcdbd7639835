// The rows of the vocabulary viewer, over a snapshot of one word list.
#pragma once

#include "core/drill.h"

#include <QAbstractListModel>

#include <string>

class VocabularyModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VocabularyModel)

public:
    enum class Kind { Verbs, Nouns };

    explicit VocabularyModel(QObject* parent = nullptr);

    // Shows `lines` as rows of the given kind. The lines are kept as a snapshot: rows do not
    // follow later changes of the list they came from. Each row's text is made when it is shown.
    void setLines(quendril::WordList lines, std::string separator, Kind kind);
    void clear();

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    quendril::WordList m_lines;
    std::string m_separator;
    Kind m_kind = Kind::Verbs;
};
