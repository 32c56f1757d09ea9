#pragma once

#include "engine/ui/graphics/image.h"

namespace Orvel {

/// What a shape looks like. Lengths are canvas units.
struct ShapeStyle {
    /// More than half the shorter side gives a pill or a circle.
    float radius = 0;
    /// Top left, top right, bottom right, bottom left, in place of `radius`.
    std::optional<Vector4> radii;
    Color fill = Color::White();
    /// Makes the fill a gradient.
    std::optional<Color> fillEnd;
    /// Which way the gradient runs, in degrees clockwise from upward: 90 is left to right.
    float fillAngle = 180;
    /// Blurs the edge over this distance, for a glow.
    float softness = 0;
    /// Lies inside the edge, over the fill.
    float borderWidth = 0;
    Color borderColor = Color::White();
    Color shadowColor;
    Vector2 shadowOffset{0};
    float shadowBlur = 0;
    float shadowSpread = 0;

    /// Each corner's radius on a shape of that size, in the order of `radii`.
    Vector4 RadiiFor(Vector2 size) const;
    /// Adds the shadow and the shape, all multiplied by `tint`. A sprite is stretched over the fill.
    void AddTo(UiMesh& mesh, const Rect& rect, Color tint, const Sprite* sprite = nullptr) const;

    bool operator==(const ShapeStyle&) const = default;
};

/// A rounded rectangle, pill or circle that is sharp at any size and needs no picture.
///
/// It is an image, so it can stand wherever a script wants one: its colour tints all of it, a sprite gets its corners
/// and border, and as a gauge it keeps both of its ends round.
class Shape : public Image, private ShapeStyle {
public:
    const ShapeStyle& Style() const { return *this; }
    void SetStyle(const ShapeStyle& value) { Change(static_cast<ShapeStyle&>(*this), value); }

protected:
    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;

    FIELDS_WITH_BASE(Image, radius, radii, fill, fillEnd, fillAngle, softness, borderWidth, borderColor, shadowColor,
                     shadowOffset, shadowBlur, shadowSpread)
};

} // namespace Orvel
