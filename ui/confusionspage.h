// The statistics' Confusions page: the cases asked against the cases of the nouns written, the
// persons asked against the persons of the verb forms written, and the learner's most frequent
// confusion in a sentence.
#pragma once

#include "core/confusions.h"

#include <QStackedWidget>

class QLabel;
class QStandardItemModel;

class ConfusionsPage final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfusionsPage)

public:
    explicit ConfusionsPage(QWidget* parent = nullptr);

    // Shows `confusions`, or says `nothing` when there are none.
    void showConfusions(const quendril::Confusions& confusions, const QString& nothing);

private:
    QLabel* m_none = nullptr;
    QLabel* m_sentence = nullptr;
    QStandardItemModel* m_cases = nullptr;
    QStandardItemModel* m_persons = nullptr;
};
