// Tools > Choose Cases and Persons...: a check box for each case and each person, named as the
// vocabulary viewer names them. The choice is remembered from run to run.
#pragma once

#include "core/choice.h"

#include <QDialog>

#include <array>

class QCheckBox;

class ChoiceDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceDialog)

public:
    ChoiceDialog(const quendril::Choice& choice, QWidget* parent);

    [[nodiscard]] quendril::Choice choice() const;

private:
    std::array<QCheckBox*, 7> m_cases{};   // 0: verbs followed by an infinitive; 1 to 6
    std::array<QCheckBox*, 7> m_persons{}; // 1 to 6 used
};

// The choice as the settings keep it; everything when none is kept.
[[nodiscard]] quendril::Choice rememberedChoice();
void rememberChoice(const quendril::Choice& choice);
