// Learners for measuring the draw by weak spots. One has one weak spot: they always miss the noun
// in the dative (the verb form right, the noun not, then the whole answer right), and answer
// every other question right at the first try. What each question asked is kept, and the measures
// of the draw are worked out from many runs.
#pragma once

#include "core/drill.h"
#include "support/memoryview.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quendril::test {

struct AskedQuestion {
    int caseNumber = -1; // the case asked (0: an infinitive follows); -1: none
    std::vector<std::string> forms;
    std::vector<bool> missed; // beside each form
};

// Answers `questions` questions of `drill`, calling `beforeEach` before each (to move a clock).
std::vector<AskedQuestion> answerWithWeakDative(Drill& drill, MemoryView& view, int questions,
                                                const std::function<void()>& beforeEach);

// A learner who misses one question in four (drawn from `seed`): the verb form, the noun or both,
// each as likely, then answers it right; every other question right at the first try.
std::vector<AskedQuestion> answerMissingOneInFour(Drill& drill, MemoryView& view, int questions,
                                                  unsigned seed,
                                                  const std::function<void()>& beforeEach);

struct DrawMeasures {
    std::array<double, 7> caseShare{}; // mean share of questions asking each case
    double missedBackWithin10 = 0;     // share of forms missed that were asked again within 10
    double rightNotBackWithin20 = 0;   // share of forms right at the first try not asked within 20
    double medianWaitOfMissed = 0;     // questions until a form missed is asked again (the median)
    int misses = 0;                    // the forms missed with ten questions after them
};

[[nodiscard]] DrawMeasures measure(const std::vector<std::vector<AskedQuestion>>& runs);

} // namespace quendril::test
