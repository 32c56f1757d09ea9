/*
 * Plays the change from one view to the next, as a fade or as a blur over a captured screen.
 * `CommonScreenTransition` receives the enter and exit messages and chooses by the destination's
 * transition type. A blur is a copy of a template `ScreenTransition`, which raises its own events
 * for each stage; a fade is a routine that waits for the exit. `transitionId` matches a blur's
 * exit to its enter, and `isTransitionExit` lets a waiting fade go on.
 */
#include "view/screen_transition.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "messages/transition_messages.h"
#include "sound/se_playback.h"
#include "view/effects/blurred_capture.h"
#include "view/effects/fader.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel {

Handle<RawImage> ScreenTransition::CapturedImage() const
{
    return bluredScreen;
}

void ScreenTransition::Capture()
{
    // A picture of the curtain would stay behind the popup after it had risen.
    const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    // Without the overlays there is no curtain to catch, so the capture goes ahead.
    if (!overlay || overlay->CurrentState() == CommonOverlayObjects::FadeState::None)
        bluredScreen->Capture();
    SwitchEffect(false);
}

// An empty action is ignored. When a texture is already there the action runs on the next frame
// and not within this call, so the caller can finish its setup first.
ScreenTransition& ScreenTransition::OnCaptured(Owner owner, std::function<void()> action)
{
    // A capture is ready by the time that it returns, so one may have been made already.
    if (action && bluredScreen->GetTexture())
        RunNextFrame(owner, std::move(action));
    else if (action)
        bluredScreen->onCaptured.Subscribe(owner, std::move(action));
    return *this;
}

// The two views are set only while the event's handlers run, which is how
// `SuppressDisappearAnimationIfNeeded` learns them. A handler that needs them later must keep its
// own references.
void ScreenTransition::Raise(const Event<>& event, const Ref<View>& from, const Ref<View>& to)
{
    fromView = from;
    toView = to;
    event.Invoke();
    fromView = toView = nullptr;
}

void ScreenTransition::PreEnter(const Ref<View>& from, const Ref<View>& to)
{
    Broker::Publish(PreparationScreenTransition{});
    Raise(onPreEnter, from, to);
}

void ScreenTransition::Enter(const Ref<View>& from, const Ref<View>& to)
{
    Raise(onEnter, from, to);
}

void ScreenTransition::Exit(const Ref<View>& from, const Ref<View>& to)
{
    // The exit may name no destination; the top view then stands in, and handlers of `onExit` see
    // that view as `toView`.
    const Ref<View> destination = to ? to : ViewDirector::Current().TopView();
    GetTransform()->SetParent(At(destination->Layers(), 0)->GetTransform());
    // As first sibling it comes before everything else in the destination's first layer, and so
    // lies behind it.
    GetTransform()->SetAsFirstSibling();
    Raise(onExit, from, destination);
    // Subscribed only now, so a tap on the background before the exit publishes nothing from here.
    if (bgButton)
        bgButton->OnClick().Subscribe(this, [] { Broker::Publish(BackgroundButtonMessage{}); });
}

void ScreenTransition::SuppressDisappearAnimationIfNeeded()
{
    const auto isBlurred = [](const Ref<View>& view) { return view->ScreenTransition() == ScreenTransitionType::Blur; };
    // Both views are null outside `Raise`, so they are tested before `isBlurred` reads them. Blur
    // to blur delays the old view's disappearance; any other pair does so only if the destination
    // asks for it.
    if (fromView && toView && ((isBlurred(fromView) && isBlurred(toView)) || toView->IsDisableDisappearAnimation()))
        fromView->DelayDisappearAnimation();
}

void ScreenTransition::SwitchEffect(bool isActive)
{
    if (effectObject)
        effectObject->SetActive(isActive);
}

void ScreenBlur::SetFactorAndColorIntensity(float factor, float alpha)
{
    // Keeps the image's red, green and blue, and replaces the alpha alone.
    SetFactorAndColor(factor, addColorImage->GetColor().WithAlpha(alpha));
}

void ScreenBlur::SetFactorAndColor(float factor, Color color)
{
    targetImage->SetFactor(factor);
    addColorImage->SetColor(color);
}

void CommonScreenTransition::OnWake()
{
    Broker::Receive<TransitionEnter>().Subscribe(this,
                                                 std::bind_front(&CommonScreenTransition::OnTransitionEnter, this));
    Broker::Receive<TransitionExit>().Subscribe(this, std::bind_front(&CommonScreenTransition::OnTransitionExit, this));
    // The templates serve as originals and are not shown themselves.
    for (const Handle<ScreenTransition>& original : templates)
        original->SetActive(false);
}

Handle<ScreenTransition> CommonScreenTransition::TemplateOf(ScreenTransitionType type) const
{
    return First(templates, [type](const Handle<ScreenTransition>& original) { return original->Type() == type; });
}

Handle<ScreenTransition> CommonScreenTransition::Copy(Handle<ScreenTransition> original)
{
    const Handle<ScreenTransition> copy = Instantiate(original, GetTransform());
    // The copy is taken from a template that `OnWake` made inactive, so it has to be activated.
    copy->SetActive(true);
    return copy;
}

// The copy is the caller's to keep: it is not stored in `transition`, so the next blur does not
// destroy it.
Handle<ScreenTransition> CommonScreenTransition::CaptureBlurScreen(Handle<Transform> parent, float fadeDuration)
{
    const Handle<ScreenTransition> blur = Copy(TemplateOf(ScreenTransitionType::Blur));
    // Published before the capture, so that receivers can still change what the picture will show.
    Broker::Publish(PreparationCaptureBlurScreen{});
    blur->Capture();
    blur->GetTransform()->SetParent(parent);
    // With a duration of 0 the fade starts at 1, so the picture does not begin transparent.
    if (const Handle<CanvasGroup> group = blur->ImageFader())
        Tweens::Fade(blur, group, 1, fadeDuration).From(fadeDuration > 0 ? 0.0f : 1.0f);
    return blur;
}

void CommonScreenTransition::OnTransitionEnter(const TransitionMessage& message)
{
    // A second message with the same id is dropped. The id is stored even when there is no
    // destination.
    if (std::exchange(transitionId, message.Id) == message.Id || !message.ToView)
        return;
    if (message.ToView->ScreenTransition() == ScreenTransitionType::Fade)
        BeginFade(message.View, *message.ToView);
    else if (message.ToView->ScreenTransition() != ScreenTransitionType::None)
        BeginBlur(message);
}

void CommonScreenTransition::BeginFade(const Ref<View>& origin, View& destination)
{
    CanvasPanel()->SetSortingLayerName("FrontEffect");
    if (origin) {
        // A destination is new when the director holds no view of its name. The delay is set
        // before the returns below, so it also applies when no fade follows.
        const bool isNewScreen = !AnyEquals(Director().AllViews(), &View::Name, destination.Name());
        if (origin->ScreenTransition() == ScreenTransitionType::Blur && isNewScreen)
            origin->DelayDisappearAnimation();
        if (origin->Name() == destination.Name())
            return;
        if (origin->Is(ViewType::Popup) && !origin->GetIndexEntry()->IsForceTransitionScreenFadeFromPopup)
            return;
    }
    // A destination past its initial state, such as one that is returned to, gets no fade.
    if (destination.State == ViewState::Initial && fader->IsActiveInHierarchy())
        StartRoutine(Fade());
}

Routine CommonScreenTransition::Fade()
{
    // Cleared before the fade out, not after it: an exit that arrives during the fade out is then
    // remembered, and the wait below ends at once.
    isTransitionExit = false;
    co_await fader->FadeOut(FadeOutDuration);
    co_await WaitUntil([this] { return isTransitionExit; });
    // Not awaited, so the sound plays as the picture starts to clear.
    fader->FadeIn(fadeInDuration);
    PlaySe(SeType::ChangeScreen);
}

void CommonScreenTransition::BeginBlur(const TransitionMessage& message)
{
    CanvasPanel()->SetSortingLayerName("FrontTop");
    if (transition)
        Destroy(std::exchange(transition, nullptr)->GetObject());

    const Handle<ScreenTransition> original = TemplateOf(message.ToView->ScreenTransition());
    // Raised on the template itself, and for every operation. Only `PushEnter` goes on to make a
    // copy, so for the others `transition` stays empty and the exit has nothing to finish.
    original->PreEnter(message.View, message.ToView);
    if (message.OperationType != ViewOperationType::PushEnter)
        return;
    transition = Copy(original);
    // Forgets a copy that is released, so that neither the exit nor the next blur touches it.
    transition->OnRelease().Subscribe(this, [this] { transition = nullptr; });
    transition->Enter(message.View, message.ToView);
}

void CommonScreenTransition::OnTransitionExit(const TransitionMessage& message)
{
    // Set whatever the id, so a waiting fade is let go by any exit. The blur is stricter: its exit
    // must carry the id of the last enter, which is used up here.
    isTransitionExit = true;
    if (std::exchange(transitionId, EmptyTransitionId) == message.Id && transition)
        transition->Exit(message.View, message.ToView);
}

REGISTER_COMPONENT(ScreenTransition);
REGISTER_METHOD(ScreenTransition, Capture);
REGISTER_METHOD(ScreenTransition, SuppressDisappearAnimationIfNeeded);
REGISTER_METHOD(ScreenTransition, SwitchEffect);
REGISTER_METHOD(ScreenTransition, MoveToTopBackgroundAfterEnter);
REGISTER_COMPONENT(ScreenBlur);
REGISTER_COMPONENT(CommonScreenTransition);

} // namespace Orvel
