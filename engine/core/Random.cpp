/*
 * Derives two separate sequences from one 32-bit seed, both in process-wide state: Next feeds the
 * ranges, values and circle points, while IdBits steps a counter of its own. InitState restarts
 * both. Until it runs, Next works from a fixed seed, so the draws repeat from run to run.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// xorshift128, seeded like the engine's InitState.
struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
};

// The + 1 avoids the all-zero state, which xorshift could never leave: seed 0 gives x = 0 but y =
// 1.
State Seeded(uint32_t seed) {
    State s;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

bool gSeeded = false;
uint64_t gIdState = 0;

State& Current() {
    static State state = Seeded(0x2545F491u);
    return state;
}

uint32_t Next() {
    State& s = Current();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Current() = Seeded(seed);
    gIdState = 0x9E3779B97F4A7C15ull ^ seed;
    gSeeded = true;
}

bool Random::seeded() {
    return gSeeded;
}

uint64_t Random::IdBits() {
    // splitmix64
    uint64_t z = (gIdState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Taken in 64 bits, as max - min may not fit an int. Range(-2, 3) has span 5, so a draw of 7
    // gives -2 + 2 = 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::value() {
    // 23 bits convert to float exactly, so both 0 and 1 can come out.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2 * Mathf::PI;
    // The square root spreads points evenly over the area: a quarter of them fall within radius
    // 0.5.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector2 Random::onUnitCircle() {
    float angle = value() * 2 * Mathf::PI;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace engine
