// The dialog of cases and persons, and the choice in the settings.
#include "choicedialog.h"

#include "core/grammar.h"
#include "settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCasesKey = QStringLiteral("choice/cases");
const QString kPersonsKey = QStringLiteral("choice/persons");
// Kept apart from the cases, so that a choice saved before it was offered keeps it on.
const QString kInfinitivesKey = QStringLiteral("choice/infinitives");

// Joins the numbers of the ticked entries from 1 to 6 with commas, so {_, true, false, true,
// false, false, false} gives "1,3" and nothing ticked gives an empty string. Index 0 is never
// written here; the infinitives are kept under their own key.
QString numbersOf(const std::array<bool, 7>& chosen) {
    QStringList numbers;
    for (std::size_t number = 1; number < chosen.size(); ++number) {
        if (chosen[number])
            numbers << QString::number(number);
    }
    return numbers.join(u',');
}

// Clears every entry, index 0 included, then ticks each number from 1 to 6 found in the text.
// Pieces that are not numbers read as 0 and are skipped, as are numbers out of range; repeated
// numbers tick the same entry once.
void readNumbers(const QString& text, std::array<bool, 7>& chosen) {
    chosen.fill(false);
    for (const QString& number : text.split(u',', Qt::SkipEmptyParts)) {
        const int value = number.toInt();
        if (value >= 1 && value <= 6)
            chosen[static_cast<std::size_t>(value)] = true;
    }
}

} // namespace

ChoiceDialog::ChoiceDialog(const quendril::Choice& choice, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("choiceDialog"));
    setWindowTitle(tr("Choose Cases and Persons"));
    auto* note = new QLabel(tr("Quendril asks only questions of the cases and persons ticked. A "
                               "verb followed by an infinitive asks its person and no case, a "
                               "noun alone the nominative."),
                            this);
    note->setWordWrap(true);

    auto* cases = new QGroupBox(tr("Cases"), this);
    auto* caseBoxes = new QVBoxLayout(cases);
    auto* persons = new QGroupBox(tr("Persons"), this);
    auto* personBoxes = new QVBoxLayout(persons);
    // Made column by column, so that Tab goes down the cases, then down the persons.
    for (std::size_t number = 1; number < 7; ++number) {
        m_cases[number] = new QCheckBox(QString::fromUtf8(quendril::kCases[number].title), cases);
        m_cases[number]->setObjectName(QStringLiteral("chooseCase%1").arg(number));
        m_cases[number]->setChecked(choice.cases[number]);
        caseBoxes->addWidget(m_cases[number]);
    }
    // Made after the six cases so that it comes last in the column and in the Tab order, though it
    // sits at index 0 of the array, as in the choice.
    m_cases[0] = new QCheckBox(tr("Verbs followed by an &infinitive"), cases);
    m_cases[0]->setObjectName(QStringLiteral("chooseInfinitives"));
    m_cases[0]->setChecked(choice.cases[0]);
    caseBoxes->addWidget(m_cases[0]);
    for (std::size_t number = 1; number < 7; ++number) {
        m_persons[number] =
            new QCheckBox(QString::fromUtf8(quendril::kPersons[number].pronoun), persons);
        m_persons[number]->setObjectName(QStringLiteral("choosePerson%1").arg(number));
        m_persons[number]->setChecked(choice.persons[number]);
        personBoxes->addWidget(m_persons[number]);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* everything = buttons->addButton(tr("Choose &Everything"), QDialogButtonBox::ResetRole);
    everything->setObjectName(QStringLiteral("chooseEverything"));
    // Only ticks every box; the dialog stays open, and OK or Cancel still decides whether the
    // choice is taken.
    connect(everything, &QPushButton::clicked, this, [this] {
        m_cases[0]->setChecked(true);
        for (std::size_t number = 1; number < 7; ++number) {
            m_cases[number]->setChecked(true);
            m_persons[number]->setChecked(true);
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(cases);
    groups->addWidget(persons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

// Reads the boxes back into a new choice; persons[0] has no box and keeps the choice's default.
quendril::Choice ChoiceDialog::choice() const {
    quendril::Choice choice;
    choice.cases[0] = m_cases[0]->isChecked();
    for (std::size_t number = 1; number < 7; ++number) {
        choice.cases[number] = m_cases[number]->isChecked();
        choice.persons[number] = m_persons[number]->isChecked();
    }
    return choice;
}

// A key that is missing leaves the default choice in place. A key that is present replaces it
// wholly, so a saved empty string reads back as nothing ticked.
quendril::Choice rememberedChoice() {
    quendril::Choice choice;
    const QSettings kept = learnerSettings();
    if (kept.contains(kCasesKey))
        readNumbers(kept.value(kCasesKey).toString(), choice.cases);
    // Must follow readNumbers, which clears cases[0]. A run with no saved infinitives key keeps
    // them ticked.
    choice.cases[0] = kept.value(kInfinitivesKey, true).toBool();
    if (kept.contains(kPersonsKey))
        readNumbers(kept.value(kPersonsKey).toString(), choice.persons);
    return choice;
}

// Writes all three keys every time, so rememberedChoice reads back exactly what was saved here.
void rememberChoice(const quendril::Choice& choice) {
    QSettings kept = learnerSettings();
    kept.setValue(kCasesKey, numbersOf(choice.cases));
    kept.setValue(kPersonsKey, numbersOf(choice.persons));
    kept.setValue(kInfinitivesKey, choice.cases[0]);
}
