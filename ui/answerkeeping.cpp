// The learner's choice in the settings, and the record behind it.
#include "answerkeeping.h"

#include "settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <iterator>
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
    m_retryDelay->setInterval(kWriteDelayMs);
    connect(m_retryDelay, &QTimer::timeout, m_worker.get(), [this] { writeWaiting(); });
    m_worker->moveToThread(&m_thread);
    m_handDelay.setSingleShot(true);
    m_handDelay.setInterval(kWriteDelayMs);
    connect(&m_handDelay, &QTimer::timeout, this, &AnswerKeeping::handOver);
    m_thread.start();
}

AnswerKeeping::~AnswerKeeping() {
    flush(); // the last answers are written before the program ends
    m_thread.quit();
    m_thread.wait();
    // The writing connection closes last: the last connection to close writes the log into the
    // file and removes it.
    m_history.reset();
    m_writer.reset();
}

void AnswerKeeping::flush() {
    handOver();
    QMetaObject::invokeMethod(
        m_worker.get(), [this] { writeWaiting(); }, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void AnswerKeeping::startSession() {
    handOver(); // the answers given before are the session before
    QMetaObject::invokeMethod(m_worker.get(), [this] {
        writeWaiting(); // the answers given before are the session before
        m_writer->startSession();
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
    if (m_problem)
        return tr("The last answer could not be kept: %1").arg(QString::fromStdString(*m_problem));
    return std::nullopt;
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
        std::move(given.begin(), given.end(), std::back_inserter(m_waiting));
        writeWaiting();
    });
}

void AnswerKeeping::writeWaiting() {
    m_retryDelay->stop();
    if (m_waiting.empty())
        return;
    // One transaction per answer. What another program keeps locked is tried again later; what
    // fails otherwise is not kept, and the status bar says why.
    std::size_t done = 0;
    while (done < m_waiting.size()) {
        if (!m_writer->record(m_waiting[done]) && m_writer->busy())
            break;
        ++done;
    }
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(done));
    if (!m_waiting.empty())
        m_retryDelay->start();
    QMetaObject::invokeMethod(
        this, [this, problem = m_writer->problem()] { written(problem); }, Qt::QueuedConnection);
}

void AnswerKeeping::written(const std::optional<std::string>& problem) {
    const bool news = problem != m_problem;
    m_problem = problem;
    if (news)
        emit changed();
    emit recorded();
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
        m_worker.get(), [this] { m_writer->startSession(); }, Qt::BlockingQueuedConnection);
    const auto error = m_history->forget();
    emit recorded();
    if (error)
        return QString::fromStdString(error->message);
    return std::nullopt;
}
