#pragma once

#include "base/colour.h"
#include "engine/reactive/event.h"
#include "view/view_layer.h"

namespace Orvel {

class BlurredCapture;
class Button;
class Fader;
class Image;
class RawImage;

/// The blurred picture behind a popup. Each is a copy of a template in the transition layer, whose layout says what its
/// three events do.
class ScreenTransition : public Component {
public:
    ScreenTransitionType Type() const { return type; }
    Handle<CanvasGroup> ImageFader() const { return imageFader; }
    Handle<RawImage> CapturedImage() const;
    Handle<Button> BgButton() const { return bgButton; }
    /// Raised by `MoveToTopBackgroundAfterEnter`.
    Event<>& OnRelease() { return onRelease; }

    /// Does nothing while the curtain moves.
    void Capture();
    ScreenTransition& OnCaptured(Owner owner, std::function<void()> action);

    /// Run on the template, for every transition to a view of its type.
    void PreEnter(const Ref<View>& from, const Ref<View>& to);
    void Enter(const Ref<View>& from, const Ref<View>& to);
    /// Moves behind the first layer of the view that has arrived, and from then on goes with it.
    void Exit(const Ref<View>& from, const Ref<View>& to);

    void SuppressDisappearAnimationIfNeeded();
    void SwitchEffect(bool isActive);
    void MoveToTopBackgroundAfterEnter() { onRelease.Invoke(); }

private:
    void Raise(const Event<>& event, const Ref<View>& from, const Ref<View>& to);

    ScreenTransitionType type = ScreenTransitionType::Blur;
    OptionalHandle<EngineObject> effectObject;
    OptionalHandle<CanvasGroup> imageFader;
    OptionalHandle<Button> bgButton;
    Event<> onPreEnter;
    Event<> onEnter;
    Event<> onExit;
    Handle<BlurredCapture> bluredScreen;
    FIELDS(type, effectObject, imageFader, bgButton, onPreEnter, onEnter, onExit, bluredScreen)

    /// While one of the events is being raised.
    Ref<View> fromView;
    Ref<View> toView;
    Event<> onRelease;
};

/// Tunes the look of a blurred background.
class ScreenBlur : public Component {
public:
    void SetFactorAndColorIntensity(float factor, float alpha);
    void SetFactorAndColor(float factor, Color color);

private:
    Handle<BlurredCapture> targetImage;
    Handle<Image> addColorImage;
    FIELDS(targetImage, addColorImage)
};

/// Hides the change from one view to the next: behind a short fade, or for a popup behind a blurred picture.
class CommonScreenTransition : public ViewLayer {
public:
    /// A blurred picture of the screen under `parent`, for the caller to destroy.
    Handle<ScreenTransition> CaptureBlurScreen(Handle<Transform> parent, float fadeDuration);

    void OnWake() override;

private:
    static constexpr int EmptyTransitionId = -1;
    static constexpr float FadeOutDuration = 0.1f;

    void OnTransitionEnter(const TransitionMessage& message);
    void OnTransitionExit(const TransitionMessage& message);
    void BeginFade(const Ref<View>& origin, View& destination);
    void BeginBlur(const TransitionMessage& message);
    Routine Fade();
    Handle<ScreenTransition> TemplateOf(ScreenTransitionType type) const;
    Handle<ScreenTransition> Copy(Handle<ScreenTransition> original);

    float fadeInDuration = 0.1f;
    Handle<Fader> fader;
    std::vector<Handle<ScreenTransition>> templates;
    FIELDS(fadeInDuration, fader, templates)

    /// The picture of the push under way, until it is released to its view.
    Handle<ScreenTransition> transition;
    int transitionId = EmptyTransitionId;
    bool isTransitionExit = false;
};

} // namespace Orvel
