#pragma once

#include "engine/reactive/event.h"
#include "engine/tween/tween.h"

namespace Orvel {

/// A tween that a layout declares, of one property of a node. It can be played again, and backwards.
///
///     <add script="TweenAnimation" property="scale" from="0.8" to="1" duration="0.25" ease="OutBack"/>
class TweenAnimation : public Component {
public:
    /// `Move` is an offset from where the layout put the node. `Fade` works on its canvas group, or else its graphic.
    NESTED_ENUM(Property, Fade, Move, Scale, Rotate, Size, Color, Fill);

    /// Empty, in most. Several that share one are played together by `RestartById`.
    const std::string& Id() const { return tweenId; }
    float Duration() const { return duration; }
    bool IsPlaying() const { return tween.IsPlaying(); }

    /// These also act on the node's other tween animations that have the same id.
    void Restart();
    void PlayForward();
    void PlayBackwards();
    void Pause();
    void Rewind();
    void Complete();

    /// Restarts each of the node's tween animations that has that id.
    void RestartById(std::string_view id);
    void PlayBackwardsById(std::string_view id);

    Event<>& OnComplete() { return onComplete; }
    Event<>& OnRewind() { return onRewind; }

    void OnEnable() override;

private:
    template <class Action>
    void ForEachWithId(std::string_view id, Action action);
    const Tween& GetTween();
    void Show(float progress);

    Property property = Property::Fade;
    /// Its own node, unless given.
    OptionalHandle<EngineObject> target;
    /// One number, or one for each coordinate. A single angle is about Z.
    std::vector<float> from;
    std::vector<float> to;
    Orvel::Color fromColor;
    Orvel::Color toColor;
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    /// -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    /// Restarts whenever the node is shown.
    bool autoPlay = false;
    std::string tweenId;
    Event<> onComplete;
    Event<> onRewind;
    FIELDS(property, target, from, to, fromColor, toColor, duration, delay, ease, loops, loopType, ignoreTimeScale,
           autoPlay, tweenId, onComplete, onRewind)

    Tween tween;
    Vector2 shownOffset{0};
};

} // namespace Orvel
