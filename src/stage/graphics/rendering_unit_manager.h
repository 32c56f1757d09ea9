#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

class Material;
class RenderingUnitTexture;

/// Makes the rendering units of the screens and keeps them apart, far from any stage, under one light. Get it from the
/// component locator.
class RenderingUnitManager final : public Component {
public:
    /// Metres between neighbouring units.
    static constexpr float UnitIntervalPositionX = 20;
    static constexpr Vector3 RenderingPosition{0, 500, 0};
    /// The band of virtual-camera priorities of each camera depth.
    static constexpr int32_t VCamPriorityOffset = 100;

    /// Empty when the template is broken.
    Handle<RenderingUnitTexture> Create(int32_t depth);
    /// Destroys it, and closes up the others.
    void Remove(Handle<RenderingUnitTexture> unit);
    /// Of the images that show the units.
    const Ref<Material>& MaterialForRenderingUnit() const { return materialForRenderingUnit; }
    const std::vector<Handle<RenderingUnitTexture>>& RenderingUnitTextures() const { return renderingUnitTextures; }

    void OnWake() override;
    void OnDestroy() override;

private:
    Handle<EngineObject> renderingUnitLight;
    std::vector<Handle<RenderingUnitTexture>> renderingUnitTextures;
    Ref<Material> materialForRenderingUnit;
};

} // namespace Orvel
