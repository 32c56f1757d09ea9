#pragma once

#include "base/colour.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"

namespace Orvel {

namespace Detail {

class TweenState;

/// Every value is tweened as four floats.
struct TweenValue {
    TweenValue(float value) : parts(value, 0, 0, 0) {}
    TweenValue(Vector2 value) : parts(value, 0, 0) {}
    TweenValue(Vector3 value) : parts(value, 0) {}
    TweenValue(Vector4 value) : parts(value) {}
    TweenValue(Color value) : parts(value.r, value.g, value.b, value.a) {}

    template <class T>
    T As() const
    {
        if constexpr (std::is_same_v<T, Color>)
            return {parts.x, parts.y, parts.z, parts.w};
        else if constexpr (std::is_same_v<T, float>)
            return parts.x;
        else
            return T(parts);
    }

    Vector4 parts;
};

} // namespace Detail

NAMED_ENUM(LoopType, Restart, Yoyo, Incremental);

/// Refers to an animation of a value, which plays from the moment it is made until it completes or its owner goes.
/// Everything here is safe on one that is empty or killed. Awaiting it waits for as long as it plays.
class Tween : public Wait {
public:
    static constexpr int32_t Endless = -1;

    Tween() = default;
    explicit Tween(const std::shared_ptr<Detail::TweenState>& state) : state(state) {}

    /// `OutQuad` unless set. A sequence has no ease of its own.
    const Tween& SetEase(Ease ease) const;
    /// Waited before the first loop, and again after `Restart` or `Rewind`.
    const Tween& SetDelay(float seconds) const;
    /// How many times it runs in all, or `Endless`.
    const Tween& SetLoops(int32_t count, LoopType type = LoopType::Restart) const;
    const Tween& SetTimeMode(TimeMode mode) const;
    /// Turn this off to play it again, or backwards, after it has completed.
    const Tween& SetAutoKill(bool autoKill) const;
    const Tween& SetId(std::string id) const;

    /// The end value is an offset from the start.
    const Tween& SetRelative() const;
    /// Jumps to the end value now, and runs from there to the value that it found.
    const Tween& From() const;
    /// Jumps to `start` now. Otherwise the start is whatever the value is once the delay is over.
    const Tween& From(Detail::TweenValue start) const;

    // Each of these replaces the callback set before.

    /// Once, when it first moves.
    const Tween& OnStart(std::function<void()> callback) const;
    const Tween& OnUpdate(std::function<void()> callback) const;
    /// On getting to the end of the last loop, by playing or by `Complete`.
    const Tween& OnComplete(std::function<void()> callback) const;
    /// On getting back to the start, by playing backwards or by `Rewind`.
    const Tween& OnRewind(std::function<void()> callback) const;
    /// Keeps the completion callback that there is, and runs this after it.
    const Tween& AddOnComplete(std::function<void()> callback) const;

    /// Goes on in the direction it had.
    const Tween& Play() const;
    const Tween& Pause() const;
    void PlayForward() const;
    void PlayBackwards() const;
    /// Jumps to the start and plays forward.
    void Restart() const;
    /// Jumps to the start and pauses.
    void Rewind() const;
    /// Jumps to the end, running every callback on the way. It does nothing to an endless tween.
    void Complete() const;
    /// Ends it where it stands, with no callback.
    void Kill() const;

    /// Not empty and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    /// Kept alive at its end. One that was killed on completion is no longer active instead.
    bool IsComplete() const;
    /// Of all its loops, without the delay. Infinite for an endless tween.
    float Duration() const;

    bool KeepWaiting() override { return IsPlaying(); }
    Tween operator co_await() const { return *this; }

private:
    friend class Sequence;

    std::weak_ptr<Detail::TweenState> state;
};

/// Tweens and callbacks on one time line. Set a tween up before adding it: from then on the sequence drives it.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Owner owner);

    /// After everything so far.
    const Sequence& Append(const Tween& tween) const;
    /// Together with the last thing appended.
    const Sequence& Join(const Tween& tween) const;
    const Sequence& Insert(float atSeconds, const Tween& tween) const;
    const Sequence& AppendInterval(float seconds) const;
    /// Runs each time the sequence passes it going forward.
    const Sequence& AppendCallback(std::function<void()> callback) const;
};

namespace Detail {

/// `target` may be null. Otherwise the tween also dies with it.
Tween MakeTween(Owner owner, const Object* target, std::function<TweenValue()> get, std::function<void(TweenValue)> set,
                TweenValue end, float seconds);

} // namespace Detail

/// Values may be `float`, vectors or colours. A tween that is given a target also dies with that target.
namespace Tweens {

template <class Getter, class Setter>
Tween To(Owner owner, Getter get, Setter set, std::decay_t<std::invoke_result_t<Getter>> end, float seconds)
{
    return Detail::MakeTween(
        owner, nullptr, get, [set](Detail::TweenValue value) { set(value.As<decltype(end)>()); }, end, seconds);
}

/// `Tweens::Property(this, group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, 0.3f)`
template <class T, class Getter, class Setter>
Tween Property(Owner owner, const Handle<T>& target, Getter get, Setter set,
               std::decay_t<std::invoke_result_t<Getter, T&>> end, float seconds)
{
    return Detail::MakeTween(
        owner, &*target, [target, get] { return std::invoke(get, *target); },
        [target, set](Detail::TweenValue value) { std::invoke(set, *target, value.As<decltype(end)>()); }, end,
        seconds);
}

/// A number that lives in the tween alone.
Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set);

Tween Move(Owner owner, Handle<Transform> target, Vector3 end, float seconds);
Tween LocalMove(Owner owner, Handle<Transform> target, Vector3 end, float seconds);
Tween LocalMove(Owner owner, Handle<Transform> target, Axis axis, float end, float seconds);
Tween AnchoredMove(Owner owner, Handle<RectTransform> target, Vector2 end, float seconds);
Tween AnchoredMove(Owner owner, Handle<RectTransform> target, Axis axis, float end, float seconds);
/// Of the size delta.
Tween Resize(Owner owner, Handle<RectTransform> target, Vector2 end, float seconds);
Tween Scale(Owner owner, Handle<Transform> target, Vector3 end, float seconds);
Tween Scale(Owner owner, Handle<Transform> target, Axis axis, float end, float seconds);

enum class Turn { Shortest, Full };
/// Of the local angles. A relative rotation always makes the full turn.
Tween Rotate(Owner owner, Handle<Transform> target, Vector3 degrees, float seconds, Turn turn = Turn::Shortest);

/// Jolts the position `vibrato` times a second, by `strength` at first and ever less, and ends where it began.
Tween Shake(Owner owner, Handle<Transform> target, float seconds, float strength, int32_t vibrato);

/// Of a graphic's colour, or of anything with `Alpha` and `SetAlpha`, such as a canvas group.
template <class T>
Tween Fade(Owner owner, const Handle<T>& target, float alpha, float seconds)
{
    if constexpr (requires { target->Alpha(); })
        return Property(owner, target, &T::Alpha, &T::SetAlpha, alpha, seconds);
    else
        return Property(owner, target, [](T& graphic) { return graphic.GetColor().a; }, &T::SetAlpha, alpha, seconds);
}

template <class T>
Tween Colorize(Owner owner, const Handle<T>& graphic, Color end, float seconds)
{
    return Property(owner, graphic, &T::GetColor, &T::SetColor, end, seconds);
}

/// Every active tween that was given this id, oldest first.
std::vector<Tween> WithId(std::string_view id);

/// The tweens that are on their way to an end, all loops of them no longer than `seconds`: playing, and neither endless
/// nor driven by a sequence. Each is named by the object that it animates, or else by its id or its length.
std::vector<std::string> EndingWithin(double seconds);

} // namespace Tweens

} // namespace Orvel
