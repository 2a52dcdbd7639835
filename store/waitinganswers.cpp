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

bool WaitingAnswers::writeTo(History& history) {
    if (m_answers.empty())
        return true;
    if (history.record(m_answers)) {
        m_answers.clear();
        m_pause = std::chrono::milliseconds{0};
        return true;
    }
    if (history.failsForGood()) {
        m_lost += m_answers.size();
        m_answers.clear();
        return true;
    }
    m_pause = m_pause.count() == 0 ? kFirstPause : std::min(m_pause * 2, kLongestPause);
    return false;
}

void WaitingAnswers::clear() {
    m_answers.clear();
    m_pause = std::chrono::milliseconds{0};
}

} // namespace quendril
