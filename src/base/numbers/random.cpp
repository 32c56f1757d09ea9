/*
 * Two separate ways to draw chance numbers. The functions of `Random` go through `NextFraction`,
 * which asks the replacement source when one is set and otherwise a generator of the calling
 * thread. `Xorshift` uses neither: it steps its own four words, so a seed repeats its numbers.
 */
#include "base/numbers/random.h"

#include "base/log.h"
#include "base/numbers/numeric.h"

#include <random>

namespace Orvel {
namespace {

std::function<double()> replacementSource;

double NextFraction()
{
    if (replacementSource)
        return replacementSource();
    thread_local std::mt19937 generator(std::random_device{}());
    return generator() * 0x1p-32;
}

} // namespace

int32_t Random::Range(int32_t min, int32_t max)
{
    // Subtracted as doubles, since the span from the lowest to the highest int32_t, 4294967295,
    // does not fit an int32_t.
    const double width = static_cast<double>(max) - min;
    return static_cast<int32_t>(min + TruncateToLong(NextFraction() * width));
}

float Random::Range(float min, float max)
{
    return LerpUnclamped(min, max, Value());
}

float Random::Value()
{
    // Narrowing by rounding could reach 1.
    return static_cast<float>(std::floor(NextFraction() * 0x1p24) * 0x1p-24);
}

void Random::SetSource(std::function<double()> source)
{
    replacementSource = std::move(source);
}

void Xorshift::SetSeed(const Seed& seeds)
{
    if (std::count(seeds.begin(), seeds.end(), 0u) > 0) {
        LogError("The seed is 0.");
        return;
    }
    w = seeds[0];
    x = seeds[1];
    y = seeds[2];
    z = seeds[3];
}

void Xorshift::SetSeed(uint32_t seedNumber)
{
    if (seedNumber == 0) {
        LogError("seedNumber is 0.");
        return;
    }
    w = seedNumber;
    x = seedNumber << 13;
    y = (seedNumber >> 9) ^ (seedNumber << 19);
    z = y >> 7;
}

uint32_t Xorshift::Next()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

int32_t Xorshift::Range(int32_t min, int32_t max)
{
    const int32_t count = max - min + 1;
    // Widened to 64 bits, a large draw does not turn negative. From 1 to 6, a draw of 13 leaves 1
    // and gives 2.
    return min + static_cast<int32_t>(Remainder(int64_t{Next()}, count));
}

} // namespace Orvel
