#include "engine/ui/graphics/shape.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/placement.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Orvel {
namespace {

/// Room outside the edge for the pixels that it only partly covers.
constexpr float EdgeMargin = 2;
/// A middle larger than this is worth a draw call of its own, in which no edge has to be worked out.
constexpr float LargeArea = 300 * 300;
/// The part of its radius by which a corner cuts into a rectangle, a little over 1 - sqrt(1/2).
constexpr float CornerIntrusion = 0.3f;

/// One rounded rectangle: a shape or its shadow. It is cut along its middle lines, so that each piece has one corner.
struct Slab {
    void AddTo(UiMesh& mesh) const
    {
        const float largestRadius = std::max({radii.x, radii.y, radii.z, radii.w});
        const float reach = EdgeMargin + edge.softness / 2;
        const Vector2 outer = rect.Size() / 2.0f + reach;
        const Vector2 inner = rect.Size() / 2.0f - (reach + largestRadius * CornerIntrusion + edge.borderWidth + rim);
        const bool isLarge = inner.x > 0 && 4 * inner.x * inner.y > LargeArea;
        for (int corner = 0; corner < 4; ++corner) {
            if (!isLarge) {
                mesh.push_back(Piece(corner, {0, 0}, outer));
                continue;
            }
            mesh.push_back(Piece(corner, inner, outer));
            mesh.push_back(Piece(corner, {0, inner.y}, {inner.x, outer.y}));
            mesh.push_back(Piece(corner, {inner.x, 0}, {outer.x, inner.y}));
        }
        for (int corner = 0; corner < 4 && isLarge && !isMiddleHidden; ++corner) {
            mesh.push_back(Piece(corner, {0, 0}, inner));
            mesh.back().kind = UiQuad::Kind::Plain;
            mesh.back().edge = {};
        }
    }

    /// `near` and `far` are distances from the centre, toward the corner.
    UiQuad Piece(int corner, Vector2 near, Vector2 far) const
    {
        static constexpr Vector2 Toward[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        const Vector2 a = near * Toward[corner];
        const Vector2 b = far * Toward[corner];
        const Vector2 min = glm::min(a, b);
        const Vector2 max = glm::max(a, b);
        const Vector2 offsets[] = {{min.x, max.y}, max, {max.x, min.y}, min};

        UiQuad quad{.texture = sprite ? sprite->texture : nullptr, .kind = UiQuad::Kind::Shape, .edge = edge};
        quad.edge.radius = radii[corner];
        const Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
        const float gradientLength = glm::dot(glm::abs(direction), rect.Size());
        for (size_t i = 0; i < quad.corners.size(); ++i) {
            const Vector2 offset = offsets[i];
            quad.corners[i] = {rect.Center() + offset, uv.Center() + offset / rect.Size() * uv.Size(),
                               Lerp(from, to, 0.5f + glm::dot(offset, direction) / gradientLength),
                               glm::abs(offset) - rect.Size() / 2.0f + radii[corner]};
        }
        return quad;
    }

    Rect rect;
    Vector4 radii;
    UiQuad::Edge edge;
    Color from, to;
    Vector2 direction{0, 1};
    const Sprite* sprite = nullptr;
    /// Whether something opaque will cover all but a rim of this width.
    bool isMiddleHidden = false;
    float rim = 0;
};

/// A blurred corner is never tighter than its blur.
Vector4 SoftRadii(Vector4 radii, float softness, Vector2 size)
{
    return glm::min(glm::max(radii, softness / 2), std::min(size.x, size.y) / 2);
}

} // namespace

REGISTER_COMPONENT(Shape);

Vector4 ShapeStyle::RadiiFor(Vector2 size) const
{
    return glm::max(glm::min(radii.value_or(Vector4(radius)), std::min(size.x, size.y) / 2), 0.0f);
}

void ShapeStyle::AddTo(UiMesh& mesh, const Rect& rect, Color tint, const Sprite* sprite) const
{
    if (!HasArea(rect))
        return;
    const Vector4 corners = RadiiFor(rect.Size());
    const Color from = fill * tint;
    const Color to = fillEnd.value_or(fill) * tint;

    const Rect shadowRect = Grow(Rect::FromCorners(rect.Min() + shadowOffset, rect.Max() + shadowOffset), shadowSpread);
    if (shadowColor.a > 0 && HasArea(shadowRect)) {
        const Slab shadow{.rect = shadowRect,
                          .radii = SoftRadii(corners + shadowSpread, 2 * shadowBlur, shadowRect.Size()),
                          .edge = {.softness = 2 * shadowBlur},
                          .from = shadowColor * tint,
                          .to = shadowColor * tint,
                          .isMiddleHidden = from.a >= 1 && to.a >= 1 && (!sprite || sprite->texture->IsOpaque()),
                          .rim = glm::length(shadowOffset) + std::max(shadowSpread, 0.0f) + softness};
        shadow.AddTo(mesh);
    }

    const float angle = fillAngle * RadiansPerDegree;
    const Slab body{.rect = rect,
                    .radii = SoftRadii(corners, softness, rect.Size()),
                    .edge = {0, softness, borderWidth, borderWidth > 0 ? borderColor * tint : Color::Clear()},
                    .from = from,
                    .to = to,
                    .direction = {std::sin(angle), std::cos(angle)},
                    .sprite = sprite};
    body.AddTo(mesh);
}

void Shape::BuildMesh(UiMesh& mesh, float)
{
    const Rect rect = FilledPart(DrawnRect());
    AddTo(mesh, rect, color, sprite.Get());
    if (fillMethod == FillMethod::Radial)
        CutToFill(mesh, rect);
}

} // namespace Orvel
