// The memory model against the reference implementation's numbers: every review of 200 sequences
// (same-day reviews and fractional days among them), written by scripts/fsrs-reference from
// ts-fsrs, the model's state carried from one review to the next.
#include "core/memorymodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace quendril::fsrs {
namespace {

constexpr double kTolerance = 1e-4;

TEST(MemoryModel, AgreesWithTheReferenceImplementation) {
    std::ifstream fixture(std::filesystem::path(QUENDRIL_FIXTURES) / "fsrs-reference.tsv");
    ASSERT_TRUE(fixture) << "the fixture is missing";
    std::optional<MemoryState> state;
    int reviews = 0;
    int sameDay = 0;
    int fractional = 0;
    std::string line;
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
        EXPECT_NEAR(state->stability, std::stod(stability), kTolerance);
        EXPECT_NEAR(state->difficulty, std::stod(difficulty), kTolerance);
        ++reviews;
    }
    EXPECT_GT(reviews, 1000);
    EXPECT_GT(sameDay, 100) << "same-day reviews are where FSRS-6 differs most from FSRS-5";
    EXPECT_GT(fractional, 100);
}

TEST(MemoryModel, RecallFallsToNinetyPercentAtTheStability) {
    EXPECT_DOUBLE_EQ(retrievability(0, 3.5), 1.0);
    EXPECT_NEAR(retrievability(3.5, 3.5), 0.9, 1e-12);
    EXPECT_GT(retrievability(0.25, 3.5), retrievability(0.5, 3.5)) << "a fraction of a day counts";
}

} // namespace
} // namespace quendril::fsrs
