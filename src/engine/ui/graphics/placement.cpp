/*
 * Holds the flat geometry that relates local space to the screen, with helpers for rectangles. A
 * placement maps a point to origin + right * x + up * y; Of reads these vectors from the world
 * matrix, and Inverse leads back from the screen.
 */
#include "engine/ui/graphics/placement.h"

#include "engine/scene/transform.h"

#include <glm/mat4x4.hpp>

namespace Orvel {

Placement Placement::Of(const Transform& transform)
{
    const Matrix4 world = transform.LocalToWorld();
    // Columns 0 and 1 are where the x and y axes go, column 3 is the translation; z is dropped.
    return {Vector2(world[3]), Vector2(world[0]), Vector2(world[1])};
}

Rect Placement::Map(const Rect& local) const
{
    const Vector2 center = Map(local.Center());
    // Absolute values keep mirrored axes from shrinking the box. A unit square turned by 45
    // degrees becomes about 1.41 wide.
    const float width = std::abs(right.x * local.width) + std::abs(up.x * local.height);
    const float height = std::abs(right.y * local.width) + std::abs(up.y * local.height);
    return {center.x - width / 2, center.y - height / 2, width, height};
}

std::optional<Placement> Placement::Inverse() const
{
    const float determinant = right.x * up.y - up.x * right.y;
    // Besides 0, this turns away NaN, infinity and values too tiny to divide by.
    if (!std::isnormal(determinant))
        return std::nullopt;
    Placement inverse{{0, 0}, Vector2(up.y, -right.y) / determinant, Vector2(-up.x, right.x) / determinant};
    // The inverse's origin is still 0 here, so Map only turns and scales.
    inverse.origin = -inverse.Map(origin);
    return inverse;
}

float Placement::Scale() const
{
    return std::sqrt(std::max(right.x * right.x + right.y * right.y, up.x * up.x + up.y * up.y));
}

Rect Intersect(const Rect& a, const Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    // Without the floor of 0, rectangles that lie apart would get negative sizes.
    return {left, bottom, std::max(std::min(a.x + a.width, b.x + b.width) - left, 0.0f),
            std::max(std::min(a.y + a.height, b.y + b.height) - bottom, 0.0f)};
}

Rect Grow(const Rect& rect, float margin)
{
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

bool HasArea(const Rect& rect)
{
    return rect.width > 0 && rect.height > 0;
}

Rect BoundsOf(std::span<const UiQuad> quads)
{
    if (quads.empty())
        return {};
    // Starting from a real corner keeps (0, 0) out of the bounds.
    Vector2 min = quads.front().corners.front().position;
    Vector2 max = min;
    for (const UiQuad& quad : quads) {
        for (const UiVertex& corner : quad.corners) {
            min = {std::min(min.x, corner.position.x), std::min(min.y, corner.position.y)};
            max = {std::max(max.x, corner.position.x), std::max(max.y, corner.position.y)};
        }
    }
    return Rect::FromCorners(min, max);
}

float RoundedRectDistance(const Rect& rect, Vector4 radii, Vector2 point)
{
    const Vector2 p = point - rect.Center();
    const float radius = p.y > 0 ? (p.x < 0 ? radii.x : radii.y) : (p.x < 0 ? radii.w : radii.z);
    // With all radii 10 on a 100 by 100 rectangle, a point 50 to the right of the centre gives q =
    // (10, -40) and a distance of 10 + 0 - 10 = 0.
    const Vector2 q = Vector2(std::abs(p.x), std::abs(p.y)) - rect.Size() / 2.0f + radius;
    return std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

} // namespace Orvel
