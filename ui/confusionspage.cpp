// The statistics' Confusions page.
#include "confusionspage.h"

#include "statisticslook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// The label saying there is nothing yet is added first, at index 0, and the tables second, at
// index 1; showConfusions switches between them by those indexes.
ConfusionsPage::ConfusionsPage(QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(QStringLiteral("confusionPages"));
    m_none = nothingYetLabel(QStringLiteral("confusionsNothingYet"), this);

    // Builds a square model with one row and one column for each label, and hands it back through
    // `model` so that showConfusions can fill it later; the model and the table belong to the
    // page.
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
        // With no scroll bars, AdjustToContents and a fixed height, the table grows to show all
        // its rows instead of scrolling.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // As buddy, the label passes its access key (the & in the title) to the table; the
        // accessible name is the title without that mark.
        auto* label = new QLabel(title, this);
        label->setBuddy(table);
        auto* box = new QVBoxLayout;
        box->addWidget(label);
        box->addWidget(table);
        return box;
    };
    // Entry 0 is dropped, so that rows and columns 0 to 5 stand for numbers 1 to 6; fill adds 1
    // back when it reads the counts.
    const QStringList cases = caseTitles().mid(1);
    const QStringList persons = personNames().mid(1);
    auto* confusions = new QWidget(this);
    confusions->setObjectName(QStringLiteral("confusionTables"));
    auto* layout = new QVBoxLayout(confusions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(makeSentence(quendril::ConfusionOf::Cases, m_caseSentence));
    layout->addLayout(makeSentence(quendril::ConfusionOf::Persons, m_personSentence));
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(makeTable("tableCaseConfusions",
                                tr("&Cases asked (rows) and the cases of the nouns written "
                                   "(columns)"),
                                cases, m_cases));
    layout->addLayout(makeTable("tablePersonConfusions",
                                tr("&Persons asked (rows) and the persons of the verb forms "
                                   "written (columns)"),
                                persons, m_persons));
    // The note is added under both tables, where it holds for each of them.
    auto* note = new QLabel(tr("Every judged try counts once, the right ones on the diagonal; a "
                               "form that belongs to several cases or persons is left out."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);

    addWidget(m_none);
    addWidget(confusions);
}

// A sentence in bold, and its button beside it.
QLayout* ConfusionsPage::makeSentence(quendril::ConfusionOf kind, Sentence& sentence) {
    const bool cases = kind == quendril::ConfusionOf::Cases;
    sentence.label = new QLabel(this);
    sentence.label->setObjectName(cases ? QStringLiteral("caseConfusionSentence")
                                        : QStringLiteral("personConfusionSentence"));
    sentence.label->setWordWrap(true);
    sentence.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = sentence.label->font();
    bold.setBold(true);
    sentence.label->setFont(bold);
    sentence.practise = new QPushButton(tr("Practise This"), this);
    sentence.practise->setObjectName(cases ? QStringLiteral("practiseCaseConfusion")
                                           : QStringLiteral("practisePersonConfusion"));
    sentence.practise->setAutoDefault(false);
    // Takes `sentence` by reference, which holds because it is a member of this page. The button
    // does nothing until showSentence has found a confusion, and it is hidden until then.
    connect(sentence.practise, &QPushButton::clicked, this, [this, kind, &sentence] {
        if (sentence.confusion)
            emit practiseRequested(kind, *sentence.confusion);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(sentence.label, 1);
    row->addWidget(sentence.practise, 0, Qt::AlignTop);
    return row;
}

void ConfusionsPage::showSentence(quendril::ConfusionOf kind, Sentence& sentence,
                                  const quendril::Confusions& confusions) {
    const bool cases = kind == quendril::ConfusionOf::Cases;
    // Each call finds the confusion anew, and the button shows only when there is one.
    sentence.confusion = quendril::mostFrequentConfusion(confusions, kind);
    sentence.practise->setVisible(sentence.confusion.has_value());
    if (!sentence.confusion) {
        sentence.label->setText(cases ? tr("No confusions of cases yet.")
                                      : tr("No confusions of persons yet."));
        return;
    }
    const QString text = QString::fromStdString(confusionSentence(*sentence.confusion, kind));
    sentence.label->setText(text);
    // Turns a case or person number into its title; out of range, value() gives an empty string.
    const auto name = [cases](int number) {
        return cases ? caseTitles().value(number) : personNames().value(number);
    };
    //: The accessible name of Practise This: the two cases or persons it ticks.
    sentence.practise->setAccessibleName(
        tr("Practise This: %1 and %2")
            .arg(name(sentence.confusion->asked), name(sentence.confusion->written)));
    sentence.practise->setAccessibleDescription(text);
    sentence.practise->setToolTip(
        cases ? tr("Ticks just these two cases, turns Practise Weak Spots on.")
              : tr("Ticks just these two persons, turns Practise Weak Spots on."));
}

void ConfusionsPage::showConfusions(const quendril::Confusions& confusions,
                                    const QString& nothing) {
    m_none->setText(nothing);
    // Picks the page shown: index 0 when there are no confusions, else 1. The sentences and tables
    // are filled either way, so they are ready once confusions appear.
    setCurrentIndex(confusions.empty() ? 0 : 1);
    showSentence(quendril::ConfusionOf::Cases, m_caseSentence, confusions);
    showSentence(quendril::ConfusionOf::Persons, m_personSentence, confusions);
    // Fills either table with the offset of one: row 0, column 2 shows table[1][3]. Cells on the
    // diagonal, where what was written matches what was asked, are in bold. setItem replaces the
    // item from the last call, and the model owns the new one.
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
