/*
 * Builds the quads that graphics are drawn from and cuts meshes along a line. CutMesh clips each
 * quad to a polygon, blending new corners where an edge crosses the line, then splits the polygon
 * into quads again.
 */
#include "engine/ui/graphics/ui_mesh.h"

namespace Orvel {
namespace {

UiVertex Between(const UiVertex& a, const UiVertex& b, float t)
{
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Lerp(a.color, b.color, t),
            a.fromCorner + (b.fromCorner - a.fromCorner) * t};
}

} // namespace

UiQuad UiQuad::FromRect(const Rect& rect, Color color, Ref<Texture> texture, const Rect& uv)
{
    return {{{{{rect.x, rect.Max().y}, {uv.x, uv.Max().y}, color},
              {rect.Max(), uv.Max(), color},
              {{rect.Max().x, rect.y}, {uv.Max().x, uv.y}, color},
              {rect.Min(), uv.Min(), color}}},
            std::move(texture)};
}

void UiQuad::Move(Vector2 offset)
{
    for (UiVertex& corner : corners)
        corner.position += offset;
}

UiMesh CutMesh(const UiMesh& mesh, Vector2 point, Vector2 normal)
{
    const auto side = [&](const UiVertex& vertex) {
        const Vector2 along = (vertex.position - point) * normal;
        return along.x + along.y;
    };
    UiMesh kept;
    std::vector<UiVertex> polygon;
    for (const UiQuad& quad : mesh) {
        polygon.clear();
        for (size_t i = 0; i < quad.corners.size(); ++i) {
            const UiVertex& from = quad.corners[i];
            const UiVertex& to = quad.corners[(i + 1) % quad.corners.size()];
            // A corner exactly on the line counts as outside.
            if (side(from) > 0)
                polygon.push_back(from);
            // The signs differ here, so the divisor is not zero. Distances 3 and -1 put the new
            // corner at 3 / 4 of the edge.
            if ((side(from) > 0) != (side(to) > 0))
                polygon.push_back(Between(from, to, side(from) / (side(from) - side(to))));
        }
        // Five corners make quads 0 1 2 3 and 0 3 4 4. Fewer than three make none.
        for (size_t i = 1; i + 1 < polygon.size(); i += 2) {
            kept.push_back(quad);
            kept.back().corners = {polygon[0], polygon[i], polygon[i + 1],
                                   polygon[std::min(i + 2, polygon.size() - 1)]};
        }
    }
    return kept;
}

} // namespace Orvel
