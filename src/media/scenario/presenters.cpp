/*
 * Puts the scenario's captions, titles and blurred screens on show and tells the waiting caller
 * when they are done. A caption or title raises isPlayingAnimation in a routine, waits until a
 * finished tween or Skip lowers it, then completes the animation. A title started through Set ends
 * in Finish, which removes its object and calls the stored callback; a caption stays in the scene.
 */
#include "media/scenario/presenters.h"

#include "core/tasks/coroutine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "stage/timeline/timeline_player.h"
#include "stage/timeline/tween_animation_extensions.h"
#include "view/effects/blurred_capture.h"

namespace Orvel {

REGISTER_COMPONENT(Telop);
REGISTER_COMPONENT(Title);
REGISTER_COMPONENT(CaptureBlur);
REGISTER_COMPONENT(CommandRoot);
REGISTER_COMPONENT(ActivateReparenting);

Handle<RectTransform> Telop::Rect()
{
    // Looked up on first use and kept; an empty handle is looked up again on the next call.
    if (!rectTransform)
        rectTransform = GetRectTransform();
    return rectTransform;
}

void Telop::Setup(const AdvCommandCreateTelop& telop)
{
    title->SetText(telop.Text);
    SetFrom(telop.From);
}

void Telop::SetFrom(const AdvTelopParameter& parameter)
{
    if (!canvasGroup || !Rect())
        return;
    if (parameter.HasAlpha)
        canvasGroup->SetAlpha(parameter.Alpha);
    if (parameter.HasPosition)
        Rect()->SetAnchoredPosition(parameter.AnchoredPosition);
}

void Telop::SetEnabled(bool enabled)
{
    title->GetObject()->SetActive(enabled);
}

void Telop::PlayTelop(const AdvCommandShowTelop& telop, std::function<void()> done)
{
    // One animation at a time: the previous routine is stopped first, so two of them never wait on
    // the same flag.
    coroutine.Stop();
    coroutine = CoroutineRunner::Run(PlayTelopAsync(this, telop.From, telop.To, std::move(done)));
}

// Static, with its arguments by value, because the routine goes on after PlayTelop has returned
// and may outlast both the command and the caption. That is why the lambdas test `self` before
// they touch it.
Routine Telop::PlayTelopAsync(Handle<Telop> self, AdvTelopParameter from, AdvTelopParameter to,
                              std::function<void()> done)
{
    self->isPlayingAnimation = true;
    const bool isFromGiven = from.HasParameter();
    if (isFromGiven)
        self->SetFrom(from);

    const Sequence sequence(self);
    if (to.HasAlpha) {
        if (!self->canvasGroup)
            co_return;
        // A start state given only as a position still carries the default alpha 1, so a fade to
        // 0.5 then runs from 1 to 0.5. With no start state at all, the fade begins at the
        // caption's current alpha.
        if (isFromGiven)
            self->canvasGroup->SetAlpha(from.Alpha);
        sequence.Join(Tweens::Fade(self, self->canvasGroup, to.Alpha, to.Time));
    }
    if (to.HasPosition) {
        if (!self->Rect())
            co_return;
        if (isFromGiven)
            self->Rect()->SetAnchoredPosition(from.AnchoredPosition);
        sequence.Join(Tweens::AnchoredMove(self, self->Rect(), to.AnchoredPosition, to.Time));
    }
    sequence.OnComplete([self] {
        if (self)
            self->isPlayingAnimation = false;
    });
    // An end state with neither alpha nor position adds no tween, so the flag is lowered here and
    // the wait below ends at once.
    if (!to.HasParameter())
        self->isPlayingAnimation = false;
    co_await WaitUntil([self] { return !self || !self->isPlayingAnimation; });
    // Reached after a skip as well as after a normal end, so a skipped caption does not stop
    // halfway.
    sequence.Complete();
    if (done)
        done();
}

void Title::Set(const std::string& text, float newWaitDuration, std::function<void()> newOnComplete)
{
    title->SetText(text);
    waitDuration = newWaitDuration;
    // Stored before anything starts, since Finish may run within this very call. The in animation
    // has precedence: a director is played only when there is none.
    onComplete = std::move(newOnComplete);
    if (inAnimation)
        StartRoutine(PlayTweenAnimations());
    else if (director)
        StartRoutine(PlayDirector());
    else
        // With nothing to play, the title would otherwise hold its command for ever.
        Finish();
}

void Title::Setup(const AdvCommandCreateTelop& telop)
{
    title->SetText(telop.Text);
    SetFrom(telop.From);
}

void Title::SetFrom(const AdvTelopParameter& parameter)
{
    if (parameter.HasAlpha && canvasGroup)
        canvasGroup->SetAlpha(parameter.Alpha);
    if (parameter.HasPosition)
        GetTransform()->SetLocalPosition({parameter.AnchoredPosition.x, parameter.AnchoredPosition.y, 0});
}

void Title::PlayTelop(const AdvCommandShowTelop& telop)
{
    StartRoutine(PlayTelopAsync(telop.From, telop.To));
}

Routine Title::PlayTelopAsync(AdvTelopParameter from, AdvTelopParameter to)
{
    isPlayingAnimation = true;
    SetFrom(from);
    const Sequence sequence(this);
    if (to.HasAlpha && canvasGroup) {
        canvasGroup->SetAlpha(from.Alpha);
        sequence.Join(Tweens::Fade(this, canvasGroup, to.Alpha, to.Time));
    }
    if (to.HasPosition) {
        GetTransform()->SetLocalPosition({from.AnchoredPosition.x, from.AnchoredPosition.y, 0});
        sequence.Join(
            Tweens::LocalMove(this, GetTransform(), {to.AnchoredPosition.x, to.AnchoredPosition.y, 0}, to.Time));
    }
    sequence.OnComplete([this] { isPlayingAnimation = false; });
    if (!to.HasParameter())
        isPlayingAnimation = false;
    co_await WaitUntil([this] { return !isPlayingAnimation; });
    sequence.Complete();
}

Routine Title::PlayTweenAnimations()
{
    co_await PlaySkippableAnimation(inAnimation);
    if (waitDuration > 0)
        co_await WaitUntilOrSkip(waitDuration);
    if (outAnimation)
        co_await PlaySkippableAnimation(outAnimation);
    Finish();
}

// Skip and the animation's own end lower the same flag. It is raised again for each stage, so one
// tap cuts short the in animation, the stay or the out animation, not all three.
Routine Title::PlaySkippableAnimation(Handle<TweenAnimation> animation)
{
    isPlayingAnimation = true;
    PlayAsObservable(animation).First().Subscribe(this, [this] { isPlayingAnimation = false; });
    co_await WaitUntil([this] { return !isPlayingAnimation; });
    animation->Complete();
}

Routine Title::WaitUntilOrSkip(float duration)
{
    isPlayingAnimation = true;
    float elapsed = 0;
    while (elapsed < duration) {
        // Time is added before the frame is given up: with a duration of 0.25 and frames of 0.1,
        // elapsed runs 0.1, 0.2, 0.3 and the title stays for three frames.
        elapsed += Time::Delta();
        if (!isPlayingAnimation)
            break;
        co_await NextFrame();
    }
}

Routine Title::PlayDirector()
{
    // Shared by the callback and the wait, so the callback needs nothing of the title itself. Skip
    // does not touch this flag and so does not shorten the timeline.
    const auto isDone = std::make_shared<bool>(false);
    TimelinePlayer::PlayEffect(director, [isDone] { *isDone = true; });
    co_await WaitUntil([isDone] { return *isDone; });
    Finish();
}

void Title::Finish()
{
    Destroy(GetObject());
    // The callback is taken out before it is called, so a second Finish could not call it again.
    if (const auto done = std::exchange(onComplete, {}))
        done();
}

void CaptureBlur::Capture(std::function<void()> done)
{
    // Drops a wait still pending from an earlier call, so that only the newest `done` is called.
    captured.DropAll();
    bluredScreen->onCaptured.Subscribe(captured, [this, done = std::move(done)] {
        // Copied to the stack first: DropAll ends the subscription that owns this lambda, and
        // `done` with it.
        const std::function<void()> callback = done;
        captured.DropAll();
        if (callback)
            callback();
    });
    bluredScreen->Capture();
}

void CaptureBlur::FadeIn(float toAlpha, float duration)
{
    canvasGroup->SetAlpha(0);
    Tweens::Fade(this, canvasGroup, toAlpha, duration);
}

void CommandRoot::Show()
{
    GetObject()->SetActive(true);
}

void ActivateReparenting::OnEnable()
{
    targetObject->SetParent(targetParent, Keep::World);
}

} // namespace Orvel
