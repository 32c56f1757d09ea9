#pragma once

#include "engine/scene/geometry.h"
#include "engine/tween/ease.h"

namespace Orvel {

struct Keyframe {
    double time = 0;
    /// One number stands for all four, and those that are left out are 1. A colour is its channels.
    Vector4 value{0};
    /// The value as it was written, for what cannot be blended.
    std::string text;
    /// The way here from the key before. With none, the value switches at this key.
    std::optional<Ease> ease = Ease::Linear;
};

/// A value over time, written as "0: 0, 0.4: 1 OutBack". It holds before its first key and after its last.
class Curve {
public:
    /// `ease` is for the keys that name none. Throws `std::invalid_argument`.
    static Curve Parse(std::string_view text, std::optional<Ease> ease = Ease::Linear);

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return keys; }
    /// How many numbers its longest value has. Zero when some value is not made of numbers.
    int Width() const { return width; }

    /// Zero with no keys.
    Vector4 Sample(double time) const;
    float Evaluate(double time) const { return Sample(time).x; }
    /// The last key that is not after that time, or else the first.
    const Keyframe& KeyAt(double time) const;

private:
    std::vector<Keyframe> keys;
    int width = 0;
};

} // namespace Orvel
