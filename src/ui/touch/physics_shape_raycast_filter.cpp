/*
 * Narrows an image's touch area to its sprite's outlines, by bringing the screen point into the
 * sprite's space and testing it against each polygon. Being inside any one is enough.
 */
#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

float CrossProduct(Vector2 u, Vector2 v)
{
    return u.x * v.y - u.y * v.x;
}

/// By the number of edges that lie to the right of the point.
bool IsInPolygon(const std::vector<Vector2>& polygon, Vector2 point)
{
    bool isInside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 lower = polygon[i] - point;
        Vector2 upper = polygon[(i + 1) % polygon.size()] - point;
        // Ordering the ends by height makes the polygon's winding irrelevant.
        if (lower.y > upper.y)
            std::swap(lower, upper);
        // Only one end is inclusive, so a corner level with the point is not counted twice, and
        // level edges never count. From (1, -1) to (1, 1) the product is 2, so that edge lies to
        // the right.
        if (lower.y <= 0 && upper.y > 0 && CrossProduct(lower, upper) > 0)
            isInside = !isInside;
    }
    return isInside;
}

/// Lets an image be touched only inside the outlines of its sprite.
class PhysicsShapeRaycastFilter final : public Component, public IHitFilter {
public:
    bool AcceptsHit(Vector2 screenPoint) const override
    {
        const Ref<Sprite>& sprite = image->GetSprite();
        const std::optional<Vector2> local = ScreenToLocal(*GetTransform(), screenPoint);
        if (!sprite || !local)
            return false;
        const Rect& rect = GetRectTransform()->GetRect();
        // From a fraction of the rectangle to sprite units from the pivot: three quarters across,
        // with pivot 0.5 and size 2, gives 0.5.
        const Vector2 point = ((*local - rect.Min()) / rect.Size() - sprite->pivot) * sprite->Size();
        return Any(sprite->outlines, [&](const std::vector<Vector2>& outline) { return IsInPolygon(outline, point); });
    }

private:
    Handle<Image> image;
    FIELDS(image)
};

} // namespace

REGISTER_COMPONENT(PhysicsShapeRaycastFilter);

} // namespace Orvel
