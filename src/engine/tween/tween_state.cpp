/*
 * Moves tweens forward once a frame and turns a time into a shown state. Launch hands a tween to
 * its owner and Resume lists it; AdvanceTweens then calls Advance on those still playing. Advance
 * and Reset pick a time for Seek, which guards MoveTo; that works out the loop, runs callbacks and
 * calls Show, where a ValueTween writes a value and a SequenceState seeks its items. Callbacks may
 * move or drop the tween, so revisions are compared after them.
 */
#include "engine/tween/tween_state.h"

#include "base/log.h"
#include "engine/scene/engine.h"

namespace Orvel::Detail {
namespace {

/// Lengths are floats, and frames add up to them only nearly.
constexpr double Tolerance = 1e-6;

[[clang::no_destroy]] constinit std::vector<std::shared_ptr<TweenState>> playing;

void AdvanceTweens()
{
    // Apart from shutdown, stopped tweens leave the list only here, so one that stops and resumes
    // within a frame keeps its entry and is not added twice.
    std::erase_if(playing, [](const auto& tween) {
        tween->isListed = tween->isPlaying;
        return !tween->isListed;
    });
    // The count is fixed first, so a tween added by a callback waits for the next frame. Indexing
    // survives the reallocation that adding may cause.
    for (size_t i = 0, count = playing.size(); i < count; ++i) {
        if (playing[i]->isPlaying)
            playing[i]->Advance();
    }
}

const FrameHook advanceTweens(FramePhase::Tweens, &AdvanceTweens);

const ShutdownHook killTweens([] {
    for (const auto& tween : std::exchange(playing, {}))
        tween->Drop();
});

/// Takes a copy, because a callback may replace itself.
void Call(std::function<void()> callback)
{
    if (callback)
        RunGuarded("A tween's callback", callback);
}

} // namespace

Tween TweenState::Launch(Owner owner, const std::shared_ptr<TweenState>& tween, const Object* target)
{
    const Subscription subscription = owner.Adopt(tween);
    if (target && subscription.IsActive()) {
        tween->targetLink = Owner(target).OnGone([subscription] { subscription.Dispose(); });
        tween->target = target;
    }
    tween->Resume();
    return Tween(tween);
}

const std::vector<std::shared_ptr<TweenState>>& TweenState::Listed()
{
    return playing;
}

double TweenState::TotalLength() const
{
    return loops < 0 ? std::numeric_limits<double>::infinity() : length * loops;
}

void TweenState::Resume()
{
    // One that is turned round before it has moved still has to report its return.
    const bool hasArrived = isBackwards ? IsAtStart() && !isPlaying : isComplete;
    isPlaying = !hasArrived && !isNested && !IsDropped();
    if (isPlaying && !std::exchange(isListed, true))
        playing.push_back(shared_from_this());
}

void TweenState::Reset(Callbacks callbacks)
{
    const bool hadMoved = !IsAtStart();
    isPlaying = isBackwards = false;
    delayElapsed = 0;
    Seek(BeforeStart, Callbacks::Skip);
    if (hadMoved && callbacks == Callbacks::Run)
        Call(onRewind);
}

void TweenState::Advance()
{
    double step = timeMode == TimeMode::Scaled ? Time::Delta() : Time::UnscaledDelta();
    if (isBackwards) {
        const bool arrives = position - step <= Tolerance;
        isPlaying = !arrives;
        Seek(arrives ? BeforeStart : position - step, Callbacks::Run);
        if (arrives)
            Call(onRewind);
        return;
    }

    // The overshoot of the delay goes into the tween: with a delay of 0.5, 0.49 elapsed and a step
    // of 0.02, it starts at 0.01.
    if (position < 0 && delayElapsed < delay) {
        delayElapsed += step;
        if (delayElapsed + Tolerance < delay)
            return;
        step = std::max(delayElapsed - delay, 0.0);
    }
    // BeforeStart is a marker and not a distance, so it counts as zero; a step added to -1 would
    // leave the tween unbegun.
    Seek(std::max(position, 0.0) + step, Callbacks::Run);
}

void TweenState::Seek(double time, Callbacks callbacks)
{
    if (IsDropped())
        return;
    const bool isAtEnd = time + Tolerance >= TotalLength();
    // A nested tween that is not at work leaves its value to the others.
    if (isNested && ((isAtEnd && isComplete) || (time < 0 && position < 0 && !isAtEnd)))
        return;

    const auto self = shared_from_this();
    // Seeks can nest through callbacks. Release waits for the outermost one, because it clears
    // functions that may still be running.
    ++seeksInProgress;
    if (!RunGuarded("A tween", [&] { MoveTo(isAtEnd ? TotalLength() : time, callbacks); }))
        Drop();
    if (--seeksInProgress == 0 && IsDropped())
        Release();
}

void TweenState::MoveTo(double time, Callbacks callbacks)
{
    // A newer seek or a drop raises the revision, so a difference after a callback means that this
    // move is out of date and must stop.
    const uint32_t ownRevision = ++revision;
    const bool runs = callbacks == Callbacks::Run;
    if (time >= 0 && runs && !std::exchange(hasStarted, true))
        Call(onStart);
    if (revision != ownRevision)
        return;

    const bool isAtEnd = time >= TotalLength();
    const bool completes = isAtEnd && !isComplete;
    // The end belongs to the last loop: with length 2 and 3 loops, time 5 is in loop 2 and so is
    // time 6, where division would give 3.
    const int64_t loop = isAtEnd ? loops - 1 : time > 0 && length > 0 ? static_cast<int64_t>(time / length) : 0;
    position = time;
    isComplete = isAtEnd;

    // The loop that is left is played out first, so that nothing near its edge is skipped.
    if (const int64_t previous = std::exchange(currentLoop, loop); previous != loop && time >= 0) {
        const bool isOnward = loop > previous;
        // Going from loop 0 to 1, loop 0 is shown at its end with callbacks, then loop 1 before
        // its start without them, which sets a sequence's items back.
        ShowInLoop(isOnward ? length : BeforeStart, previous, callbacks);
        if (revision == ownRevision)
            ShowInLoop(isOnward ? BeforeStart : length, loop, Callbacks::Skip);
    }
    if (revision == ownRevision)
        ShowInLoop(isAtEnd ? length : time - static_cast<double>(loop) * length, loop, callbacks);
    if (revision == ownRevision && runs)
        Call(onUpdate);
    if (revision != ownRevision || !completes)
        return;

    // Cleared before onComplete, so that the callback can restart the tween; the test for autoKill
    // then spares it.
    isPlaying = false;
    if (runs)
        Call(onComplete);
    if (autoKill && isComplete && !isPlaying && !isNested)
        Drop();
}

void TweenState::ShowInLoop(double time, int64_t loop, Callbacks callbacks)
{
    // Odd loops are mirrored: with length 2, 0.5 becomes 1.5. The end becomes BeforeStart and not
    // 0, which a zero-length tween would take for its end.
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        time = time >= length ? BeforeStart : length - std::max(time, 0.0);
    Show(time, loop, callbacks);
}

void TweenState::OnDropped()
{
    isPlaying = false;
    ++revision;
    targetLink.Dispose();
    target = nullptr;
    if (seeksInProgress == 0)
        Release();
}

void TweenState::Release()
{
    onStart = onUpdate = onComplete = onRewind = nullptr;
}

void ValueTween::ShowStart()
{
    Seek(BeforeStart, Callbacks::Skip);
}

void ValueTween::Show(double time, int64_t loop, Callbacks)
{
    if (!origin)
        origin = get().parts;
    Vector4 start = *origin;
    Vector4 end = isRelative ? start + goal : goal;
    if (wrapsAngles && !isRelative) {
        // The remainder is at most half a turn either way: from 350 to 10, the difference of -340
        // becomes 20 and the end 370.
        for (int part = 0; part < 3; ++part)
            end[part] = start[part] + std::remainder(end[part] - start[part], 360.0f);
    }
    if (isSwapped)
        std::swap(start, end);

    // The end is tested first, so a zero-length tween gives 1 at time 0 and 0 at BeforeStart, and
    // never divides by zero.
    float ratio = time >= length ? 1 : time <= 0 ? 0 : Eased(ease, static_cast<float>(time / length));
    if (loopType == LoopType::Incremental)
        ratio += static_cast<float>(loop);
    set(ratio == 1 ? end : start + (end - start) * ratio);
}

void ValueTween::Release()
{
    get = nullptr;
    set = nullptr;
    TweenState::Release();
}

void SequenceState::Insert(double start, const std::shared_ptr<TweenState>& tween)
{
    if (tween.get() == this || tween->isNested || tween->loops < 0)
        throw std::invalid_argument("A sequence cannot hold itself, an endless tween or another sequence's tween");
    tween->isNested = true;
    tween->isPlaying = false;
    // Advance is not called on a nested tween, so its delay goes into its start: inserted at 1
    // with a delay of 0.5 and two loops of 1, it runs from 1.5 to 3.5.
    start += tween->delay;
    const auto later = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.start > start; });
    items.insert(later, {start, tween});
    length = std::max(length, start + tween->TotalLength());
}

void SequenceState::Show(double time, int64_t, Callbacks callbacks)
{
    // Where several tweens share a value, the one nearest to the new time must have the last word.
    const bool isOnward = time >= std::exchange(shownTime, time);
    const uint32_t ownRevision = Revision();
    for (size_t i = 0; i < items.size() && Revision() == ownRevision; ++i) {
        const Item& item = items[isOnward ? i : items.size() - 1 - i];
        item.tween->Seek(time - item.start, callbacks);
    }
}

void SequenceState::Release()
{
    for (const Item& item : std::exchange(items, {}))
        item.tween->Drop();
    TweenState::Release();
}

} // namespace Orvel::Detail
