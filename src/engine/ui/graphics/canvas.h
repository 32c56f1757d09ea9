#pragma once

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Orvel {

/// The named planes on which canvases are sorted before their order counts.
namespace SortingLayers {

inline constexpr std::string_view Default = "Default";

/// Back to front.
std::span<const std::string_view> Names();
/// Higher is nearer, and `Default` is 0, as is a name that is not a layer.
int32_t ValueOf(std::string_view name);

} // namespace SortingLayers

/// Draws the graphics under it. One with no canvas above it is a root: its rectangle is kept covering the screen, so
/// that world positions under it are screen pixels. Disabling a canvas hides all that is under it.
class Canvas : public Component {
public:
    bool IsRootCanvas() const;
    Handle<Canvas> RootCanvas() const;

    /// A nested canvas that does not override sorting answers for the one that it is drawn with.
    const std::string& SortingLayerName() const;
    int32_t SortingLayerValue() const { return SortingLayers::ValueOf(SortingLayerName()); }
    int32_t SortingOrder() const;
    void SetSortingLayerName(std::string_view name);
    void SetSortingOrder(int32_t order) { sortingOrder = order; }

    /// Makes a nested canvas sort by its own layer and order, and takes it out of the masks above it.
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);

    /// The camera that draws a root canvas, into whatever it draws into. With none it is drawn over every camera.
    Handle<Camera> WorldCamera() const { return worldCamera; }
    void SetWorldCamera(Handle<Camera> camera);

    /// Whether the pointer can hit anything under it.
    bool ReceivesHits() const { return receivesHits; }
    void SetReceivesHits(bool value) { receivesHits = value; }

    /// Screen pixels to a unit of the root canvas.
    float ScaleFactor() const;
    /// Brings a root's rectangle up to date at once, as happens anyway in every frame.
    void FitToScreen();
    /// From now on a root stays wherever its transform is put.
    void DetachFromScreen() { isDetached = true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnFieldsChanged() override;

private:
    friend class CanvasTree;

    /// The nearest canvas above this one's object, if any. Every frame asks it of every canvas, twice.
    Handle<Canvas> Above() const;
    const Canvas& SortingCanvas() const;
    Vector2 TargetSize() const;
    void CheckSortingLayer() const;

    std::string sortingLayer{SortingLayers::Default};
    int32_t sortingOrder = 0;
    bool overrideSorting = false;
    OptionalHandle<Camera> worldCamera;
    bool receivesHits = true;
    FIELDS(sortingLayer, sortingOrder, overrideSorting, worldCamera, receivesHits)

    bool isDetached = false;
    /// What `Above` found, while the hierarchy stands as it was then.
    mutable Handle<Canvas> above;
    mutable std::optional<uint64_t> aboveFoundIn;
};

/// Scales the root canvas on its object, so that what was laid out for one resolution suits the screen.
class CanvasScaler : public Component {
public:
    /// With `Expand` the canvas is never smaller than the reference, and with `Shrink` never larger.
    NESTED_ENUM(MatchMode, MatchWidthOrHeight, Expand, Shrink);

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    /// 0 follows the width and 1 the height.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }

    float ScaleFor(Vector2 screenSize) const;

    void OnEnable() override { Refit(); }

private:
    void Refit();

    Vector2 referenceResolution{1920, 1080};
    MatchMode matchMode = MatchMode::Expand;
    float matchWidthOrHeight = 0;
    FIELDS(referenceResolution, matchMode, matchWidthOrHeight)
};

/// Fades all that is on and under its object, and can make it deaf to the pointer.
class CanvasGroup : public Component {
public:
    /// Whether the groups above an object, and on it, let its controls be used.
    static bool AllowsInteraction(const SceneMember& member);

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// When false the pointer passes through to whatever is behind.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups)
};

} // namespace Orvel
