#include "engine/ui/graphics/canvas.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/input/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/structure_version.h"
#include "engine/ui/graphics/canvas_tree.h"
#include "engine/ui/graphics/mask.h"

namespace Orvel {
namespace {

constexpr std::string_view LayerNames[] = {
    "Background", SortingLayers::Default, "Menu",        "Dialog", "FrontEffect", "FrontTop", "Tutorial",
    "Overlay",    "ErrorAndMaintenance",  "TouchEffect",
};

std::optional<int32_t> LayerIndex(std::string_view name)
{
    const auto* found = std::find(std::begin(LayerNames), std::end(LayerNames), name);
    return found == std::end(LayerNames) ? std::nullopt : std::optional<int32_t>(found - LayerNames);
}

/// The nearest canvas at or above `node`, as `GetComponentInParent` finds it. Every canvas asks after each change to
/// the hierarchy.
Canvas* NearestCanvas(Handle<Transform> node)
{
    return node ? node->GetComponentInParent<Canvas>().Get() : nullptr;
}

/// The scaler of a root canvas, disabled or not. Root canvases ask at every fit, which is more than once a frame, and
/// components come and go only with the hierarchy's structure, so each is found once while that stands.
/// The few root canvases are kept in a list that keeps its room, so that a frame that changes the hierarchy allocates
/// nothing for them.
const CanvasScaler* ScalerOf(const Canvas& root)
{
    static std::vector<std::pair<const Canvas*, const CanvasScaler*>> scalers;
    static uint64_t foundIn = ~uint64_t{0};
    if (const uint64_t version = StructureVersion(); foundIn != version) {
        scalers.clear();
        foundIn = version;
    }
    const auto found = std::ranges::find(scalers, &root, &std::pair<const Canvas*, const CanvasScaler*>::first);
    if (found != scalers.end())
        return found->second;
    return scalers.emplace_back(&root, root.GetComponent<CanvasScaler>().Get()).second;
}

} // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(Mask);

std::span<const std::string_view> SortingLayers::Names()
{
    return LayerNames;
}

int32_t SortingLayers::ValueOf(std::string_view name)
{
    const std::optional<int32_t> index = LayerIndex(name);
    return index ? *index - *LayerIndex(Default) : 0;
}

Handle<Canvas> Canvas::Above() const
{
    // Any change of parents, or any component added or removed, moves the version on. The canvas above is found
    // whether it is enabled or not, so showing, hiding and enabling leave it.
    const uint64_t version = StructureVersion();
    if (aboveFoundIn != version) {
        above = NearestCanvas(GetTransform()->Parent());
        aboveFoundIn = version;
    }
    return above;
}

bool Canvas::IsRootCanvas() const
{
    return !Above();
}

Handle<Canvas> Canvas::RootCanvas() const
{
    const Handle<Canvas> next = Above();
    return next ? next->RootCanvas() : Handle<Canvas>::Unchecked(this);
}

const std::string& Canvas::SortingLayerName() const
{
    return SortingCanvas().sortingLayer;
}

int32_t Canvas::SortingOrder() const
{
    return SortingCanvas().sortingOrder;
}

void Canvas::SetSortingLayerName(std::string_view name)
{
    sortingLayer = name.empty() ? SortingLayers::Default : name;
    CheckSortingLayer();
}

void Canvas::SetOverrideSorting(bool value)
{
    if (std::exchange(overrideSorting, value) != value)
        CanvasTree::Invalidate();
}

void Canvas::SetWorldCamera(Handle<Camera> camera)
{
    worldCamera = camera;
    FitToScreen();
}

float Canvas::ScaleFactor() const
{
    const Handle<Canvas> root = RootCanvas();
    const CanvasScaler* scaler = ScalerOf(*root);
    return scaler && scaler->IsEnabled() ? scaler->ScaleFor(root->TargetSize()) : 1;
}

void Canvas::FitToScreen()
{
    // Every canvas is asked twice a frame, and most lie inside another.
    if (isDetached || !IsRootCanvas())
        return;
    const Handle<RectTransform> rect = GetRectTransform();
    if (!rect)
        return;
    const float scale = ScaleFactor();
    const Vector2 size = TargetSize();
    const Vector3 position(size * rect->Pivot(), 0);
    if (rect->LocalScale() != Vector3(scale))
        rect->SetLocalScale(Vector3(scale));
    if (rect->Size() != size / scale)
        rect->SetSize(size / scale);
    if (rect->Position() != position)
        rect->SetPosition(position);
}

void Canvas::OnEnable()
{
    CheckSortingLayer();
    CanvasTree::Add(*this);
    FitToScreen();
}

void Canvas::OnDisable()
{
    CanvasTree::Remove(*this);
}

void Canvas::OnParentChanged()
{
    FitToScreen();
}

void Canvas::OnFieldsChanged()
{
    CanvasTree::Invalidate();
}

const Canvas& Canvas::SortingCanvas() const
{
    const Handle<Canvas> next = overrideSorting ? nullptr : Above();
    return next ? next->SortingCanvas() : *this;
}

Vector2 Canvas::TargetSize() const
{
    return WorldCamera() ? WorldCamera()->PixelSize() : Screen::Size();
}

void Canvas::CheckSortingLayer() const
{
    if (!LayerIndex(sortingLayer))
        LogError("{}: there is no sorting layer named \"{}\"", ObjectName(), sortingLayer);
}

void CanvasScaler::SetReferenceResolution(Vector2 value)
{
    referenceResolution = value;
    Refit();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const
{
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const Vector2 ratio = screenSize / referenceResolution;
    switch (matchMode) {
    case MatchMode::Expand: return std::min(ratio.x, ratio.y);
    case MatchMode::Shrink: return std::max(ratio.x, ratio.y);
    default: return ratio.x * std::pow(ratio.y / ratio.x, Clamp01(matchWidthOrHeight));
    }
}

void CanvasScaler::Refit()
{
    if (const Handle<Canvas> canvas = GetComponent<Canvas>())
        canvas->FitToScreen();
}

bool CanvasGroup::AllowsInteraction(const SceneMember& member)
{
    for (const Handle<CanvasGroup>& group : member.GetComponentsInParent<CanvasGroup>()) {
        if (group->IsEnabled() && (!group->interactable || group->ignoreParentGroups))
            return group->interactable;
    }
    return true;
}

void CanvasGroup::SetAlpha(float value)
{
    alpha = Clamp01(value);
}

} // namespace Orvel
