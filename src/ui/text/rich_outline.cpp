/*
 * Draws an outline by adding shifted, recoloured copies of a graphic's quads to its mesh,
 * `copyCount` times as many as it had.
 */
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"

#include <numbers>

namespace Orvel {
namespace {

/// Outlines a graphic with copies of itself, set round it in a circle from the top clockwise.
class RichOutline final : public MeshModifier {
public:
    void ModifyMesh(UiMesh& mesh) override
    {
        if (GetComponent<Graphic>()->GetColor().a == 0)
            return;
        UiMesh copies;
        for (int32_t i = 0; i < copyCount; ++i) {
            // Eight copies stand 45 degrees apart, the first straight up.
            const float angle = 2 * std::numbers::pi_v<float> * i / copyCount;
            for (UiQuad quad : mesh) {
                quad.Move(Vector2(std::sin(angle), std::cos(angle)) * effectDistance);
                // With `useGraphicAlpha`, a corner at half alpha under an effect of 0.5 gives
                // 0.25.
                for (UiVertex& corner : quad.corners)
                    corner.color = effectColor.WithAlpha(effectColor.a * (useGraphicAlpha ? corner.color.a : 1));
                copies.push_back(std::move(quad));
            }
        }
        // In front of the originals, so that these are drawn over them. Gathering them apart keeps
        // the loop from copying copies.
        mesh.insert(mesh.begin(), copies.begin(), copies.end());
    }

private:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1};
    bool useGraphicAlpha = true;
    int32_t copyCount = 8;
    FIELDS(effectColor, effectDistance, useGraphicAlpha, copyCount)
};

} // namespace

REGISTER_COMPONENT(RichOutline);

} // namespace Orvel
