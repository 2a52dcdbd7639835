// The mean predicted recall of the forms met, by case and by person.
#include "core/recall.h"

#include <gtest/gtest.h>

#include <vector>

namespace quendril {
namespace {

// Times are in milliseconds, and one day is 86,400,000 of them.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;
constexpr std::int64_t kNow = 1796990400000;

// Builds one memory of "pira" for a given part and case or person number. Its last review lies
// `daysAgo` before kNow, so 0.5 days puts it 43,200,000 ms back.
FormMemory form(FormPart part, int number, double stability, double daysAgo) {
    FormMemory memory;
    memory.key = {"pira", "the tower", part, number};
    memory.state = {stability, 5};
    memory.lastReview = kNow - static_cast<std::int64_t>(daysAgo * static_cast<double>(kDay));
    return memory;
}

// Case 3 holds two forms, 0.9 and 1, and so has a mean of 0.95. The verb form counts under person
// 2 only. Case 5, at half a day with stability 2, lies strictly between 0.9 and 0.99.
TEST(MeanRecall, AveragesTheFormsOfEachCaseAndPerson) {
    const std::vector<FormMemory> forms{
        form(FormPart::NounForm, 3, 4, 4),     // at its stability: 0.9
        form(FormPart::NounForm, 3, 4, 0),     // just reviewed: 1
        form(FormPart::VerbForm, 2, 10, 10),   // 0.9
        form(FormPart::Preposition, 0, 1, 30), // under neither
        form(FormPart::NounForm, 5, 2, 0.5),   // half a day ago: below 1
    };
    const MeanRecall mean = meanRecall(forms, kNow);
    ASSERT_TRUE(mean.byCase[3]);
    EXPECT_NEAR(*mean.byCase[3], 0.95, 1e-9);
    ASSERT_TRUE(mean.byPerson[2]);
    EXPECT_NEAR(*mean.byPerson[2], 0.9, 1e-9);
    ASSERT_TRUE(mean.byCase[5]);
    EXPECT_LT(*mean.byCase[5], 0.99);
    EXPECT_GT(*mean.byCase[5], 0.9);
    EXPECT_FALSE(mean.byCase[4]);
    EXPECT_FALSE(mean.byPerson[0]) << "the preposition counts under no person";
    EXPECT_FALSE(mean.byCase[0]);
}

// An empty list leaves every case and every person without a value, rather than with zero.
TEST(MeanRecall, IsNothingWithoutForms) {
    const MeanRecall mean = meanRecall({}, kNow);
    for (const auto& value : mean.byCase)
        EXPECT_FALSE(value);
    for (const auto& value : mean.byPerson)
        EXPECT_FALSE(value);
}

} // namespace
} // namespace quendril
