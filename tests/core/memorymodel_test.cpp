// The memory model against the reference implementation's numbers: every review of 200 sequences
// (same-day reviews and fractional days among them), written by scripts/fsrs-reference from
// ts-fsrs, the model's state carried from one review to the next.
#include "core/memorymodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace quendril::fsrs {
namespace {

// Retrievability and difficulty to 1e-4. Stability, which runs from 0.001 to 36500 days, to 1e-4
// of itself: an absolute 1e-4 would let a tenth of the least pass, and ask more than the
// reference's own rounding gives at the greatest (it rounds each step to 1e-8, which moves a
// stability of 11500 days by 1.3e-4).
constexpr double kTolerance = 1e-4;
double stabilityTolerance(double expected) {
    return kTolerance * std::abs(expected);
}

TEST(MemoryModel, AgreesWithTheReferenceImplementation) {
    std::ifstream fixture(std::filesystem::path(QUENDRIL_FIXTURES) / "fsrs-reference.tsv");
    ASSERT_TRUE(fixture) << "the fixture is missing";
    std::optional<MemoryState> state;
    int reviews = 0;
    int sameDay = 0;
    int fractional = 0;
    // The reference's version and its parameters, which must be the model's.
    std::string line;
    ASSERT_TRUE(std::getline(fixture, line));
    const std::string head = "# ts-fsrs 5.4.2, FSRS-6 default parameters: ";
    ASSERT_TRUE(line.starts_with(head)) << line;
    std::istringstream parameters(line.substr(head.size()));
    for (const double parameter : kDefaultParameters) {
        double reference = 0;
        ASSERT_TRUE(parameters >> reference);
        EXPECT_EQ(parameter, reference);
    }
    int leastStability = 0;
    int greatestStability = 0;
    while (std::getline(fixture, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string sequence, review, days, rating, recall, stability, difficulty;
        std::getline(fields, sequence, '\t');
        std::getline(fields, review, '\t');
        std::getline(fields, days, '\t');
        std::getline(fields, rating, '\t');
        std::getline(fields, recall, '\t');
        std::getline(fields, stability, '\t');
        std::getline(fields, difficulty, '\t');
        SCOPED_TRACE(line);
        if (review == "0")
            state.reset();
        const double elapsed = std::stod(days);
        if (state) {
            EXPECT_NEAR(retrievability(elapsed, state->stability), std::stod(recall), kTolerance);
            sameDay += elapsed == 0 ? 1 : 0;
            fractional += elapsed != std::floor(elapsed) ? 1 : 0;
        }
        state = nextState(state, elapsed, static_cast<Rating>(std::stoi(rating)));
        EXPECT_NEAR(state->stability, std::stod(stability),
                    stabilityTolerance(std::stod(stability)));
        leastStability += std::stod(stability) == 0.001 ? 1 : 0;
        greatestStability += std::stod(stability) == 36500 ? 1 : 0;
        EXPECT_NEAR(state->difficulty, std::stod(difficulty), kTolerance);
        ++reviews;
    }
    EXPECT_GT(reviews, 1000);
    EXPECT_GT(sameDay, 100) << "same-day reviews are where FSRS-6 differs most from FSRS-5";
    EXPECT_GT(fractional, 100);
    EXPECT_GT(leastStability, 0);
    EXPECT_GT(greatestStability, 0);
}

TEST(MemoryModel, RecallFallsToNinetyPercentAtTheStability) {
    EXPECT_DOUBLE_EQ(retrievability(0, 3.5), 1.0);
    EXPECT_NEAR(retrievability(3.5, 3.5), 0.9, 1e-12);
    EXPECT_GT(retrievability(0.25, 3.5), retrievability(0.5, 3.5)) << "a fraction of a day counts";
}

} // namespace
} // namespace quendril::fsrs
