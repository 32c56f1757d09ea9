#pragma once

#include "engine/scene/geometry.h"

#include <span>

namespace Orvel {

/// A box along the axes, by its centre and half its size.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    /// The smallest box around the points; an empty box at the origin for none.
    static Bounds Around(std::span<const Vector3> points);

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one carried through `matrix`.
    Bounds Transformed(const Matrix4& matrix) const;
    bool Contains(Vector3 point) const;
    bool operator==(const Bounds&) const = default;
};

} // namespace Orvel
