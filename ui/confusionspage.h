// The statistics' Confusions page: the learner's most frequent confusion of cases and of persons,
// each in a sentence with a button that practises it; then the cases asked against the cases of
// the nouns written, and the persons asked against the persons of the verb forms written.
#pragma once

#include "core/confusions.h"

#include <QStackedWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStandardItemModel;

class ConfusionsPage final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfusionsPage)

public:
    explicit ConfusionsPage(QWidget* parent = nullptr);

    // Shows `confusions`, or says `nothing` when there are none.
    void showConfusions(const quendril::Confusions& confusions, const QString& nothing);

signals:
    // "Practise This" beside the sentence of that kind.
    void practiseRequested(quendril::ConfusionOf kind, const quendril::Confusion& confusion);

private:
    struct Sentence {
        QLabel* label = nullptr;
        QPushButton* practise = nullptr;
        std::optional<quendril::Confusion> confusion;
    };
    QLayout* makeSentence(quendril::ConfusionOf kind, Sentence& sentence);
    void showSentence(quendril::ConfusionOf kind, Sentence& sentence,
                      const quendril::Confusions& confusions);

    QLabel* m_none = nullptr;
    Sentence m_caseSentence;
    Sentence m_personSentence;
    QStandardItemModel* m_cases = nullptr;
    QStandardItemModel* m_persons = nullptr;
};
