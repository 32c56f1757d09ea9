#pragma once

#include "base/colour.h"
#include "engine/render/texture.h"
#include "engine/scene/geometry.h"

#include <array>

namespace Orvel {

struct UiVertex {
    /// In the graphic's local space.
    Vector2 position{0};
    Vector2 uv{0};
    Color color;
    /// Of a shape: how far outward it lies from the centre of the nearest corner's circle.
    Vector2 fromCorner{0};
};

/// The piece that every graphic is made of. A triangle is a quad whose last two corners are the same.
struct UiQuad {
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
    enum class Kind : uint8_t { Plain, Glyph, Shape };

    /// How a shape ends, in local units.
    struct Edge {
        float radius = 0;
        float softness = 0;
        float borderWidth = 0;
        Color borderColor;
    };

    static UiQuad FromRect(const Rect& rect, Color color, Ref<Texture> texture = {}, const Rect& uv = {0, 0, 1, 1});

    void Move(Vector2 offset);

    std::array<UiVertex, 4> corners;
    /// Empty for plain colour.
    Ref<Texture> texture;
    Kind kind = Kind::Plain;
    Edge edge;
    /// Of a text's glyph: its number, which a copy of the quad keeps. Otherwise -1.
    int32_t character = -1;
};

using UiMesh = std::vector<UiQuad>;

/// The part of a mesh on the side of the line through `point` that `normal` points to.
UiMesh CutMesh(const UiMesh& mesh, Vector2 point, Vector2 normal);

} // namespace Orvel
