// Times written out in UTC, as file names and exports give them.
#pragma once

#include <cstdint>
#include <string>

namespace quendril {

// "20261213T231500Z": a moment, to the second, fit for a file name.
[[nodiscard]] std::string compactUtcTime(std::int64_t secondsSince1970);
// "2026-12-13T23:15:00.123Z": a moment in ISO 8601, to the millisecond (rounded down, also before
// 1970).
[[nodiscard]] std::string isoUtcTime(std::int64_t millisecondsSince1970);

} // namespace quendril
