#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "view/overlays/effect_container.h"

namespace Orvel {

class Canvas;
class CanvasGroup;
class Fader;
class LoadingScreen;

/// How the curtain looks and behaves during one scene load.
struct FadeParameters {
    Color CurtainColor{0, 0, 0, 1};
    /// The curtain stays down after the load, until `ManualRising` is called.
    bool ManualRising = false;
    /// One of the built-in fade textures. When empty, the curtain's own.
    std::string TextureName;
};

/// The busy indicator. It shows for as long as any request for it is outstanding.
class Indicator : public Component {
public:
    NESTED_ENUM(ShowState, None, Showing, Hiding);

    bool IsShowing() const { return loadingState == ShowState::Showing; }
    void Show() { ++showRequests; }
    /// Takes back one request or, when forced, all of them.
    void Hide(bool isForce);
    /// Makes a request only while the bar is still empty. End it with a forced `Hide`.
    void ShowWithProgress(float progress);

    void OnUpdate() override;

private:
    Handle<CanvasGroup> loadingAnimation;
    float duration = 0.2f;
    Handle<LoadingScreen> loadingUI;
    FIELDS(loadingAnimation, duration, loadingUI)

    ShowState loadingState = ShowState::None;
    int showRequests = 0;
    /// Owns the fade under way.
    Lifetime fade;
};

/// What lies above every scene for the whole run: the curtain that hides scene loads, the busy indicator, and effects.
/// It is made once from the layout of the same name, and reached through the locator.
class CommonOverlayObjects : public Component {
public:
    /// A curtain that is fully down is still `Falling`.
    NESTED_ENUM(FadeState, None, Falling, Rising);

    /// These two apply at once.
    void SetFaderParameters(FadeParameters parameters);
    void ResetFaderParameter() { SetFaderParameters({}); }

    void ManualFalling() { Fall(); }
    /// Raises a curtain that is fully down, whatever its parameters say.
    void ManualRising() { Rise(true); }
    FadeState CurrentState() const { return fadeState; }

    void ShowIndicatorOnly() { indicator->Show(); }
    bool IsIndicatorShowing() const { return indicator->IsShowing(); }
    void HideIndicatorOnly(bool isForce) { indicator->Hide(isForce); }
    void SwitchIndicatorOnly(bool isActive);
    void ProgressIndicator(bool isActive, float progress, bool isForceHide = false);

    /// The curtain blocks as the same owner, so either frees the other's block.
    void SetTapBlock(bool isBlock);

    /// Puts an effect of the content above the screens. All such effects move to that sorting layer.
    Handle<EffectContainer> SpawnEffect(const std::string& path, bool isPlayImmediately,
                                        std::string_view sortingLayerName, EffectContainer::HandleType handleType,
                                        Owner owner = Forever, EffectContainer::Callback onFinish = {});
    void InactiveSpawnEffects() { effectContainer->InactiveAll(); }
    void ClearSpawnEffects() { effectContainer->ClearAll(); }

    Handle<Canvas> OverlayCanvas() const { return overlayCanvas; }

    /// From the end of a fall until the end of the next rise.
    bool IsFalled = false;

    void OnWake() override;
    void OnUpdate() override;

private:
    void Fall();
    void Rise(bool isManual);
    void FinishLoad(const std::string& nextScene);

    Handle<Canvas> canvas;
    Handle<EffectContainer> effectContainer;
    /// The canvas of the effects.
    Handle<Canvas> sortingGroup;
    Handle<Canvas> overlayCanvas;
    OptionalHandle<Fader> fader;
    float fallDuration = 0.3f;
    float riseDuration = 0.3f;
    Handle<Indicator> indicator;
    FIELDS(canvas, effectContainer, sortingGroup, overlayCanvas, fader, fallDuration, riseDuration, indicator)

    std::string defaultTextureName;
    FadeState fadeState = FadeState::None;
    FadeParameters currentParameters;
    ReactiveProperty<bool> hasImportantTasks{false};
};

/// The busy mark, shown for as long as this lives, also when its routine is stopped. Nothing without the overlays.
class BusyMark {
public:
    BusyMark();
    ~BusyMark();
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    Handle<CommonOverlayObjects> overlays;
};

} // namespace Orvel
