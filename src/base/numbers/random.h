#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace Orvel {

/// Chance that nobody else has to reproduce: which voice plays, where a sparkle lands. Not for secrets.
namespace Random {

/// From `min` up to but not including `max`. It is `min` when the two are equal.
int32_t Range(int32_t min, int32_t max);
float Range(float min, float max);
/// From 0 up to but not including 1.
float Value();

/// Replaces the generator by one that gives numbers from 0 up to but not including 1. An empty function brings it back.
void SetSource(std::function<double()> source);

} // namespace Random

/// The xorshift-128 generator. The server runs the same one from the same seed, so it must match bit for bit.
class Xorshift {
public:
    using Seed = std::array<uint32_t, 4>;

    /// Unseeded: every draw is the minimum until a seed is set.
    Xorshift() = default;
    explicit Xorshift(const Seed& seeds) { SetSeed(seeds); }

    /// A seed that is or holds a zero is logged and ignored.
    void SetSeed(const Seed& seeds);
    void SetSeed(uint32_t seedNumber);
    Seed GetSeed() const { return {w, x, y, z}; }

    uint32_t Next();
    /// Both ends included. Always takes exactly one step.
    int32_t Range(int32_t min, int32_t max);

private:
    uint32_t w = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
};

} // namespace Orvel
