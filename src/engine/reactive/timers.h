#pragma once

#include "engine/scene/lifetime.h"
#include "engine/scene/time.h"

namespace Orvel {

// Timers run whether or not their owner is active, and never in the frame in which they were set.

Subscription RunAfter(Owner owner, double seconds, std::function<void()> callback, TimeMode mode = TimeMode::Scaled);
Subscription RunAfterFrames(Owner owner, int32_t frames, std::function<void()> callback);
Subscription RunNextFrame(Owner owner, std::function<void()> callback);
/// First after one period, and at most once a frame.
Subscription RunEvery(Owner owner, double seconds, std::function<void()> callback, TimeMode mode = TimeMode::Scaled);

} // namespace Orvel
