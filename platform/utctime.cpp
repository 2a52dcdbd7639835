// Times in UTC, through the C library's broken-down time.
#include "utctime.h"

#include <cstdio>
#include <ctime>

namespace quendril {

namespace {

// gmtime_r fills this local tm instead of the C library's shared static one.
std::tm utcOf(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    return utc;
}

} // namespace

std::string compactUtcTime(std::int64_t secondsSince1970) {
    const std::tm utc = utcOf(secondsSince1970);
    char stamp[32];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(stamp, length);
}

std::string isoUtcTime(std::int64_t millisecondsSince1970) {
    std::int64_t seconds = millisecondsSince1970 / 1000;
    std::int64_t rest = millisecondsSince1970 % 1000;
    // Division truncates toward zero, so a negative rest borrows a second: -1500 ms gives -1 s and
    // -500, then -2 s and 500, written 23:59:58.500 on the last day of 1969.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const std::tm utc = utcOf(seconds);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The milliseconds are appended after the formatted part, padded to three digits: a rest of 7
    // writes .007Z.
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(rest));
    return text;
}

} // namespace quendril
