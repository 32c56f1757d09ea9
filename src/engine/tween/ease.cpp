#include "engine/tween/ease.h"

#include <numbers>

namespace Orvel {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Elastic(float t)
{
    constexpr float Period = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / Period);
}

float Back(float t)
{
    constexpr float TenPercentOvershoot = 1.70158f;
    return t * t * ((TenPercentOvershoot + 1) * t - TenPercentOvershoot);
}

/// Four arcs of one parabola, each twice as wide as the one before. The last is cut at its peak.
float Bounce(float t)
{
    constexpr float Length = 2.75f;
    float position = t * Length;
    float halfWidth = 0.125f;
    while (position > 2 * halfWidth) {
        position -= 2 * halfWidth;
        halfWidth *= 2;
    }
    return position * (2 * halfWidth - position);
}

/// The "in" curve of each family, in the order of `Ease`.
constexpr float (*Families[])(float) = {
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    Back,
    Bounce,
};

} // namespace

float Eased(Ease ease, float t)
{
    if (t <= 0 || t >= 1 || ease < Ease::InSine || ease > Ease::InOutBounce)
        return std::clamp(t, 0.0f, 1.0f);

    enum Direction { In, Out, InOut, DirectionCount };
    const int32_t index = ToInt(ease) - ToInt(Ease::InSine);
    const auto curve = Families[index / DirectionCount];
    switch (index % DirectionCount) {
    case In: return curve(t);
    case Out: return 1 - curve(1 - t);
    default: return t < 0.5f ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
    }
}

} // namespace Orvel
