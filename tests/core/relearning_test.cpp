// Relearning steps: when a form missed is due again, which waiting form comes first, and how
// often the waiting forms may take a question.
#include "core/relearning.h"
#include "support/random.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quendril {
namespace {

using Form = RelearningQueue::Form;
using test::ScriptedRandom;

constexpr Form kVerb{false, 3, 2};
constexpr Form kNoun{true, 7, 3};
constexpr Form kOther{true, 1, 4};

const auto kAny = [](const Form&) {
    return true;
};

// The first question from `from` on that brings a form back; none within 20.
std::optional<std::int64_t> broughtBackAt(RelearningQueue& queue, std::int64_t from) {
    for (std::int64_t question = from; question < from + 20; ++question) {
        if (queue.next(question, kAny))
            return question;
    }
    return std::nullopt;
}

struct StepsCase {
    const char* name;
    std::vector<bool> reviews; // missed, in order
    int stepsLeft;
};

class RelearningStepsTest : public testing::TestWithParam<StepsCase> {};

TEST_P(RelearningStepsTest, TakeTwoRightFirstTriesInARow) {
    int steps = 0;
    for (const bool missed : GetParam().reviews)
        steps = relearningAfter(steps, missed);
    EXPECT_EQ(steps, GetParam().stepsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Reviews, RelearningStepsTest,
    testing::Values(StepsCase{"NeverMissed", {false, false}, 0}, StepsCase{"Missed", {true}, 2},
                    StepsCase{"MissedThenRight", {true, false}, 1},
                    StepsCase{"MissedThenRightTwice", {true, false, false}, 0},
                    StepsCase{"MissedAgainOnItsSecondStep", {true, false, true}, 2},
                    StepsCase{"MissedTwice", {true, true, false}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RelearningQueue, AFormMissedComesBackAfterThreeToFiveOthers) {
    for (const std::int32_t between : {3, 4, 5}) {
        RelearningQueue queue;
        ScriptedRandom random{{3, 5, between}};
        queue.reviewed(kNoun, true, 10, random);
        EXPECT_EQ(broughtBackAt(queue, 11), 10 + between + 1) << between << " between";
    }
}

TEST(RelearningQueue, AFormLeavesOnceRightTwiceInARow) {
    RelearningQueue queue;
    ScriptedRandom random{{3, 5, 3}, {3, 5, 4}, {3, 5, 5}, {3, 5, 3}};
    queue.reviewed(kVerb, true, 1, random);
    queue.reviewed(kVerb, false, 5, random); // its first step
    EXPECT_TRUE(queue.waits(kVerb));
    EXPECT_EQ(broughtBackAt(queue, 6), 10);
    queue.reviewed(kVerb, true, 10, random); // missed on its second step: from the start
    queue.reviewed(kVerb, false, 16, random);
    EXPECT_TRUE(queue.waits(kVerb));
    ScriptedRandom none;
    queue.reviewed(kVerb, false, 20, none);
    EXPECT_FALSE(queue.waits(kVerb));
    EXPECT_EQ(broughtBackAt(queue, 21), std::nullopt);
    // Right without having been missed: nothing to relearn.
    queue.reviewed(kOther, false, 22, none);
    EXPECT_EQ(queue.size(), 0u);
}

TEST(RelearningQueue, FirstStepsBeforeSecondOnesThenTheEarliestDue) {
    RelearningQueue queue;
    ScriptedRandom random{{3, 5, 3}, {3, 5, 3}, {3, 5, 5}, {3, 5, 3}};
    queue.reviewed(kVerb, true, 1, random);  // due at 5
    queue.reviewed(kVerb, false, 2, random); // its second step, due at 6
    queue.reviewed(kOther, true, 2, random); // a first step, due at 8
    queue.reviewed(kNoun, true, 3, random);  // a first step, due at 7
    EXPECT_EQ(queue.next(8, kAny), kNoun);   // due before kOther, and kVerb is a second step
    EXPECT_EQ(queue.next(9, kAny), std::nullopt) << "at most every other question";
    EXPECT_EQ(queue.next(10, kAny), kNoun) << "still waiting until reviewed";
}

TEST(RelearningQueue, OnlyTheFormsAskableNowAreBroughtBack) {
    RelearningQueue queue;
    queue.wait(kNoun, 2);
    queue.wait(kVerb, 1);
    queue.wait(kVerb, 2); // waits already
    EXPECT_EQ(queue.size(), 2u);
    const auto verbsOnly = [](const Form& form) {
        return !form.noun;
    };
    EXPECT_EQ(queue.next(1, verbsOnly), kVerb);
    EXPECT_EQ(queue.alsoDue(1, [](const Form& form) { return form.noun; }), kNoun);
    EXPECT_EQ(queue.next(3, [](const Form&) { return false; }), std::nullopt);
    EXPECT_EQ(queue.next(4, kAny), kNoun) << "read from the record: due at once, first step first";
}

} // namespace
} // namespace quendril
