// The settings file of the learner's choices.
#include "settings.h"

namespace {

const QString kWeakSpotsKey = QStringLiteral("drill/practiseWeakSpots");

} // namespace

// Each call builds a new QSettings with the same names, so every call reads and writes the one
// per-user store, in the platform's native format.
QSettings learnerSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quendril"),
                     QStringLiteral("quendril"));
}

bool rememberedWeakSpots() {
    // false until the learner's choice has been written once.
    return learnerSettings().value(kWeakSpotsKey, false).toBool();
}

void rememberWeakSpots(bool on) {
    learnerSettings().setValue(kWeakSpotsKey, on);
}

bool rememberedShowForms() {
    return learnerSettings().value(QStringLiteral("drill/showForms"), false).toBool();
}

void rememberShowForms(bool on) {
    learnerSettings().setValue(QStringLiteral("drill/showForms"), on);
}
