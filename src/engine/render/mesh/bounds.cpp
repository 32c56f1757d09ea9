/*
 * Computes axis-aligned boxes, kept as a centre and half sizes, by going through their corners to
 * grow them.
 */
#include "engine/render/mesh/bounds.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

namespace Orvel {

Bounds Bounds::Around(std::span<const Vector3> points)
{
    if (points.empty())
        return {};
    // Starting from zero instead would pull the origin into the box.
    Vector3 min = points.front();
    Vector3 max = points.front();
    for (const Vector3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return FromMinMax(min, max);
}

void Bounds::Encapsulate(Vector3 point)
{
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const
{
    const Vector3 middle(matrix * Vector4(center, 1));
    Vector3 reach{0};
    // Each axis of the box adds its absolute share, which covers all eight corners without
    // visiting them. Extents (2, 1, 1) turned 90 degrees about Z become (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Vector3(matrix[axis]) * extents[axis]);
    return {middle, reach};
}

bool Bounds::Contains(Vector3 point) const
{
    const Vector3 offset = glm::abs(point - center);
    // Points on the surface count as inside.
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

} // namespace Orvel
