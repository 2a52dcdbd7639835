// Where the learner's choices are remembered from run to run: ~/.config/quendril/quendril.conf
// ($XDG_CONFIG_HOME when set).
#pragma once

#include <QSettings>

[[nodiscard]] QSettings learnerSettings();

// Whether the learner practises weak spots (Tools > Practise Weak Spots); off until they choose.
[[nodiscard]] bool rememberedWeakSpots();
void rememberWeakSpots(bool on);

// Whether the Show Forms window follows the drill (Tools > Show Forms); off until they choose.
[[nodiscard]] bool rememberedShowForms();
void rememberShowForms(bool on);
