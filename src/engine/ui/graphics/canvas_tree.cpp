/*
 * Flattens the canvas hierarchy into layers of entries, with a list of scopes that records which
 * components govern each entry. `Current` fits the canvases, walks the hierarchy if its version
 * has moved on, then works out every scope's surroundings and sorts the layers anew. Entries name
 * their scope by index, through which `Around` and `Admits` find masks and filters. All of this
 * lives in one static tree, which adding, removing or invalidating marks for another walk.
 */
#include "engine/ui/graphics/canvas_tree.h"

#include "base/numbers/numeric.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/shape.h"

namespace Orvel {
namespace {

CanvasTree& TheTree()
{
    static CanvasTree tree;
    return tree;
}

// The window may have been resized with the input, and a script may turn the screen at any time after that.
const FrameHook fitAfterInput(FramePhase::Loading, &CanvasTree::FitRoots);
const FrameHook fitBeforeLayout(FramePhase::Cameras, &CanvasTree::FitRoots);

/// The components of one object that matter here. Only the canvas may be disabled.
struct Members {
    explicit Members(const EngineObject& object)
    {
        for (Component* component : object.ComponentsView().subspan(1)) {
            const Kind kind = KindOf(*component);
            if (kind.isCanvas)
                canvas = static_cast<Canvas*>(component);
            // A canvas is noted before this test because `Walk` must see a disabled one to leave
            // out all beneath it.
            if (!component->IsActiveAndEnabled())
                continue;
            // The first enabled graphic wins; for the other kinds a later component replaces an
            // earlier one. The tests are not exclusive, so one component may fill several fields.
            if (kind.isGraphic && !graphic)
                graphic = static_cast<Graphic*>(component);
            if (kind.isGroup)
                group = static_cast<CanvasGroup*>(component);
            if (kind.isRectMask)
                rectMask = static_cast<RectMask*>(component);
            if (kind.isMask)
                mask = static_cast<Mask*>(component);
            if (kind.isFilter)
                filter = dynamic_cast<IHitFilter*>(component);
        }
    }

    struct Kind {
        bool isCanvas, isGraphic, isGroup, isRectMask, isMask, isFilter;
    };

    /// Remembered for each class, because so many casts for every component would be most of a walk.
    static Kind KindOf(Component& component)
    {
        static std::unordered_map<const ComponentType*, Kind> kinds;
        const auto [found, isNew] = kinds.try_emplace(&component.GetComponentType());
        if (isNew) {
            using Detail::IsA;
            found->second = {IsA<Canvas>(&component),   IsA<Graphic>(&component), IsA<CanvasGroup>(&component),
                             IsA<RectMask>(&component), IsA<Mask>(&component),    IsA<IHitFilter>(&component)};
        }
        return found->second;
    }

    const Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask* rectMask = nullptr;
    const Mask* mask = nullptr;
    const IHitFilter* filter = nullptr;
};

// Rounds the corners and not the size, so that rectangles sharing an edge still share it: 10.4 to
// 20.6 becomes 10 to 21.
Rect ToWholePixels(const Rect& rect)
{
    return Rect::FromCorners({std::round(rect.x), std::round(rect.y)},
                             {std::round(rect.Max().x), std::round(rect.Max().y)});
}

} // namespace

bool CanvasTree::RoundMask::Contains(Vector2 point, float margin) const
{
    return RoundedRectDistance(rect, radii, screenToLocal.Map(point)) <= -margin;
}

void CanvasTree::Surroundings::LeaveMasks()
{
    // Only the masks are undone; alpha and the hit flags still come from above.
    clip = rectClip = target;
    roundMask = None;
    stencilDepth = 0;
}

const CanvasTree& CanvasTree::Current()
{
    // Comes before the version check, since scripts run by a new size may change the hierarchy.
    FitRoots();
    CanvasTree& tree = TheTree();
    if (tree.builtVersion != HierarchyVersion())
        tree.Rebuild();
    // Runs even without a new walk, because alpha, padding and rectangles are read here and not in
    // `Walk`.
    tree.Evaluate();
    tree.SortLayers();
    return tree;
}

void CanvasTree::Add(Canvas& canvas)
{
    // Kept from oldest to newest, which is what settles ties in sorting.
    auto& canvases = TheTree().canvases;
    const auto isOlder = [&](const Canvas* other) { return other->InstanceId() < canvas.InstanceId(); };
    // The search needs the list in order of id, which each insertion keeps: 5 goes between 3 and
    // 8.
    canvases.insert(std::partition_point(canvases.begin(), canvases.end(), isOlder), &canvas);
    Invalidate();
}

void CanvasTree::Remove(Canvas& canvas)
{
    std::erase(TheTree().canvases, &canvas);
    Invalidate();
}

void CanvasTree::Invalidate()
{
    // An empty version equals no number, so the next `Current` is sure to rebuild.
    TheTree().builtVersion.reset();
}

void CanvasTree::FitRoots()
{
    // A new size runs scripts, which may add canvases.
    const auto& canvases = TheTree().canvases;
    // Goes by index and asks for the size each time, as an insertion during the loop would
    // invalidate iterators.
    for (size_t i = 0; i < canvases.size(); ++i)
        canvases[i]->FitToScreen();
}

CanvasTree::Surroundings CanvasTree::Around(const Entry& entry) const
{
    Surroundings around = scopes[entry.scope].within;
    // A graphic that shapes a mask stays within the outer masks even if it is not maskable.
    // Otherwise its stencil depth would be 0 while its children count on from the outer depth.
    if (!entry.graphic->IsMaskable() && !entry.mask)
        around.LeaveMasks();
    return around;
}

bool CanvasTree::Admits(const Entry& entry, Vector2 screenPoint) const
{
    const Surroundings around = Around(entry);
    if (!around.clip.Contains(screenPoint))
        return false;
    for (int32_t i = around.roundMask; i != None; i = roundMasks[i].outer) {
        if (!roundMasks[i].Contains(screenPoint))
            return false;
    }
    // Starts from the entry's own scope, so filters still count for a graphic that has left its
    // masks.
    for (int32_t i = entry.scope; i != None; i = scopes[i].parent) {
        const auto* filter = std::get_if<const IHitFilter*>(&scopes[i].component);
        if (filter && !(*filter)->AcceptsHit(screenPoint))
            return false;
    }
    return true;
}

void CanvasTree::Rebuild()
{
    // Until `SortLayers` runs again, `sorted` points at layers that are cleared here.
    builtVersion = HierarchyVersion();
    layers.clear();
    scopes.clear();
    for (const Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas())
            Walk(*canvas->GetTransform(), *canvas, layers.size(), None);
    }
}

// Goes depth first. `layer` and `scope` are passed by value, so what one child opens does not
// reach its siblings. Layers are named by index because adding one may move the others.
void CanvasTree::Walk(const Transform& transform, const Canvas& root, size_t layer, int32_t scope)
{
    const Members members(*transform.GetObject());
    if (members.canvas) {
        if (!members.canvas->IsActiveAndEnabled())
            return;
        // A nested canvas that does not override sorting opens a scope but draws into the layer
        // around it.
        if (scope == None || members.canvas->overrideSorting) {
            layer = layers.size();
            layers.push_back({members.canvas, &root, {}});
        }
        scope = OpenScope(members.canvas, scope);
    }
    if (members.group)
        scope = OpenScope(members.group, scope);
    if (members.filter)
        scope = OpenScope(members.filter, scope);

    // The scope is taken here, after the object's own canvas, group and filter but before its
    // masks. A group thus fades its own graphic, while a mask does not clip the graphic that
    // shapes it.
    Entry entry{members.graphic, &transform, scope, Role::Draw, members.mask};
    const auto addEntry = [&](Role role) {
        entry.role = role;
        layers[layer].entries.push_back(entry);
    };
    if (members.graphic)
        addEntry(Role::Draw);

    const Graphic* maskGraphic = members.mask ? members.graphic : nullptr;
    const auto* maskShape = dynamic_cast<const Shape*>(maskGraphic);
    // A shape that is not `IsFilled` can mask by its outline alone; any other graphic needs the
    // stencil. A mask without an enabled graphic does nothing.
    const bool usesStencil = maskGraphic && (!maskShape || maskShape->IsFilled());
    if (usesStencil) {
        addEntry(Role::PushStencil);
        scope = OpenScope(maskGraphic, scope);
    } else if (maskShape) {
        // The pointer's static type picks the variant's alternative, and with it the `Apply` that
        // runs: `Shape` here, `Graphic` above.
        scope = OpenScope(maskShape, scope);
    }
    // `Apply` dereferences the rectangle transform, so a mask without one must not open a scope.
    if (members.rectMask && transform.GetRectTransform())
        scope = OpenScope(members.rectMask, scope);

    for (const Transform* child : transform.ChildrenView()) {
        if (child->IsActiveSelf())
            Walk(*child, root, layer, scope);
    }
    // Closes what the push opened, with the same scope: mask, push, children, pop.
    if (usesStencil)
        addEntry(Role::PopStencil);
}

int32_t CanvasTree::OpenScope(decltype(Scope::component) component, int32_t parent)
{
    scopes.push_back({component, parent, {}});
    return static_cast<int32_t>(scopes.size()) - 1;
}

void CanvasTree::Evaluate()
{
    roundMasks.clear();
    // One forward pass is enough, because a scope is always added after its parent. A scope
    // without a parent is always a root canvas, as `Walk` starts there.
    for (Scope& scope : scopes) {
        if (scope.parent == None) {
            const Rect target = Rect::FromCorners({0, 0}, std::get<const Canvas*>(scope.component)->TargetSize());
            scope.within = {.target = target, .clip = target, .rectClip = target};
        } else {
            scope.within = scopes[scope.parent].within;
        }
        std::visit([&](const auto* component) { Apply(*component, scope.within); }, scope.component);
    }
}

void CanvasTree::Apply(const Canvas& canvas, Surroundings& within)
{
    within.canvasesTakeHits &= canvas.receivesHits;
    if (canvas.overrideSorting)
        within.LeaveMasks();
}

void CanvasTree::Apply(const CanvasGroup& group, Surroundings& within)
{
    // Alpha 0.5 under 0.4 gives 0.2, or 0.5 if the group ignores its parents.
    within.alpha = Clamp01(group.Alpha()) * (group.IgnoresParentGroups() ? 1 : within.alpha);
    within.groupsTakeHits = group.BlocksRaycasts() && (group.IgnoresParentGroups() || within.groupsTakeHits);
}

void CanvasTree::Apply(const RectMask& mask, Surroundings& within)
{
    const RectTransform& transform = *mask.GetRectTransform();
    const Rect& rect = transform.GetRect();
    const Rect padded = Rect::FromCorners(rect.Min() + Vector2(mask.padding.x, mask.padding.y),
                                          rect.Max() - Vector2(mask.padding.z, mask.padding.w));
    // Padding may cross the corners over: 6 on both sides of a width of 10 gives 6 to 4. That
    // becomes an empty window, which hides everything inside.
    const Rect window = HasArea(padded) ? ToWholePixels(Placement::Of(transform).Map(padded)) : Rect();
    within.clip = Intersect(within.clip, window);
    within.rectClip = Intersect(within.rectClip, window);
}

void CanvasTree::Apply(const Shape& mask, Surroundings& within)
{
    // What it holds ends at the border, which stays in view.
    const ShapeStyle& style = mask.Style();
    const Rect rect = Grow(mask.LocalRect(), -style.borderWidth);
    const Placement placement = Placement::Of(*mask.GetTransform());
    const std::optional<Placement> inverse = placement.Inverse();
    // A placement without an inverse cannot map screen points back, so the clip is emptied and no
    // outline is added.
    if (!inverse || !HasArea(rect)) {
        within.clip = {};
        return;
    }
    Vector4 radii = style.RadiiFor(mask.LocalRect().Size());
    // The inner outline curves less: radius 12 with border 4 leaves 8, and a border wider than the
    // radius leaves a square corner.
    for (int corner = 0; corner < 4; ++corner)
        radii[corner] = std::max(radii[corner] - style.borderWidth, 0.0f);
    // The extra unit leaves room for the shader's fade, which reaches half a pixel outside. An
    // edge at 100.4 fades out at 100.9, and the clip ends at 101.
    within.clip = Intersect(within.clip, ToWholePixels(Grow(placement.Map(rect), 1)));
    // The new outline stores the previous index as its outer one before that index is replaced,
    // which makes the chain `Admits` follows.
    roundMasks.push_back({*inverse, rect, radii, within.roundMask});
    within.roundMask = static_cast<int32_t>(roundMasks.size()) - 1;
}

void CanvasTree::Apply(const Graphic& mask, Surroundings& within)
{
    // The clip is only a rectangle around the mask; the stencil cuts the exact form.
    within.clip = Intersect(within.clip, ToWholePixels(Placement::Of(*mask.GetTransform()).Map(mask.LocalRect())));
    ++within.stencilDepth;
}

void CanvasTree::SortLayers()
{
    const auto key = [](const Layer* layer) {
        const Camera* camera = layer->root->WorldCamera().Get();
        // Camera depth outranks the sorting layer, which outranks the order. Layers without a
        // camera come last, in front of the rest. Equal ones compare by address, which in one
        // vector is the order of the walk.
        return std::tuple(camera ? camera->depth : std::numeric_limits<float>::infinity(),
                          SortingLayers::ValueOf(layer->canvas->sortingLayer), layer->canvas->sortingOrder, layer);
    };
    sorted.clear();
    for (const Layer& layer : layers)
        sorted.push_back(&layer);
    std::sort(sorted.begin(), sorted.end(), [&](const Layer* a, const Layer* b) { return key(a) < key(b); });
}

} // namespace Orvel
