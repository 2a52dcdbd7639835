// Answers kept in memory until the record takes them.
#include "store/waitinganswers.h"

#include "store/history.h"

#include <algorithm>
#include <utility>

namespace quendril {

void WaitingAnswers::add(AnswerRecord answer) {
    if (m_answers.size() >= kMost) {
        ++m_lost;
        return;
    }
    m_answers.push_back(std::move(answer));
}

void WaitingAnswers::startSession(History& history) {
    if (m_answers.empty())
        history.startSession();
    else if (m_sessionStarts.empty() || m_sessionStarts.back() != m_answers.size())
        m_sessionStarts.push_back(m_answers.size());
}

bool WaitingAnswers::writeTo(History& history) {
    if (m_answers.empty())
        return true;
    if (!history.record(m_answers, m_sessionStarts)) {
        if (history.answersAtFault())
            return writeEachTo(history);
        if (!history.failsForGood())
            return waitLonger();
        m_lost += m_answers.size();
    }
    // A session that starts after the last answer kept starts with the next one.
    const bool startsNext = !m_sessionStarts.empty() && m_sessionStarts.back() >= m_answers.size();
    clear();
    if (startsNext)
        history.startSession();
    return true;
}

// One answer at a time, those at fault let go, until one fails for another reason.
bool WaitingAnswers::writeEachTo(History& history) {
    std::size_t done = 0;
    for (; done < m_answers.size(); ++done) {
        if (std::find(m_sessionStarts.begin(), m_sessionStarts.end(), done) !=
            m_sessionStarts.end())
            history.startSession();
        if (history.record(m_answers[done]))
            continue;
        if (!history.answersAtFault())
            break;
        ++m_lost;
    }
    m_answers.erase(m_answers.begin(), m_answers.begin() + static_cast<std::ptrdiff_t>(done));
    std::vector<std::size_t> starts;
    for (const std::size_t start : m_sessionStarts) {
        if (start >= done)
            starts.push_back(start - done);
    }
    m_sessionStarts = std::move(starts);
    if (m_answers.empty()) {
        m_pause = std::chrono::milliseconds{0};
        return true;
    }
    return waitLonger();
}

bool WaitingAnswers::waitLonger() {
    m_pause = m_pause.count() == 0 ? kFirstPause : std::min(m_pause * 2, kLongestPause);
    return false;
}

void WaitingAnswers::clear() {
    m_answers.clear();
    m_sessionStarts.clear();
    m_pause = std::chrono::milliseconds{0};
}

} // namespace quendril
