#pragma once

#include "engine/ui/graphics/ui_mesh.h"

namespace Orvel {

class Transform;

/// How a transform's plane lies on the screen. Canvases are seen without perspective, so depth drops out.
struct Placement {
    static Placement Of(const Transform& transform);

    Vector2 Map(Vector2 local) const
    {
        return {origin.x + right.x * local.x + up.x * local.y, origin.y + right.y * local.x + up.y * local.y};
    }
    /// The upright rectangle around it.
    Rect Map(const Rect& local) const;
    /// Nothing when the plane is seen edge on.
    std::optional<Placement> Inverse() const;

    /// Screen pixels to a local unit, along the axis that has more.
    float Scale() const;
    bool IsUpright() const { return right.y == 0 && up.x == 0; }

    bool operator==(const Placement&) const = default;

    Vector2 origin{0, 0};
    Vector2 right{1, 0};
    Vector2 up{0, 1};
};

/// It has no area when they do not overlap.
Rect Intersect(const Rect& a, const Rect& b);
Rect Grow(const Rect& rect, float margin);
bool HasArea(const Rect& rect);
Rect BoundsOf(std::span<const UiQuad> quads);

/// From the edge of a rounded rectangle, negative inside. The radii go clockwise from the top left.
float RoundedRectDistance(const Rect& rect, Vector4 radii, Vector2 point);

} // namespace Orvel
