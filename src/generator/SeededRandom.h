#pragma once
// The generator's source of chance. A seed must give the same puzzle on every
// machine and with every version of the standard library, so the numbers come
// from a fixed algorithm (xoshiro256**, seeded through splitmix64) and are
// turned into ranges with integer arithmetic only: the standard library's
// distributions are free to differ between implementations.
#include <cstdint>

namespace velin::generator {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed)
    {
        for (uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
            z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
            word = z ^ (z >> 31);
        }
    }

    uint64_t Next()
    {
        const uint64_t result = Rotate(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotate(state_[3], 45);
        return result;
    }

    // A number from 0 to n - 1 (n at least 1, below 2^31): the top 32 bits
    // scaled, whose bias (n / 2^32) is far below anything a picture could show.
    int Below(int n) { return static_cast<int>(((Next() >> 32) * uint64_t(n)) >> 32); }

    // A number from low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }

    // True with a chance of `percent` in a hundred.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    static uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state_[4];
};

} // namespace velin::generator
