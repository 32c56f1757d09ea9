#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "view/overlays/effect_container.h"

#include <functional>
#include <optional>
#include <set>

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

/// The busy indicator. It shows for as long as any request or hold for it is outstanding.
class Indicator : public Component {
public:
    NESTED_ENUM(ShowState, None, Showing, Hiding);

    bool IsShowing() const { return loadingState == ShowState::Showing; }
    /// A counted request, as for a request to the server, ended by one `Hide`.
    void Show() { ++showRequests; }
    /// Takes back one request or, when forced, every request and hold, the download's too.
    void Hide(bool isForce);
    /// A hold of one holder's own: only `Release` of what this returns (or a forced `Hide`) takes it back.
    int Hold();
    /// Takes back that hold alone; a hold already taken back is nothing.
    void Release(int hold);
    /// The download's own hold, taken with its first progress.
    void ShowWithProgress(float progress);
    /// Takes back the download's hold alone, and its bar.
    void EndProgress();
    /// Out of sight while `draw` runs, and as it was after: a picture of the screen shows the screen, not the wait.
    void HiddenWhile(const std::function<void()>& draw);

    void OnUpdate() override;

private:
    Handle<CanvasGroup> loadingAnimation;
    float duration = 0.2f;
    Handle<LoadingScreen> loadingUI;
    FIELDS(loadingAnimation, duration, loadingUI)

    bool IsRequested() const { return showRequests > 0 || !holds.empty() || isDownloadHeld; }

    ShowState loadingState = ShowState::None;
    int showRequests = 0;
    std::set<int> holds;
    int lastHold = 0;
    bool isDownloadHeld = false;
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
    /// A holder's own hold of the mark; `BusyMark` is the way to take one.
    int HoldIndicator() { return indicator->Hold(); }
    void ReleaseIndicator(int hold) { indicator->Release(hold); }
    /// Runs `draw` with the busy mark out of sight: a capture of the screen keeps what the player saw, not the wait.
    void WithoutIndicator(const std::function<void()>& draw) { indicator->HiddenWhile(draw); }
    /// The download's hold: taken with its first progress, and taken back, alone, when `isActive` is false.
    void ProgressIndicator(bool isActive, float progress);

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
    std::optional<int> importantTasksHold;
};

/// The busy mark, shown for as long as this lives, also when its routine is stopped. Its end takes back its own hold
/// alone, never another holder's. Nothing without the overlays.
class BusyMark {
public:
    BusyMark();
    ~BusyMark();
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    Handle<CommonOverlayObjects> overlays;
    int hold = 0;
};

} // namespace Orvel
