// The statistics' Confusions page.
#include "confusionspage.h"

#include "statisticslook.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

ConfusionsPage::ConfusionsPage(QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("confusionPages"));
    m_none = nothingYetLabel(QStringLiteral("confusionsNothingYet"), this);

    m_sentence = new QLabel(this);
    m_sentence->setObjectName(QStringLiteral("confusionSentence"));
    m_sentence->setWordWrap(true);
    QFont bold = m_sentence->font();
    bold.setBold(true);
    m_sentence->setFont(bold);

    const auto makeTable = [this](const char* name, const QString& title, const QStringList& labels,
                                  QStandardItemModel*& model) {
        model = new QStandardItemModel(static_cast<int>(labels.size()),
                                       static_cast<int>(labels.size()), this);
        for (int i = 0; i < labels.size(); ++i) {
            model->setHeaderData(i, Qt::Vertical, tr("asked %1").arg(labels[i]));
            model->setHeaderData(i, Qt::Horizontal, tr("written %1").arg(labels[i]));
        }
        auto* table = new QTableView(this);
        table->setObjectName(QString::fromLatin1(name));
        table->setAccessibleName(withoutAccessKey(title));
        table->setModel(model);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* label = new QLabel(title, this);
        label->setBuddy(table);
        auto* box = new QVBoxLayout;
        box->addWidget(label);
        box->addWidget(table);
        return box;
    };
    const QStringList cases = caseTitles().mid(1);
    const QStringList persons = personNames().mid(1);
    auto* confusions = new QWidget(this);
    confusions->setObjectName(QStringLiteral("confusionTables"));
    auto* layout = new QVBoxLayout(confusions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sentence);
    layout->addSpacing(m_sentence->fontMetrics().height() / 2);
    layout->addLayout(makeTable("tableCaseConfusions",
                                tr("&Cases asked (rows) and the cases of the nouns written "
                                   "(columns)"),
                                cases, m_cases));
    layout->addLayout(makeTable("tablePersonConfusions",
                                tr("&Persons asked (rows) and the persons of the verb forms "
                                   "written (columns)"),
                                persons, m_persons));
    auto* note = new QLabel(tr("Every judged try counts once, the right ones on the diagonal; a "
                               "form that belongs to several cases or persons is left out."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);

    addWidget(m_none);
    addWidget(confusions);
}

void ConfusionsPage::showConfusions(const quendril::Confusions& confusions,
                                    const QString& nothing) {
    m_none->setText(nothing);
    setCurrentIndex(confusions.empty() ? 0 : 1);
    const std::string sentence = quendril::confusionSentence(confusions);
    m_sentence->setText(sentence.empty()
                            ? tr("No confusions yet: every form written was the one asked.")
                            : QString::fromStdString(sentence));
    const auto fill = [](QStandardItemModel* model, const auto& table) {
        for (int asked = 0; asked < model->rowCount(); ++asked) {
            for (int typed = 0; typed < model->columnCount(); ++typed) {
                const int count =
                    table[static_cast<std::size_t>(asked + 1)][static_cast<std::size_t>(typed + 1)];
                auto* item = new QStandardItem(QString::number(count));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (asked == typed) {
                    QFont bold;
                    bold.setBold(true);
                    item->setFont(bold);
                }
                model->setItem(asked, typed, item);
            }
        }
    };
    fill(m_cases, confusions.cases);
    fill(m_persons, confusions.persons);
}
