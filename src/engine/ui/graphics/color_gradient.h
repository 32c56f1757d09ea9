#pragma once

#include "base/colour.h"
#include "base/json/fields.h"

#include <vector>

namespace Orvel {

/// Colours spread evenly from 0 to 1, blended between. Empty is white throughout.
struct ColorGradient {
    std::vector<Color> colors;
    FIELDS(colors)

    Color Evaluate(float t) const
    {
        if (colors.empty())
            return Color::White();
        if (colors.size() == 1 || t <= 0)
            return colors.front();
        if (t >= 1)
            return colors.back();
        const float at = t * static_cast<float>(colors.size() - 1);
        const auto index = static_cast<size_t>(at);
        return Lerp(colors[index], colors[index + 1], at - static_cast<float>(index));
    }
};

} // namespace Orvel
