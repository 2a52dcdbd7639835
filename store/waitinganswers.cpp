// Answers kept in memory until the record takes them.
#include "store/waitinganswers.h"

#include "store/history.h"

#include <algorithm>
#include <utility>

namespace quendril {

void WaitingAnswers::add(AnswerRecord answer) {
    // Once kMost answers wait, each new one is only counted as lost, so the oldest kMost are the
    // ones kept.
    if (m_answers.size() >= kMost) {
        ++m_lost;
        return;
    }
    m_answers.push_back(std::move(answer));
}

void WaitingAnswers::startSession(History& history) {
    // The start is noted by the index the next answer will take, and only once. For example, with
    // three answers waiting a call notes 3, and a second call before a fourth answer arrives notes
    // nothing more.
    if (m_answers.empty())
        history.startSession();
    else if (m_sessionStarts.empty() || m_sessionStarts.back() != m_answers.size())
        m_sessionStarts.push_back(m_answers.size());
}

std::optional<History::Error> WaitingAnswers::writeTo(History& history) {
    if (m_answers.empty())
        return std::nullopt;
    std::optional<History::Error> error = history.record(m_answers, m_sessionStarts);
    if (error) {
        // When the batch fails because of its answers, each answer is tried alone, so one bad
        // answer does not hold back the rest.
        if (error->kind == History::Error::Kind::AnswersAtFault)
            return writeEachTo(history);
        if (error->kind != History::Error::Kind::ForGood) {
            waitLonger();
            return error;
        }
        // An error for good lets every waiting answer go, counted as lost. The session starts
        // below are still honoured.
        m_lost += m_answers.size();
    }
    // A session that starts after the last answer kept starts with the next one.
    const bool startsNext = !m_sessionStarts.empty() && m_sessionStarts.back() >= m_answers.size();
    // startsNext is read before clear() drops the starts. For example, with two answers and starts
    // {2}, the record is told that a session begins with the next answer.
    clear();
    if (startsNext)
        history.startSession();
    return error;
}

// One answer at a time, those at fault let go, until one fails for another reason.
std::optional<History::Error> WaitingAnswers::writeEachTo(History& history) {
    std::optional<History::Error> error;
    std::size_t done = 0;
    for (; done < m_answers.size(); ++done) {
        if (std::find(m_sessionStarts.begin(), m_sessionStarts.end(), done) !=
            m_sessionStarts.end())
            history.startSession();
        error = history.record(m_answers[done]);
        if (!error)
            continue;
        if (error->kind != History::Error::Kind::AnswersAtFault)
            break;
        ++m_lost;
    }
    // Answers written or let go are dropped, and the starts shift down by done. For example,
    // starts {0, 3} with done = 2 become {1}, and the start at 0 goes.
    m_answers.erase(m_answers.begin(), m_answers.begin() + static_cast<std::ptrdiff_t>(done));
    std::vector<std::size_t> starts;
    for (const std::size_t start : m_sessionStarts) {
        if (start >= done)
            starts.push_back(start - done);
    }
    m_sessionStarts = std::move(starts);
    if (m_answers.empty())
        m_pause = std::chrono::milliseconds{0};
    else
        waitLonger();
    return error;
}

void WaitingAnswers::waitLonger() {
    // From 0 the pause runs 500 ms, 1 s, 2 s, 4 s, 8 s, 16 s, and then 30 s instead of 32 s,
    // staying there.
    m_pause = m_pause.count() == 0 ? kFirstPause : std::min(m_pause * 2, kLongestPause);
}

void WaitingAnswers::clear() {
    m_answers.clear();
    m_sessionStarts.clear();
    m_pause = std::chrono::milliseconds{0};
}

} // namespace quendril
