// The learner's choice in the settings, and the record behind it.
#include "answerkeeping.h"

#include "settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

const QString kKeepKey = QStringLiteral("history/keep");

} // namespace

AnswerKeeping::AnswerKeeping(std::filesystem::path file, QObject* parent)
    : QObject(parent)
    , m_history(std::make_unique<quendril::History>(file))
    , m_worker(std::make_unique<QObject>())
    , m_writer(std::make_unique<quendril::History>(file))
    , m_wanted(learnerSettings().value(kKeepKey, true).toBool())
    , m_now([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    m_thread.setObjectName(QStringLiteral("answer writer"));
    m_retryDelay = new QTimer(m_worker.get());
    m_retryDelay->setSingleShot(true);
    connect(m_retryDelay, &QTimer::timeout, m_worker.get(), [this] { writeWaiting(Attempt::Now); });
    m_worker->moveToThread(&m_thread);
    m_handDelay.setSingleShot(true);
    m_handDelay.setInterval(kWriteDelayMs);
    connect(&m_handDelay, &QTimer::timeout, this, &AnswerKeeping::handOver);
    m_thread.start();
}

AnswerKeeping::~AnswerKeeping() {
    flush(Attempt::Now); // the last answers are written before the program ends, if they can be
    if (m_waitingCount > 0) {
        const std::size_t notKept = m_waitingCount + m_lost;
        std::fprintf(stderr, "quendril: %zu %s not kept in %s: %s\n", notKept,
                     notKept == 1 ? "answer was" : "answers were",
                     m_history->file().parent_path().c_str(), qPrintable(reason()));
    }
    // The pause's timer is stopped on its own thread, the only one that may.
    QMetaObject::invokeMethod(
        m_worker.get(), [this] { m_retryDelay->stop(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // The writing connection closes last: the last connection to close writes the log into the
    // file and removes it.
    m_history.reset();
    m_writer.reset();
}

void AnswerKeeping::flush(Attempt attempt) {
    handOver();
    QMetaObject::invokeMethod(
        m_worker.get(), [this, attempt] { writeWaiting(attempt); }, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void AnswerKeeping::startSession() {
    handOver(); // the answers given before are the session before
    QMetaObject::invokeMethod(m_worker.get(), [this] {
        writeWaiting(Attempt::Due); // the answers given before are the session before
        m_waiting.startSession(*m_writer);
    });
}

bool AnswerKeeping::wanted() const {
    return m_wanted;
}

void AnswerKeeping::setWanted(bool keep) {
    if (keep == m_wanted)
        return;
    m_wanted = keep;
    learnerSettings().setValue(kKeepKey, keep);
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
    QString lost;
    if (m_lost > 0)
        lost = u' ' + (m_lost == 1
                           ? tr("1 answer given in this run could not be kept.")
                           : tr("%1 answers given in this run could not be kept.").arg(m_lost));
    if (m_waitingCount > 0) {
        const QString waiting =
            m_waitingCount == 1
                ? tr("1 answer waits here and is written as soon as it can be; quitting before "
                     "then loses it.")
                : tr("%1 answers wait here and are written as soon as it can be; quitting "
                     "before then loses them.")
                      .arg(m_waitingCount);
        return tr("The record of answers in %1 cannot be written just now: %2. %3")
            .arg(QString::fromStdString(m_history->file().parent_path().string()), reason(),
                 waiting)
            .append(lost);
    }
    if (m_problem)
        return tr("The last answer could not be kept: %1")
            .arg(QString::fromStdString(*m_problem))
            .append(lost);
    return std::nullopt;
}

QString AnswerKeeping::reason() const {
    if (!m_problem)
        return tr("the record could not be written");
    // Said of the record's own file, the file goes without saying.
    const std::string file = m_history->file().string() + ": ";
    return QString::fromStdString(m_problem->starts_with(file) ? m_problem->substr(file.size())
                                                               : *m_problem);
}

void AnswerKeeping::record(quendril::AnswerRecord answer) {
    if (!enabled())
        return;
    answer.time = m_now();
    m_given.push_back(std::move(answer));
    if (!m_handDelay.isActive())
        m_handDelay.start();
}

void AnswerKeeping::handOver() {
    m_handDelay.stop();
    if (m_given.empty())
        return;
    QMetaObject::invokeMethod(m_worker.get(), [this, given = std::exchange(m_given, {})]() mutable {
        for (quendril::AnswerRecord& answer : given)
            m_waiting.add(std::move(answer));
        writeWaiting(Attempt::Due);
    });
}

void AnswerKeeping::writeWaiting(Attempt attempt) {
    // While the record cannot be written, a new answer joins the others until the pause ends.
    const bool tries = !m_waiting.empty() && (attempt == Attempt::Now || !m_retryDelay->isActive());
    if (tries) {
        m_retryDelay->stop();
        const std::optional<quendril::History::Error> error = m_waiting.writeTo(*m_writer);
        m_writeProblem = error ? std::optional(error->message) : std::nullopt;
        if (!m_waiting.empty())
            m_retryDelay->start(m_waiting.pause());
    }
    // News only when there is some: a read that waits for the writer must not bring news that
    // leads to another read.
    if (!tries && m_waiting.count() == m_toldWaiting && m_waiting.lost() == m_toldLost)
        return;
    m_toldWaiting = m_waiting.count();
    m_toldLost = m_waiting.lost();
    News news{tries, m_writeProblem, m_waiting.count(), m_waiting.lost(),
              m_writer->takeMovedAside()};
    QMetaObject::invokeMethod(
        this, [this, news = std::move(news)] { written(news); }, Qt::QueuedConnection);
}

void AnswerKeeping::written(const News& news) {
    const bool changes = news.problem != m_problem || news.waiting != m_waitingCount ||
                         news.lost != m_lost || news.movedAside;
    m_problem = news.problem;
    m_waitingCount = news.waiting;
    m_lost = news.lost;
    if (news.movedAside) {
        m_movedAside =
            tr("The record of answers was damaged and has been moved aside to %1, with the "
               "answers it held; a new record was started.")
                .arg(QString::fromStdString(news.movedAside->string()));
        emit movedAside(*m_movedAside);
    }
    if (changes)
        emit changed();
    if (news.tried)
        emit recorded();
}

std::size_t AnswerKeeping::damagedCopies() const {
    return m_history->brokenRecords();
}

quendril::History* AnswerKeeping::history() {
    if (!enabled())
        return nullptr;
    flush();
    return m_history.get();
}

std::optional<QString> AnswerKeeping::forget() {
    flush();
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this] {
            m_waiting.clear(); // forgotten too
            m_toldWaiting = 0;
            m_retryDelay->stop();
            m_writer->startSession();
        },
        Qt::BlockingQueuedConnection);
    // News the writer sent before it let them go is no news now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_waitingCount = 0;
    m_movedAside.reset(); // the damaged copies go too
    const auto error = m_history->forget();
    emit changed();
    emit recorded();
    if (error)
        return QString::fromStdString(error->message);
    return std::nullopt;
}
