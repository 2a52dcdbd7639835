// Answers on their way to the record. Each waits here until it is written; while the record
// cannot be written (a full disk, a folder not writable yet, another program holding it), the
// answers keep waiting, in memory, the oldest kMost of them, and are written all together, in the
// order given and in one transaction, as soon as it can be. Between tries the pause grows, so that
// a disk that stays full is not asked at every answer.
#pragma once

#include "core/answerrecord.h"
#include "store/history.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace quendril {

class WaitingAnswers final {
public:
    static constexpr std::size_t kMost = 10'000;
    static constexpr std::chrono::milliseconds kFirstPause{500};
    static constexpr std::chrono::milliseconds kLongestPause{30'000};

    // Beyond kMost waiting, the answer is not kept, only counted.
    void add(AnswerRecord answer);
    // Writes every waiting answer in one transaction. Those that could not be written keep
    // waiting, unless the record can never be written by this run (an error for good), when they
    // are let go; should the answers themselves be at fault, each is written alone and those that
    // fail alone are let go. The last write's error, none when it went well; empty() tells
    // whether answers still wait.
    [[nodiscard]] std::optional<History::Error> writeTo(History& history);
    // The answers from now on are a new session: at once when none wait, else from the next
    // answer added on, when they are written.
    void startSession(History& history);
    // Lets every waiting answer go, as the learner forgets the record.
    void clear();

    [[nodiscard]] std::size_t count() const { return m_answers.size(); }
    [[nodiscard]] bool empty() const { return m_answers.empty(); }
    // The answers not kept since the start: beyond kMost, or let go.
    [[nodiscard]] std::size_t lost() const { return m_lost; }
    // How long to wait before the next try: kFirstPause after a first failure, twice as long
    // after each further one, up to kLongestPause.
    [[nodiscard]] std::chrono::milliseconds pause() const { return m_pause; }

private:
    [[nodiscard]] std::optional<History::Error> writeEachTo(History& history);
    // The next try comes after a longer pause.
    void waitLonger();

    std::vector<AnswerRecord> m_answers;
    std::vector<std::size_t> m_sessionStarts; // the answers that start a session, by index
    std::size_t m_lost = 0;
    std::chrono::milliseconds m_pause{0};
};

} // namespace quendril
