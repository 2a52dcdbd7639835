// An answer as the record keeps it, for the tests of the record: "he sees the tower", asked of
// the sample's first verb and noun.
#pragma once

#include "core/answerrecord.h"

#include <cstdint>
#include <string>

namespace quendril::test {

[[nodiscard]] AnswerRecord towerAnswer(std::int64_t time, std::uint64_t number, TryOutcome outcome,
                                       std::string typed = "kalat piram");

} // namespace quendril::test
