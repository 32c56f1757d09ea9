/*
 * Builds rendering units from a layout template and lines them up along x under this object, which
 * survives scene changes. OnWake has to run first, as it makes the light and the material. Create
 * appends a unit after the last one, while Remove destroys one and renumbers the rest, so the
 * order of the list is also the order in space.
 */
#include "stage/graphics/rendering_unit_manager.h"

#include "base/log.h"
#include "engine/layout/layouts.h"
#include "engine/render/material_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "stage/graphics/rendering_unit_texture.h"

namespace Orvel {

void RenderingUnitManager::OnWake()
{
    GetObject()->KeepAcrossScenes();
    renderingUnitLight = Layouts::Create("RenderingUnitLight", GetTransform());
    // A copy of its own, which the units' post effects switch.
    materialForRenderingUnit = Layouts::ReadData<MaterialSettings>("RenderingUnitImage")->Build([](std::string_view) {
        return Ref<Texture>();
    });
    GetTransform()->SetLocalPosition(RenderingPosition);
}

Handle<RenderingUnitTexture> RenderingUnitManager::Create(int32_t depth)
{
    const Handle<RenderingUnitTexture> unit =
        Layouts::Create("RenderingUnit", GetTransform())->GetComponent<RenderingUnitTexture>();
    if (!unit) {
        LogError("Failed Instantiate of RenderingUnit");
        return nullptr;
    }
    // Depth 2 gives an offset of 200, which keeps its camera priorities apart from those of depth
    // 1 at 100.
    unit->SetVCamPriorityOffset(depth * VCamPriorityOffset);
    unit->SetCameraDepth(static_cast<float>(depth));
    if (!renderingUnitTextures.empty()) {
        const float lastX = renderingUnitTextures.back()->GetTransform()->LocalPosition().x;
        unit->GetTransform()->SetLocalPosition({lastX + UnitIntervalPositionX, 0, 0});
    }
    renderingUnitTextures.push_back(unit);
    return unit;
}

void RenderingUnitManager::Remove(Handle<RenderingUnitTexture> unit)
{
    if (!unit)
        return;
    // The handle leaves the list before its object is destroyed, so the loop below moves survivors
    // only: of units at 0, 20 and 40, removing the middle one brings the last to 20.
    std::erase(renderingUnitTextures, unit);
    Destroy(unit->GetObject());
    for (size_t i = 0; i < renderingUnitTextures.size(); ++i)
        renderingUnitTextures[i]->GetTransform()->SetLocalPosition(
            {UnitIntervalPositionX * static_cast<float>(i), 0, 0});
}

void RenderingUnitManager::OnDestroy()
{
    for (const Handle<RenderingUnitTexture>& unit : renderingUnitTextures) {
        if (unit)
            Destroy(unit->GetObject());
    }
    renderingUnitTextures.clear();
}

REGISTER_COMPONENT(RenderingUnitManager);

} // namespace Orvel
