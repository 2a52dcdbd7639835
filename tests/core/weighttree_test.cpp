// The weight tree: the sum of its weights, and the slot whose share holds a point, after the
// weights are set as the draw sets them.
#include "core/weighttree.h"

#include <gtest/gtest.h>

#include <string>

namespace quendril {
namespace {

struct TreeCase {
    const char* name;
    std::vector<double> weights;
    double point;
    std::int32_t slot;
};

class WeightTreeTest : public testing::TestWithParam<TreeCase> {};

TEST_P(WeightTreeTest, FindsTheSlotWhoseShareHoldsThePoint) {
    WeightTree tree;
    // Added with other weights first and set afterwards, as the draw changes them.
    for (std::size_t i = 0; i < GetParam().weights.size(); ++i)
        tree.add(static_cast<double>(i) + 7);
    for (std::size_t i = 0; i < GetParam().weights.size(); ++i)
        tree.set(static_cast<std::int32_t>(i), GetParam().weights[i]);
    double sum = 0;
    for (const double weight : GetParam().weights)
        sum += weight;
    EXPECT_DOUBLE_EQ(tree.total(), sum);
    EXPECT_EQ(tree.find(GetParam().point), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Points, WeightTreeTest,
                         testing::Values(TreeCase{"Start", {1, 2, 3}, 0, 0},
                                         TreeCase{"InFirst", {1, 2, 3}, 0.99, 0},
                                         TreeCase{"SecondBegins", {1, 2, 3}, 1, 1},
                                         TreeCase{"LastEnds", {1, 2, 3}, 5.99, 2},
                                         TreeCase{"PastTheEnd", {1, 2, 3}, 6, 2},
                                         TreeCase{"EmptySlotsSkipped", {2, 0, 0, 3}, 2, 3},
                                         TreeCase{"EmptyLastSlot", {2, 3, 0}, 5, 1},
                                         TreeCase{"EmptyFirstSlot", {0, 1, 0}, 0, 1},
                                         TreeCase{"Many", std::vector<double>(37, 0.5), 10.25, 20}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace quendril
