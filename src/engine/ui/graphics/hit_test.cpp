/*
 * Finds the graphics under a screen point, or those that show on the screen, by walking the
 * current canvas tree. GraphicsAt and VisibleGraphics hand a test to Select, which goes through
 * the layers and keeps the entries that pass. Point tests go through ScreenToLocal, so a transform
 * without an inverse is not hit.
 */
#include "engine/ui/graphics/hit_test.h"

#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_tree.h"

namespace Orvel {
namespace {

/// The graphics of the canvases that are drawn on the screen which pass a test, back to front.
template <class Test>
std::vector<Handle<Graphic>> Select(Test test)
{
    const CanvasTree& tree = CanvasTree::Current();
    std::vector<Handle<Graphic>> graphics;
    for (const CanvasTree::Layer* layer : tree.Layers()) {
        const Handle<Camera> camera = layer->root->WorldCamera();
        // A layer with no camera passes. One whose camera renders to a texture, or is not active
        // and enabled, does not reach the screen.
        if (camera && (camera->targetTexture || !camera->IsActiveAndEnabled()))
            continue;
        for (const CanvasTree::Entry& entry : layer->entries) {
            if (entry.role == CanvasTree::Role::Draw && test(tree, entry))
                graphics.emplace_back(entry.graphic);
        }
    }
    return graphics;
}

} // namespace

std::vector<Handle<Graphic>> GraphicsAt(Vector2 screenPoint)
{
    auto graphics = Select([screenPoint](const CanvasTree& tree, const CanvasTree::Entry& entry) {
        if (!entry.graphic->IsRaycastTarget())
            return false;
        const CanvasTree::Surroundings around = tree.Around(entry);
        if (!around.groupsTakeHits || !around.canvasesTakeHits || !around.clip.Contains(screenPoint))
            return false;
        const std::optional<Vector2> local = ScreenToLocal(*entry.transform, screenPoint);
        // The graphic is asked in its own space, while the clip above and the filters take the
        // screen point.
        return local && entry.graphic->ContainsLocalPoint(*local) && tree.Admits(entry, screenPoint);
    });
    // Select yields back to front, but TopGraphicAt relies on the nearest being first.
    std::reverse(graphics.begin(), graphics.end());
    return graphics;
}

Handle<Graphic> TopGraphicAt(Vector2 screenPoint)
{
    const std::vector<Handle<Graphic>> graphics = GraphicsAt(screenPoint);
    return graphics.empty() ? nullptr : graphics.front();
}

std::vector<Handle<Graphic>> VisibleGraphics()
{
    return Select([](const CanvasTree& tree, const CanvasTree::Entry& entry) {
        const CanvasTree::Surroundings around = tree.Around(entry);
        const Placement placement = Placement::Of(*entry.transform);
        // A text shows even when its rectangle has no area.
        const Rect bounds = Grow(placement.Map(entry.graphic->LocalRect()), 0.25f);
        // One alpha of 0 is enough to hide the graphic. The margin makes a rectangle of no width
        // 0.5 wide, so it passes HasArea; a flat transform is still dropped for want of an
        // inverse.
        return around.alpha * entry.graphic->GetColor().a * entry.graphic->Tint().a > 0 && placement.Inverse() &&
               HasArea(Intersect(bounds, around.clip));
    });
}

std::optional<Vector2> ScreenToLocal(const Transform& transform, Vector2 screenPoint)
{
    const std::optional<Placement> inverse = Placement::Of(transform).Inverse();
    return inverse ? std::optional(inverse->Map(screenPoint)) : std::nullopt;
}

bool ContainsScreenPoint(const RectTransform& transform, Vector2 screenPoint)
{
    const std::optional<Vector2> local = ScreenToLocal(transform, screenPoint);
    return local && transform.GetRect().Contains(*local);
}

Rect ScreenRect(const RectTransform& transform)
{
    return Placement::Of(transform).Map(transform.GetRect());
}

} // namespace Orvel
