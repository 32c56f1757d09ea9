#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class Texture;

/// A flare drawn over a camera's picture, after its image effects, where a light source (its object) is in view: a glow
/// at the source and rings along the line through the centre. Cameras that see its object's layer draw it.
class LensFlare : public Component {
public:
    /// The enabled flares.
    static std::span<LensFlare* const> All();

    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::White();
    float brightness = 1;
    /// Of the target's height, for the glow at the source.
    float size = 0.25f;
    /// Fades out over this part of the screen's height beyond its edges.
    float fadeMargin = 0.1f;
    /// Hidden when a renderer of these layers stands in front, by its bounds.
    int32_t occlusionMask = 0;
    FIELDS(color, brightness, size, fadeMargin, occlusionMask)
};

} // namespace Orvel
