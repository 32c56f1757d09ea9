#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Orvel {

/// A component that narrows where the graphics on and under its object can be hit.
class IHitFilter {
public:
    virtual bool AcceptsHit(Vector2 screenPoint) const = 0;

protected:
    ~IHitFilter() = default;
};

/// The raycast targets under a point of the screen, the nearest first. Masks, groups and filters have their say.
std::vector<Handle<Graphic>> GraphicsAt(Vector2 screenPoint);
/// The first of those, or empty.
Handle<Graphic> TopGraphicAt(Vector2 screenPoint);

/// The graphics that show at least in part on the screen, back to front. It draws nothing.
std::vector<Handle<Graphic>> VisibleGraphics();

/// A point of the screen in the local space of a transform under a canvas. Nothing when that is scaled or turned flat.
std::optional<Vector2> ScreenToLocal(const Transform& transform, Vector2 screenPoint);
bool ContainsScreenPoint(const RectTransform& transform, Vector2 screenPoint);
/// The upright rectangle around it on the screen.
Rect ScreenRect(const RectTransform& transform);

} // namespace Orvel
