// The settings file of the learner's choices.
#include "settings.h"

QSettings learnerSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quendril"),
                     QStringLiteral("quendril"));
}
