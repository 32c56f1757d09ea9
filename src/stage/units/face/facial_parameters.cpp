/*
 * Looks up expressions in the asset that a face setting refers to, and fills in the setting for
 * models that lack one. Lookups return pointers into the asset, so a caller that keeps one has to
 * hold the asset too.
 */
#include "stage/units/face/facial_parameters.h"

#include "base/log.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(FacialSetting);

const std::vector<FacialParameters::FaceParameter>* FacialSetting::Parameters() const
{
    return facialParameters ? &facialParameters->Parameters() : nullptr;
}

const FacialParameters::FaceParameter* FacialSetting::GetFaceParameter(std::string_view facialId) const
{
    const auto* parameters = Parameters();
    if (!parameters) {
        // A missing asset is logged here, while an unknown id just gives null and is left to the
        // caller to report.
        LogError("NotFound FacialSettings.");
        return nullptr;
    }
    for (const auto& parameter : *parameters) {
        if (parameter.Id() == facialId)
            return &parameter;
    }
    return nullptr;
}

// FacialAction reads the meshes in OnWake, so this has to be called before then.
void FacialSetting::Setup(Handle<SkinnedMeshRenderer> eyebrowMesh, Handle<SkinnedMeshRenderer> upperMesh,
                          Handle<SkinnedMeshRenderer> lowerMesh, Ref<FacialParameters> parameters)
{
    eyebrow = eyebrowMesh;
    upper = upperMesh;
    lower = lowerMesh;
    facialParameters = std::move(parameters);
}

void FacialSetting::SetHighlightReach(float offsetX, float offsetTop, float offsetBottom, float limitMaxY,
                                      float limitMinY)
{
    eyeHighlightOffsetX = offsetX;
    eyeHighlightOffsetTop = offsetTop;
    eyeHighlightOffsetBottom = offsetBottom;
    limitHighlightMaxY = limitMaxY;
    limitHighlightMinY = limitMinY;
}

} // namespace Orvel
