#pragma once

#include "engine/ui/tween_animation.h"
#include "view/animation/ui_animation.h"

namespace Orvel {

class CanvasGroup;
class Graphic;
class Image;

/// The tags of an animation, as a layout gives them.
class TaggedAnimation : public Component, public IUIAnimation {
public:
    const std::vector<std::string>& AnimationTags() const override { return animationTags; }
    const std::vector<std::string>& SkipAnimationTags() const override { return skipAnimationTags; }

private:
    std::vector<std::string> animationTags;
    std::vector<std::string> skipAnimationTags;
    FIELDS(animationTags, skipAnimationTags)
};

/// One tween, made afresh from its start each time that it is played.
class BaseTweenAnimation : public TaggedAnimation {
public:
    bool ActsInInactive() const override { return false; }
    bool IsPlaying() const override { return tween.IsPlaying(); }
    void PlayAnimation() override;
    void StopAnimation() override { tween.Pause(); }
    void SkipAnimation() override { tween.Complete(); }
    void Kill() { std::exchange(tween, {}).Kill(); }
    Event<>& OnComplete() { return onComplete; }

protected:
    /// Also shows the starting state.
    virtual Tween CreateTween() = 0;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = Tween::Endless;
    /// Real time: for an animation that holds the taps while it plays, as a screen's entrance does, which the game's
    /// clock would stretch on a busy device, whose frames are longer than its longest step.
    bool ignoreTimeScale = false;
    Event<> onComplete;
    FIELDS_WITH_BASE(TaggedAnimation, duration, delay, ease, loops, ignoreTimeScale, onComplete)

private:
    Tween tween;
};

class FadeTweenAnimation final : public BaseTweenAnimation {
    Tween CreateTween() override;

    float from = 0;
    float to = 0;
    OptionalHandle<Graphic> graphic;
    /// Used when there is no graphic.
    OptionalHandle<CanvasGroup> canvasGroup;
    FIELDS_WITH_BASE(BaseTweenAnimation, from, to, graphic, canvasGroup)
};

class MoveTweenAnimation final : public BaseTweenAnimation {
    Tween CreateTween() override;

    /// Anchored positions.
    Vector2 from{0};
    Vector2 to{0};
    FIELDS_WITH_BASE(BaseTweenAnimation, from, to)
};

class ScaleTweenAnimation final : public BaseTweenAnimation {
    Tween CreateTween() override;

    Vector3 from{0};
    Vector3 to{0};
    FIELDS_WITH_BASE(BaseTweenAnimation, from, to)
};

/// Plays several of a layout's own tweens as one animation.
class UITweenRelationAnimation final : public TaggedAnimation {
public:
    bool ActsInInactive() const override { return true; }
    bool IsPlaying() const override;
    void PlayAnimation() override { ForEachTarget(&TweenAnimation::Restart); }
    void StopAnimation() override { ForEachTarget(&TweenAnimation::Pause); }
    void SkipAnimation() override { ForEachTarget(&TweenAnimation::Complete); }

private:
    void ForEachTarget(void (TweenAnimation::*action)());

    std::vector<Handle<TweenAnimation>> tagetAnimations;
    FIELDS_WITH_BASE(TaggedAnimation, tagetAnimations)
};

/// Tweens an image between two colours when a layout's event says so.
class ColorTweenWrapper final : public Component {
public:
    void TweenColor(Color from, Color to);
    void Restart() { TweenColor(fromColor, toColor); }
    void PlayBackwards() { TweenColor(toColor, fromColor); }
    void RestartById(std::string_view wanted);
    void PlayBackwardsById(std::string_view wanted);

    void OnWake() override;

private:
    Handle<Image> image;
    float duration = 0;
    float delay = 0;
    bool ignoreTimeScale = false;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string id;
    Color fromColor;
    Color toColor;
    FIELDS(image, duration, delay, ignoreTimeScale, ease, loops, loopType, id, fromColor, toColor)
};

} // namespace Orvel
