#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "media/scenario/custom_commands.h"

namespace Orvel {

class BlurredCapture;
class CanvasGroup;
class Text;
class TimelineDirector;
class TweenAnimation;

/// An animation that a tap may cut short.
class ISkippable {
public:
    virtual ~ISkippable() = default;
    virtual void Skip() = 0;
    virtual bool IsPlayingAnimation() const = 0;
};

class AdvCommandPresenterBase : public Component {};

/// A caption that stays in the scene and is animated between the states that "ShowTelop" gives.
class Telop final : public AdvCommandPresenterBase, public ISkippable {
public:
    void Setup(const AdvCommandCreateTelop& telop);
    void SetFrom(const AdvTelopParameter& parameter);
    void SetEnabled(bool enabled);
    void PlayTelop(const AdvCommandShowTelop& telop, std::function<void()> done);

    void Skip() override { isPlayingAnimation = false; }
    void SetPlayAnimation(bool flag) { isPlayingAnimation = flag; }
    bool IsPlayingAnimation() const override { return isPlayingAnimation; }

private:
    static Routine PlayTelopAsync(Handle<Telop> self, AdvTelopParameter from, AdvTelopParameter to,
                                  std::function<void()> done);
    Handle<RectTransform> Rect();

    OptionalHandle<CanvasGroup> canvasGroup;
    Handle<Text> title;
    float waitDuration = 0;
    FIELDS(canvasGroup, title, waitDuration)

    std::function<void()> onComplete;
    bool isPlayingAnimation = false;
    Handle<RectTransform> rectTransform;
    RoutineHandle coroutine;
};

/// A chapter's or scene's title: it animates in, stays, animates out, and removes itself.
class Title final : public AdvCommandPresenterBase, public ISkippable {
public:
    void Set(const std::string& text, float newWaitDuration, std::function<void()> newOnComplete);
    void Setup(const AdvCommandCreateTelop& telop);
    void SetFrom(const AdvTelopParameter& parameter);
    void PlayTelop(const AdvCommandShowTelop& telop);

    void Skip() override { isPlayingAnimation = false; }
    void SetPlayAnimation(bool flag) { isPlayingAnimation = flag; }
    bool IsPlayingAnimation() const override { return isPlayingAnimation; }

private:
    Routine PlayTweenAnimations();
    Routine PlaySkippableAnimation(Handle<TweenAnimation> animation);
    Routine WaitUntilOrSkip(float duration);
    Routine PlayDirector();
    Routine PlayTelopAsync(AdvTelopParameter from, AdvTelopParameter to);
    void Finish();

    OptionalHandle<CanvasGroup> canvasGroup;
    Handle<Text> title;
    OptionalHandle<TweenAnimation> inAnimation;
    OptionalHandle<TweenAnimation> outAnimation;
    OptionalHandle<TimelineDirector> director;
    float waitDuration = 1;
    FIELDS(canvasGroup, title, inAnimation, outAnimation, director, waitDuration)

    std::function<void()> onComplete;
    bool isPlayingAnimation = false;
};

/// A blurred picture of the screen that fades in.
class CaptureBlur final : public Component {
public:
    void Capture(std::function<void()> done);
    void FadeIn(float toAlpha, float duration);

private:
    Handle<BlurredCapture> bluredScreen;
    Handle<CanvasGroup> canvasGroup;
    FIELDS(bluredScreen, canvasGroup)

    /// Owns the wait for the capture under way.
    Lifetime captured;
};

/// Where titles and templates of commands appear. It shows itself with the first of them.
class CommandRoot final : public Component {
public:
    void Show();
};

/// Moves one object under another once it is enabled, keeping its place on the screen.
class ActivateReparenting final : public Component {
public:
    void OnEnable() override;

private:
    Handle<Transform> targetObject;
    Handle<Transform> targetParent;
    FIELDS(targetObject, targetParent)
};

} // namespace Orvel
