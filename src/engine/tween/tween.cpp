/*
 * Implements the handles through which tweens are made, set up and steered. A `Tween` holds only a
 * weak pointer to its state, so its methods go through `Live` and do nothing, or answer as for an
 * empty one, once the state is gone or dropped. The factories reduce a property to a getter and a
 * setter, put them in a `ValueTween` and hand that to `TweenState::Launch`. Sequences are handles
 * too, whose methods place other tweens on a time line. Tweens with an id are also kept in a
 * shared list, where `WithId` finds them.
 */
#include "engine/tween/tween.h"

#include "base/numbers/random.h"
#include "engine/tween/tween_state.h"

namespace Orvel {
namespace {

using Detail::SequenceState;
using Detail::TweenState;
using Detail::TweenValue;
using Detail::ValueTween;

// Weak, so that having an id keeps no tween alive. It is never destroyed, so code that runs during
// exit can still use it.
[[clang::no_destroy]] constinit std::vector<std::weak_ptr<TweenState>> named;

/// Null once the tween is killed, or if it is of another kind.
template <class Kind = TweenState>
std::shared_ptr<Kind> Live(const std::weak_ptr<TweenState>& state)
{
    // The locked pointer keeps the state alive while the caller works on it, even if the tween is
    // killed meanwhile.
    const auto tween = state.lock();
    return tween && !tween->IsDropped() ? std::dynamic_pointer_cast<Kind>(tween) : nullptr;
}

// Only builds the state. The caller has to launch it, and can still change it before that.
std::shared_ptr<ValueTween> NewValueTween(std::function<TweenValue()> get, std::function<void(TweenValue)> set,
                                          TweenValue end, float seconds)
{
    const auto tween = std::make_shared<ValueTween>();
    tween->get = std::move(get);
    tween->set = std::move(set);
    tween->goal = end.parts;
    // A negative time counts as 0.
    tween->length = std::max(seconds, 0.0f);
    return tween;
}

/// Leaves the other parts of the vector free for other tweens.
template <class T, class Vector>
Tween AlongAxis(Owner owner, Handle<T> target, Vector (T::*get)() const, void (T::*set)(Vector), Axis axis, float end,
                float seconds)
{
    const int part = ToInt(axis);
    const auto getPart = [=](T& object) { return (object.*get)()[part]; };
    const auto setPart = [=](T& object, float value) {
        // Read afresh on every step. A copy kept from the start would undo what a tween on another
        // axis has written since.
        Vector whole = (object.*get)();
        whole[part] = value;
        (object.*set)(whole);
    };
    return Tweens::Property(owner, target, getPart, setPart, end, seconds);
}

/// Offsets that swing from side to side and die away, from rest to rest.
std::vector<Vector3> ShakeOffsets(int32_t jolts, float strength)
{
    constexpr float Scatter = 90;
    // The result has `jolts` + 1 entries, with zero first and last. For 4 jolts of strength 8, the
    // three between them reach 8, 6 and 4.
    std::vector<Vector3> offsets{Vector3(0)};
    float heading = Random::Range(0.0f, 360.0f);
    for (int32_t jolt = 0; jolt < jolts - 1; ++jolt) {
        const float reach = strength * static_cast<float>(jolts - jolt) / static_cast<float>(jolts);
        // The turn around y tips the jolt into depth and leaves its length at `reach`.
        offsets.push_back(Quaternion::Euler(0, Random::Range(-Scatter, Scatter), heading) * Vector3(reach, 0, 0));
        // Half a turn, give or take a quarter, so the next jolt goes roughly the opposite way.
        heading += 180 + Random::Range(-Scatter, Scatter);
    }
    offsets.emplace_back(0);
    return offsets;
}

} // namespace

// Like the other setters, it answers the handle itself even if the tween is gone, so a chain of
// calls needs no checks.
const Tween& Tween::SetEase(Ease ease) const
{
    if (const auto tween = Live(state))
        tween->ease = ease;
    return *this;
}

const Tween& Tween::SetDelay(float seconds) const
{
    if (const auto tween = Live(state))
        tween->delay = seconds;
    return *this;
}

const Tween& Tween::SetLoops(int32_t count, LoopType type) const
{
    if (const auto tween = Live(state)) {
        // Zero loops become one. A negative count stays, and marks the tween as endless.
        tween->loops = count == 0 ? 1 : count;
        tween->loopType = type;
    }
    return *this;
}

const Tween& Tween::SetTimeMode(TimeMode mode) const
{
    if (const auto tween = Live(state))
        tween->timeMode = mode;
    return *this;
}

const Tween& Tween::SetAutoKill(bool autoKill) const
{
    if (const auto tween = Live(state))
        tween->autoKill = autoKill;
    return *this;
}

const Tween& Tween::SetId(std::string id) const
{
    if (const auto tween = Live(state)) {
        // Drops expired entries and any earlier one of this tween, so that it is listed once.
        // Giving an id again moves the tween to the end.
        std::erase_if(named, [&](const auto& other) { return other.expired() || other.lock() == tween; });
        named.push_back(tween);
        tween->id = std::move(id);
    }
    return *this;
}

const Tween& Tween::OnStart(std::function<void()> callback) const
{
    if (const auto tween = Live(state))
        tween->onStart = std::move(callback);
    return *this;
}

const Tween& Tween::OnUpdate(std::function<void()> callback) const
{
    if (const auto tween = Live(state))
        tween->onUpdate = std::move(callback);
    return *this;
}

const Tween& Tween::OnComplete(std::function<void()> callback) const
{
    if (const auto tween = Live(state))
        tween->onComplete = std::move(callback);
    return *this;
}

const Tween& Tween::OnRewind(std::function<void()> callback) const
{
    if (const auto tween = Live(state))
        tween->onRewind = std::move(callback);
    return *this;
}

const Tween& Tween::AddOnComplete(std::function<void()> callback) const
{
    if (const auto tween = Live(state)) {
        // The old callback is moved into the new one before the assignment, so repeated calls nest
        // and run in the order they were added. Only the old one may be empty: calling an empty
        // `std::function` throws.
        tween->onComplete = [first = std::move(tween->onComplete), second = std::move(callback)] {
            if (first)
                first();
            second();
        };
    }
    return *this;
}

const Tween& Tween::Play() const
{
    if (const auto tween = Live(state))
        tween->Resume();
    return *this;
}

const Tween& Tween::Pause() const
{
    if (const auto tween = Live(state))
        tween->isPlaying = false;
    return *this;
}

const Tween& Tween::SetRelative() const
{
    if (const auto tween = Live<ValueTween>(state)) {
        tween->isRelative = true;
        // After `From`, the value already shows the end as an absolute one, so it has to be shown
        // again as an offset. In the other order, `From` does this itself.
        if (tween->isSwapped)
            tween->ShowStart();
    }
    return *this;
}

const Tween& Tween::From() const
{
    if (const auto tween = Live<ValueTween>(state)) {
        tween->isSwapped = true;
        tween->ShowStart();
    }
    return *this;
}

const Tween& Tween::From(TweenValue start) const
{
    if (const auto tween = Live<ValueTween>(state)) {
        // Sets the origin and leaves the goal alone, whereas the other `From` swaps the two.
        tween->origin = start.parts;
        tween->ShowStart();
    }
    return *this;
}

void Tween::PlayForward() const
{
    if (const auto tween = Live(state)) {
        // Set before `Resume`, so that it finds the new direction.
        tween->isBackwards = false;
        tween->Resume();
    }
}

void Tween::PlayBackwards() const
{
    if (const auto tween = Live(state)) {
        tween->isBackwards = true;
        tween->Resume();
    }
}

void Tween::Restart() const
{
    if (const auto tween = Live(state)) {
        // Skips the callbacks, where `Rewind` runs them.
        tween->Reset(TweenState::Callbacks::Skip);
        tween->Resume();
    }
}

void Tween::Rewind() const
{
    if (const auto tween = Live(state))
        tween->Reset(TweenState::Callbacks::Run);
}

void Tween::Complete() const
{
    const auto tween = Live(state);
    // An endless tween has no end to seek to.
    if (!tween || tween->loops < 0)
        return;
    // Cleared before the seek, so that a callback which plays the tween again is not overruled
    // afterwards.
    tween->isBackwards = tween->isPlaying = false;
    // One that is complete already is not sought again, so its callbacks do not run twice.
    if (!tween->isComplete)
        tween->Seek(tween->TotalLength(), TweenState::Callbacks::Run);
}

void Tween::Kill() const
{
    if (const auto tween = Live(state))
        tween->Drop();
}

bool Tween::IsActive() const
{
    return Live(state) != nullptr;
}

bool Tween::IsPlaying() const
{
    const auto tween = Live(state);
    return tween && tween->isPlaying;
}

bool Tween::IsComplete() const
{
    const auto tween = Live(state);
    return tween && tween->isComplete;
}

float Tween::Duration() const
{
    const auto tween = Live(state);
    return tween ? static_cast<float>(tween->TotalLength()) : 0;
}

Sequence::Sequence(Owner owner) : Tween(TweenState::Launch(owner, std::make_shared<SequenceState>())) {}

const Sequence& Sequence::Append(const Tween& tween) const
{
    // The empty interval moves `lastAppendTime` to the present end, and `Join` inserts there. In a
    // sequence 2 s long the tween starts at 2, and so does one joined after it.
    return AppendInterval(0).Join(tween);
}

const Sequence& Sequence::Join(const Tween& tween) const
{
    // An empty or killed tween is left out, though `Append` has moved the joining point by then.
    if (const auto sequence = Live<SequenceState>(state); sequence && tween.IsActive())
        sequence->Insert(sequence->lastAppendTime, tween.state.lock());
    return *this;
}

const Sequence& Sequence::Insert(float atSeconds, const Tween& tween) const
{
    if (const auto sequence = Live<SequenceState>(state); sequence && tween.IsActive())
        sequence->Insert(atSeconds, tween.state.lock());
    return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const
{
    if (const auto sequence = Live<SequenceState>(state)) {
        // Appending 1 s to a sequence of 2 s sets this to 2 and the length to 3. A `Join` then
        // starts along with the interval, and an `Append` after it.
        sequence->lastAppendTime = sequence->length;
        sequence->length += std::max(seconds, 0.0f);
    }
    return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const
{
    // A bare state that animates nothing and is not launched. The handle is weak, so `marker` has
    // to keep the state alive until it is inserted.
    const auto marker = std::make_shared<TweenState>();
    return Append(Tween(marker).OnComplete(std::move(callback)));
}

Tween Detail::MakeTween(Owner owner, const Object* target, std::function<TweenValue()> get,
                        std::function<void(TweenValue)> set, TweenValue end, float seconds)
{
    return TweenState::Launch(owner, NewValueTween(std::move(get), std::move(set), end, seconds), target);
}

Tween Tweens::Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set)
{
    // The getter answers `from` whenever it is asked, so the setter's effects never change the
    // start.
    return To(owner, [from] { return from; }, std::move(set), to, seconds);
}

Tween Tweens::Move(Owner owner, Handle<Transform> target, Vector3 end, float seconds)
{
    return Property(owner, target, &Transform::Position, &Transform::SetPosition, end, seconds);
}

Tween Tweens::LocalMove(Owner owner, Handle<Transform> target, Vector3 end, float seconds)
{
    return Property(owner, target, &Transform::LocalPosition, &Transform::SetLocalPosition, end, seconds);
}

Tween Tweens::LocalMove(Owner owner, Handle<Transform> target, Axis axis, float end, float seconds)
{
    return AlongAxis(owner, target, &Transform::LocalPosition, &Transform::SetLocalPosition, axis, end, seconds);
}

Tween Tweens::AnchoredMove(Owner owner, Handle<RectTransform> target, Vector2 end, float seconds)
{
    return Property(owner, target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, seconds);
}

Tween Tweens::AnchoredMove(Owner owner, Handle<RectTransform> target, Axis axis, float end, float seconds)
{
    return AlongAxis(owner, target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, axis, end,
                     seconds);
}

Tween Tweens::Resize(Owner owner, Handle<RectTransform> target, Vector2 end, float seconds)
{
    return Property(owner, target, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, seconds);
}

Tween Tweens::Scale(Owner owner, Handle<Transform> target, Vector3 end, float seconds)
{
    return Property(owner, target, &Transform::LocalScale, &Transform::SetLocalScale, end, seconds);
}

Tween Tweens::Scale(Owner owner, Handle<Transform> target, Axis axis, float end, float seconds)
{
    return AlongAxis(owner, target, &Transform::LocalScale, &Transform::SetLocalScale, axis, end, seconds);
}

Tween Tweens::Rotate(Owner owner, Handle<Transform> target, Vector3 degrees, float seconds, Turn turn)
{
    // Built here rather than through `Property`, because `wrapsAngles` must be set on the state
    // before the launch.
    const auto tween = NewValueTween([target] { return target->LocalEulerAngles(); },
                                     [target](TweenValue value) { target->SetLocalEulerAngles(value.As<Vector3>()); },
                                     degrees, seconds);
    tween->wrapsAngles = turn == Turn::Shortest;
    // Passing the target ties the tween's life to it, which the getter and setter need, as they
    // dereference the handle unchecked.
    return TweenState::Launch(owner, tween, &*target);
}

Tween Tweens::Shake(Owner owner, Handle<Transform> target, float seconds, float strength, int32_t vibrato)
{
    // 10 a second for 0.5 s make 5 jolts. The least is 2, one out and one back, since with 1 there
    // would be no offset but zero.
    const int32_t jolts = std::max(2, static_cast<int32_t>(static_cast<float>(vibrato) * seconds));
    // The resting place is taken now, not when a delay is over, and the shake returns to it.
    const auto place = [jolts, rest = target->LocalPosition(),
                        offsets = ShakeOffsets(jolts, strength)](Transform& transform, float progress) {
        // `progress` runs from 0 to `jolts`: its whole part picks the pair of offsets and the rest
        // blends them. At 2.25 the pair is 2 and 3, and `OutQuad` makes 0.4375 of 0.25. At the
        // very end the clamp keeps the last pair with a ratio of 1, which is the zero offset.
        const int32_t jolt = std::clamp(static_cast<int32_t>(progress), 0, jolts - 1);
        const float ratio = Eased(Ease::OutQuad, progress - static_cast<float>(jolt));
        transform.SetLocalPosition(rest + offsets[jolt] * (1 - ratio) + offsets[jolt + 1] * ratio);
    };
    // The tweened number is only the progress through the jolts. It has to be linear because each
    // jolt is eased on its own; the default ease would rush the first jolts and drag the last.
    return Property(
               owner, target, [](Transform&) { return 0.0f; }, place, static_cast<float>(jolts), seconds)
        .SetEase(Ease::Linear);
}

std::vector<Tween> Tweens::WithId(std::string_view id)
{
    std::vector<Tween> found;
    for (const auto& state : named) {
        // Killed tweens may still be in the list, and `Live` passes over them.
        if (const auto tween = Live(state); tween && tween->id == id)
            found.emplace_back(tween);
    }
    return found;
}

std::vector<std::string> Tweens::EndingWithin(double seconds)
{
    std::vector<std::string> found;
    for (const auto& tween : TweenState::Listed()) {
        // Compares the whole length, not the time left. An endless tween is infinitely long and so
        // drops out for any finite `seconds`.
        if (!tween->isPlaying || tween->IsDropped() || tween->TotalLength() > seconds)
            continue;
        // The cast gives null for a missing target as well as for one that is no `SceneMember`.
        // Both are then named by id or length.
        const auto* member = dynamic_cast<const SceneMember*>(tween->target);
        const Handle<Transform> parent = member ? member->GetTransform()->Parent() : nullptr;
        if (member)
            found.push_back(parent ? fmt::format("{}.{}", parent->ObjectName(), member->ObjectName())
                                   : member->ObjectName());
        else
            found.push_back(tween->id.empty() ? fmt::format("a tween of {:.2f} s", tween->TotalLength()) : tween->id);
    }
    return found;
}

} // namespace Orvel
