#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Orvel {

// X points right, Y up and Z away from the viewer. Angles are in degrees. Give vector members an initialiser: `{}`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
/// Only declared here: include <glm/mat4x4.hpp> to use one.
using Matrix4 = glm::mat<4, 4, float>;

inline constexpr float DegreesPerRadian = 57.29578f;
inline constexpr float RadiansPerDegree = 0.017453292f;

/// A rotation.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    /// About Z, then X, then Y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Turns +Z to `forward`, with +Y as near to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    static Quaternion FromTo(Vector3 from, Vector3 to);
    /// Along the shorter arc. `t` is not clamped.
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    /// `other` first, then this. Inline, as it is in every walk up a hierarchy.
    Quaternion operator*(Quaternion other) const
    {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    Vector3 operator*(Vector3 point) const;
    bool operator==(const Quaternion&) const = default;
};

/// An upright rectangle, from its lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// The upper and right edges are outside.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

} // namespace Orvel
