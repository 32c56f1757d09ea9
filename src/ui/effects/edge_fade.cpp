/*
 * Fades a graphic by scaling the alpha of its mesh corners, measured along x in the parent's
 * space. Each late update compares the position with the last one and marks the mesh dirty when it
 * has moved, which leads back to ModifyMesh.
 */
#include "ui/effects/edge_fade.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/ui_mesh.h"

#include <algorithm>

namespace Orvel {

float EdgeFade::AlphaAt(float inside, float beyond) const
{
    if (beyond <= 0)
        return 1;
    // With a length of 40, reaching 10 beyond and lying 5 inside gives 5 / 10 = 0.5. The floor of
    // 1 keeps a tiny overhang from dividing by almost nothing.
    return Clamp01(inside / std::max(std::min(length, beyond), 1.0f));
}

void EdgeFade::ModifyMesh(UiMesh& mesh)
{
    const Handle<RectTransform> own = GetRectTransform();
    const Handle<RectTransform> window = own ? own->Parent().As<RectTransform>() : nullptr;
    if (!window)
        return;
    const Rect room = window->GetRect();
    const float offset = own->LocalPosition().x, scale = own->LocalScale().x;
    const float left = offset + own->GetRect().x * scale, right = left + own->GetRect().width * scale;
    const float beyondLeft = room.x - left, beyondRight = right - (room.x + room.width);
    for (UiQuad& quad : mesh)
        for (UiVertex& corner : quad.corners) {
            const float x = offset + corner.position.x * scale;
            corner.color.a *= AlphaAt(x - room.x, beyondLeft) * AlphaAt(room.x + room.width - x, beyondRight);
        }
}

void EdgeFade::OnLateUpdate()
{
    // NaN differs from every number, so the first pass always marks the mesh.
    if (const Handle<RectTransform> own = GetRectTransform(); own && own->LocalPosition().x != lastX) {
        lastX = own->LocalPosition().x;
        SetMeshDirty();
    }
}

REGISTER_COMPONENT(EdgeFade);

} // namespace Orvel
