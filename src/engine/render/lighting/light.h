#pragma once

#include "base/colour.h"
#include "base/enum.h"
#include "engine/scene/component.h"

namespace Orvel {

NAMED_ENUM(LightType, Directional, Point, Spot);

/// Lights what its culling mask lets it, from where its object is and along its +Z. No shadows.
class Light : public Component {
public:
    /// The enabled lights, brightest directional first, then by the order that they were enabled.
    static std::vector<Handle<Light>> All();

    void OnEnable() override;
    void OnDisable() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    /// Point and spot lights reach this far, fading to nothing.
    float range = 10;
    /// The whole cone of a spot light, in degrees.
    float spotAngle = 30;
    int32_t cullingMask = -1;
    FIELDS(type, color, intensity, range, spotAngle, cullingMask)
};

} // namespace Orvel
