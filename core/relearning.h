// Relearning steps: with Practise Weak Spots on, a form the learner missed is asked again after a
// few other questions, and again after that, until it is right at the first try twice in a row;
// then the memory model alone decides when it comes. The steps are a scheduler on top of the
// model: the ratings and the memory states stay as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quendril {

class RandomSource;

// How many right first tries a form missed needs before it is through its steps.
inline constexpr int kRelearningSteps = 2;

// The steps a form still needs after a review: all of them after a miss, one fewer after a right
// first try, none once through (and for a form never missed).
[[nodiscard]] constexpr int relearningAfter(int steps, bool missed) {
    if (missed)
        return kRelearningSteps;
    return steps > 0 ? steps - 1 : 0;
}

// The forms waiting for their next step, counted in questions: each is due a few questions after
// its last review (3 to 5 others in between, drawn, so that the order does not become
// predictable).
class RelearningQueue final {
public:
    // A verb line's person (0 for a preposition), or a noun's case; indices into the word lists.
    struct Form {
        bool noun = false;
        std::int32_t index = 0;
        std::int32_t number = 0;

        bool operator==(const Form&) const = default;
    };

    static constexpr std::int32_t kFewestBetween = 3;
    static constexpr std::int32_t kMostBetween = 5;

    // A form that was still `steps` from through when the record was read: due at once, after
    // the ones waited for before it.
    void wait(const Form& form, int steps);
    // The form was reviewed in question `question`: missed, it starts its steps again; right, it
    // takes a step, and leaves once through. A form not waiting and right stays out.
    void reviewed(const Form& form, bool missed, std::int64_t question, RandomSource& random);

    // The form that question `question` brings back, among those `askable` accepts: the first
    // steps before the second ones, then the one due earliest, then the one waiting longest.
    // None when none is due, or when the question before brought one back, so that at most every
    // other question comes from the waiting forms.
    template <class Askable>
    [[nodiscard]] std::optional<Form> next(std::int64_t question, const Askable& askable) {
        if (m_lastBrought && *m_lastBrought + 1 >= question)
            return std::nullopt;
        const Waiting* best = nullptr;
        for (const Waiting& each : m_waiting) {
            if (each.due <= question && askable(each.form) && (!best || before(each, *best)))
                best = &each;
        }
        if (!best)
            return std::nullopt;
        m_lastBrought = question;
        return best->form;
    }
    // A form due in question `question` that `fits` accepts, to ask beside the one brought back.
    template <class Fits>
    [[nodiscard]] std::optional<Form> alsoDue(std::int64_t question, const Fits& fits) const {
        const Waiting* best = nullptr;
        for (const Waiting& each : m_waiting) {
            if (each.due <= question && fits(each.form) && (!best || before(each, *best)))
                best = &each;
        }
        return best ? std::optional<Form>(best->form) : std::nullopt;
    }

    [[nodiscard]] bool waits(const Form& form) const;
    [[nodiscard]] std::size_t size() const { return m_waiting.size(); }

private:
    struct Waiting {
        Form form;
        int steps = kRelearningSteps;
        std::int64_t due = 0;
        std::int64_t order = 0; // when it began waiting for this step
    };
    [[nodiscard]] static bool before(const Waiting& one, const Waiting& other);

    std::vector<Waiting> m_waiting;
    std::int64_t m_order = 0;
    std::optional<std::int64_t> m_lastBrought;
};

} // namespace quendril
