// The program's random source.
#include "random.h"

namespace quendril {

SystemRandom::SystemRandom()
    : m_engine(std::random_device{}()) {}

std::int32_t SystemRandom::InRange(std::int32_t min, std::int32_t max) {
    // An empty or reversed range returns min without drawing, so the engine is not advanced.
    if (max <= min)
        return min;
    return std::uniform_int_distribution<std::int32_t>(min, max)(m_engine);
}

} // namespace quendril
