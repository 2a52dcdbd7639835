// The learner's choice in the settings, and the record behind it.
#include "answerkeeping.h"

#include <QDateTime>
#include <QSettings>

namespace {

QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quendril"),
                     QStringLiteral("quendril"));
}

const QString kKeepKey = QStringLiteral("history/keep");

} // namespace

AnswerKeeping::AnswerKeeping(std::filesystem::path file, QObject* parent)
    : QObject(parent)
    , m_history(std::make_unique<quendril::History>(std::move(file)))
    , m_now([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

AnswerKeeping::~AnswerKeeping() = default;

bool AnswerKeeping::wanted() const {
    return settings().value(kKeepKey, true).toBool();
}

void AnswerKeeping::setWanted(bool keep) {
    if (keep == wanted())
        return;
    settings().setValue(kKeepKey, keep);
    emit changed();
}

void AnswerKeeping::setOffForThisRun(bool off) {
    m_offForThisRun = off;
    emit changed();
}

std::optional<QString> AnswerKeeping::notKeepingReason() const {
    if (m_offForThisRun)
        return tr("Quendril was started with --no-history: this run keeps no answers.");
    if (!wanted())
        return tr("Tools > Keep History is off.");
    if (m_history->file().empty())
        return tr("There is no home folder to keep the record of answers in.");
    if (const auto& problem = m_history->problem())
        return tr("The last answer could not be kept: %1").arg(QString::fromStdString(*problem));
    return std::nullopt;
}

void AnswerKeeping::record(quendril::AnswerRecord answer) {
    if (!enabled())
        return;
    answer.time = m_now();
    const bool hadProblem = m_history->problem().has_value();
    m_history->record(answer);
    if (hadProblem != m_history->problem().has_value() || m_history->problem())
        emit changed();
    emit recorded();
}

quendril::History* AnswerKeeping::history() {
    return enabled() ? m_history.get() : nullptr;
}

std::optional<QString> AnswerKeeping::forget() {
    const auto error = m_history->forget();
    emit recorded();
    if (error)
        return QString::fromStdString(error->message);
    return std::nullopt;
}
