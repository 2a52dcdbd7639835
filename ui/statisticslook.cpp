// The names the statistics' pages share.
#include "statisticslook.h"

#include "core/grammar.h"

#include <QCoreApplication>
#include <QLabel>

QString statisticsText(const char* text) {
    return QCoreApplication::translate("StatisticsWindow", text);
}

QLabel* nothingYetLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Each & is dropped and the character after it is kept, whatever it is: "&Save" gives "Save" and
// "A && B" gives "A & B"; a & at the very end stays, as nothing follows it.
QString withoutAccessKey(const QString& caption) {
    QString said;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        said += caption[i];
    }
    return said;
}

QStringList caseTitles() {
    QStringList titles;
    for (const quendril::GrammaticalCase& grammaticalCase : quendril::kCases)
        titles << QString::fromUtf8(grammaticalCase.title);
    return titles;
}

QStringList personNames() {
    // Row 0 takes the first case's title, then each later person takes its pronoun, so there are
    // as many names as kPersons has entries.
    QStringList names{QString::fromUtf8(quendril::kCases[0].title)};
    for (std::size_t person = 1; person < quendril::kPersons.size(); ++person)
        names << QString::fromUtf8(quendril::kPersons[person].pronoun);
    return names;
}
