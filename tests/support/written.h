// Whether a write to the record went well, as a test asserts it: the record's error, if any, is
// the message of the failure.
#pragma once

#include "store/history.h"

#include <gtest/gtest.h>

#include <optional>

namespace quendril::test {

[[nodiscard]] inline testing::AssertionResult written(const std::optional<History::Error>& error) {
    if (!error)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << error->message;
}

} // namespace quendril::test
