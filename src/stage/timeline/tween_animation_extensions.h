#pragma once

#include "engine/reactive/stream.h"
#include "engine/ui/tween_animation.h"

namespace Orvel {

/// Subscribing plays it. One signal when it completes, then the end.
Stream<> PlayAsObservable(Handle<TweenAnimation> animation);
/// Subscribing restarts it, and disposing leaves it where it stands. One value each time that it completes.
Stream<Handle<TweenAnimation>> RestartAsObservable(Handle<TweenAnimation> animation);

} // namespace Orvel
