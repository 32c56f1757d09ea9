/*
 * Turns delays into checks made once a frame in the Timers phase. The one-shot timers differ only
 * in their test of whether they are due, and share a helper that ends the subscription when that
 * test passes. The repeating timer has its own frame callback, which sets its deadline anew each
 * time.
 */
#include "engine/reactive/timers.h"

#include "engine/reactive/seen_timers.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace {

/// Sixty frames of 1/60 s make a second, however they were rounded.
constexpr double SeenTolerance = 1e-6;

Subscription RunOnceWhen(Owner owner, std::function<bool()> isDue, std::function<void()> callback)
{
    // The frame callback must dispose a subscription that `EveryFrame` has yet to return, so both
    // share a slot that is filled afterwards.
    const auto self = std::make_shared<Subscription>();
    *self = EveryFrame(owner, FramePhase::Timers, [self, isDue = std::move(isDue), callback = std::move(callback)] {
        if (!isDue())
            return;
        // Ended before the callback runs, so that nothing the callback does, such as setting
        // another timer, finds this one still pending.
        self->Dispose();
        callback();
    });
    return *self;
}

} // namespace

Subscription RunAfter(Owner owner, double seconds, std::function<void()> callback, TimeMode mode)
{
    const Deadline deadline(seconds, mode);
    return RunOnceWhen(owner, [deadline] { return deadline.HasPassed(); }, std::move(callback));
}

Subscription RunAfterSeen(Owner owner, double seconds, std::function<void()> callback)
{
    // Counted from the next frame on, as every timer is.
    return RunOnceWhen(
        owner,
        [seconds, seen = 0.0, frameSet = Time::FrameCount()]() mutable {
            if (Time::FrameCount() == frameSet)
                return false;
            seen += std::min<double>(Time::UnscaledDelta(), LongestFrameSeen);
            return seen + SeenTolerance >= seconds;
        },
        std::move(callback));
}

Subscription RunAfterFrames(Owner owner, int32_t frames, std::function<void()> callback)
{
    // Zero or negative counts wait one frame too: set in frame 100 with 0, it is due in 101.
    const int32_t dueFrame = Time::FrameCount() + std::max(frames, 1);
    return RunOnceWhen(owner, [dueFrame] { return Time::FrameCount() >= dueFrame; }, std::move(callback));
}

Subscription RunNextFrame(Owner owner, std::function<void()> callback)
{
    return RunAfterFrames(owner, 1, std::move(callback));
}

Subscription RunEvery(Owner owner, double seconds, std::function<void()> callback, TimeMode mode)
{
    auto tick = [seconds, deadline = Deadline(seconds, mode), callback = std::move(callback)]() mutable {
        if (!deadline.HasPassed())
            return;
        deadline.Repeat(seconds);
        callback();
    };
    return EveryFrame(owner, FramePhase::Timers, std::move(tick));
}

} // namespace Orvel
