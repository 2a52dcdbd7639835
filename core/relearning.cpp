// The relearning steps' queue.
#include "core/relearning.h"

#include "platform/random.h"

#include <algorithm>
#include <tuple>

namespace quendril {

// A form already waiting is left as it is; steps are capped at kRelearningSteps, and a due of 0
// makes it due at once.
void RelearningQueue::wait(const Form& form, int steps) {
    if (steps <= 0 || waits(form))
        return;
    m_waiting.push_back({form, std::min(steps, kRelearningSteps), 0, m_order++});
}

void RelearningQueue::reviewed(const Form& form, bool missed, std::int64_t question,
                               RandomSource& random) {
    const auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [&](const Waiting& each) { return each.form == form; });
    // A form not waiting counts as zero steps, so a right answer gives 0 and it stays out, while a
    // miss gives kRelearningSteps.
    const int steps = relearningAfter(found == m_waiting.end() ? 0 : found->steps, missed);
    if (steps == 0) {
        if (found != m_waiting.end())
            m_waiting.erase(found);
        return;
    }
    // At question 10, a draw of 3 gives due 14, so questions 11 to 13 come in between.
    const std::int64_t due = question + 1 + random.InRange(kFewestBetween, kMostBetween);
    if (found == m_waiting.end())
        m_waiting.push_back({form, steps, due, m_order++});
    else
        *found = {form, steps, due, m_order++};
}

bool RelearningQueue::waits(const Form& form) const {
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&](const Waiting& each) { return each.form == form; });
}

// Steps are negated so that the ascending tuple comparison puts more steps first; ties go to the
// earlier due, then to the smaller order.
bool RelearningQueue::before(const Waiting& one, const Waiting& other) {
    // More steps to go is an earlier step.
    return std::tuple(-one.steps, one.due, one.order) <
           std::tuple(-other.steps, other.due, other.order);
}

} // namespace quendril
