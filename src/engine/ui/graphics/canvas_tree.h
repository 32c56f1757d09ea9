#pragma once

#include "engine/ui/graphics/placement.h"

#include <variant>

namespace Orvel {

class Camera;
class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class IHitFilter;
class Mask;
class RectMask;
class Shape;

/// Every enabled graphic under every canvas, flattened into drawing order, for drawing and for hit testing alike.
/// The hierarchy is walked again only when it has changed.
class CanvasTree {
public:
    static constexpr int32_t None = -1;

    /// The outline of a `Mask` on a `Shape`.
    struct RoundMask {
        /// Whether a screen point lies at least `margin` local units inside.
        bool Contains(Vector2 point, float margin = 0) const;
        bool operator==(const RoundMask&) const = default;

        Placement screenToLocal;
        Rect rect;
        Vector4 radii;
        /// The one that it lies in.
        int32_t outer;
    };

    /// What a graphic takes from the components above it.
    struct Surroundings {
        void LeaveMasks();

        float alpha = 1;
        bool groupsTakeHits = true;
        bool canvasesTakeHits = true;
        /// The whole target, and the part of it that the masks leave, in whole pixels.
        Rect target;
        Rect clip;
        /// What the `RectMask`s alone leave.
        Rect rectClip;
        int32_t roundMask = None;
        /// How many masks above it are drawn into the stencil buffer.
        int32_t stencilDepth = 0;
    };

    enum class Role : uint8_t { Draw, PushStencil, PopStencil };

    struct Entry {
        Graphic* graphic;
        const Transform* transform;
        int32_t scope;
        Role role;
        /// Set when the graphic is also the shape of a mask.
        const Mask* mask;
    };

    /// What is sorted as one: a root canvas, or a nested one that overrides sorting.
    struct Layer {
        const Canvas* canvas;
        const Canvas* root;
        std::vector<Entry> entries;
    };

    /// Up to date until anything in the scene changes.
    static const CanvasTree& Current();

    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
    static void Invalidate();
    /// Makes every root canvas cover the screen.
    static void FitRoots();

    /// Back to front.
    std::span<const Layer* const> Layers() const { return sorted; }
    std::span<const RoundMask> RoundMasks() const { return roundMasks; }
    Surroundings Around(const Entry& entry) const;
    /// Whether the masks leave this point of the entry, and every filter above it accepts it.
    bool Admits(const Entry& entry, Vector2 screenPoint) const;

private:
    /// A component that has a say over all that is under it.
    struct Scope {
        /// A `Graphic` is the shape of a mask that needs the stencil buffer.
        std::variant<const Canvas*, const CanvasGroup*, const IHitFilter*, const RectMask*, const Shape*,
                     const Graphic*>
            component;
        int32_t parent;
        Surroundings within;
    };

    void Rebuild();
    void Walk(const Transform& transform, const Canvas& root, size_t layer, int32_t scope);
    int32_t OpenScope(decltype(Scope::component) component, int32_t parent);
    void Evaluate();
    void Apply(const Canvas& canvas, Surroundings& within);
    void Apply(const CanvasGroup& group, Surroundings& within);
    void Apply(const IHitFilter&, Surroundings&) {}
    void Apply(const RectMask& mask, Surroundings& within);
    void Apply(const Shape& mask, Surroundings& within);
    void Apply(const Graphic& mask, Surroundings& within);
    void SortLayers();

    std::vector<Canvas*> canvases;
    std::optional<uint64_t> builtVersion;
    std::vector<Layer> layers;
    std::vector<const Layer*> sorted;
    std::vector<Scope> scopes;
    std::vector<RoundMask> roundMasks;
};

} // namespace Orvel
