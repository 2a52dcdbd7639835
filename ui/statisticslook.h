// What the statistics' pages share: how each outcome is named and drawn, the names of the rows
// (the cases and the persons), and captions as screen readers say them.
#pragma once

#include "core/sessionstatistics.h"

#include <QRgb>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class QLabel;
class QWidget;

// How each outcome is named in the legend and the table's column, and within a sentence, and
// drawn: in colours that colour-blind eyes tell apart too (Okabe and Ito's palette: blue, orange,
// reddish purple).
struct OutcomeLook {
    quendril::Outcome outcome;
    const char* legend;
    const char* column; // on two lines
    const char* phrase;
    QRgb colour;
};
inline constexpr std::array kOutcomes{
    OutcomeLook{quendril::Outcome::FirstTry,
                QT_TRANSLATE_NOOP("StatisticsWindow", "Right at the first try"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "Right at\nthe first try"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "right at the first try"), 0x0072B2},
    OutcomeLook{quendril::Outcome::AfterWrongTries,
                QT_TRANSLATE_NOOP("StatisticsWindow", "Right after wrong tries"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "Right after\nwrong tries"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "right after wrong tries"), 0xE69F00},
    OutcomeLook{quendril::Outcome::Shown, QT_TRANSLATE_NOOP("StatisticsWindow", "Shown"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "Shown"),
                QT_TRANSLATE_NOOP("StatisticsWindow", "shown"), 0xCC79A7},
};

// A text of the statistics, translated as the window's own.
[[nodiscard]] QString statisticsText(const char* text);

// The line a page shows while it has nothing to draw, centred and wrapped, named `objectName`.
[[nodiscard]] QLabel* nothingYetLabel(const QString& objectName, QWidget* parent);

// A caption as a screen reader says it: without the & that marks its access key ("&&" is an &).
[[nodiscard]] QString withoutAccessKey(const QString& caption);

// The rows' names, as every window names the cases (0 to 6) and the persons (0 to 6; person 0,
// the infinitive, named as the case of that name is).
[[nodiscard]] QStringList caseTitles();
[[nodiscard]] QStringList personNames();
