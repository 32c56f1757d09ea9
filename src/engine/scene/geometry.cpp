/*
 * Works out rotations with glm and tests rectangles against points and each other. Rotations are
 * converted to glm's type and back around each calculation. Directions shorter than `Tiny` give
 * the identity, as they cannot be normalised.
 */
#include "engine/scene/geometry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Orvel {
namespace {

constexpr float Tiny = 1e-6f;

glm::quat ToGlm(Quaternion q)
{
    return {q.w, q.x, q.y, q.z};
}

Quaternion FromGlm(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}

// Brings an angle from `atan2`, between -180 and 180 degrees, into one positive turn: -90 becomes
// 270. A tiny negative such as -0.00005 becomes 0, where adding 360 would give almost a full turn.
float ToDegreesInTurn(double radians)
{
    const double degrees = glm::degrees(radians);
    constexpr double RoundingNoise = 1e-4;
    return static_cast<float>(degrees < -RoundingNoise ? degrees + 360 : std::max(degrees, 0.0));
}

} // namespace

Quaternion Quaternion::Euler(Vector3 degrees)
{
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    if (glm::length(axis) < Tiny)
        return {};
    return FromGlm(glm::angleAxis(degrees * RadiansPerDegree, glm::normalize(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    if (glm::length(forward) < Tiny)
        return {};
    forward = glm::normalize(forward);
    const Vector3 side = glm::cross(up, forward);
    // With `up` along `forward` there is no sideways direction to normalise, so the shortest turn
    // from +Z serves instead.
    if (glm::length(side) < Tiny)
        return FromTo({0, 0, 1}, forward);
    const Vector3 right = glm::normalize(side);
    return FromGlm(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to)
{
    if (glm::length(from) < Tiny || glm::length(to) < Tiny)
        return {};
    return FromGlm(glm::quat(glm::normalize(from), glm::normalize(to)));
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t)
{
    return FromGlm(glm::normalize(glm::slerp(ToGlm(from), ToGlm(to), t)));
}

Vector3 Quaternion::EulerAngles() const
{
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    // Never negative, so X comes out within 90 degrees of level: -30 is reported as 330.
    const double cosX = std::hypot(m[2][0], m[2][2]);
    const float aboutX = ToDegreesInTurn(std::atan2(-m[2][1], cosX));
    // Looking straight up or down, Y and Z turn about the same axis.
    if (cosX < Tiny)
        return {aboutX, ToDegreesInTurn(std::atan2(-m[0][2], m[0][0])), 0};
    return {aboutX, ToDegreesInTurn(std::atan2(m[2][0], m[2][2])), ToDegreesInTurn(std::atan2(m[0][1], m[1][1]))};
}

Vector3 Quaternion::operator*(Vector3 point) const
{
    return ToGlm(*this) * point;
}

bool Rect::Contains(Vector2 point) const
{
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x 10
// misses one starting there.
bool Rect::Overlaps(const Rect& other) const
{
    return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
}

} // namespace Orvel
