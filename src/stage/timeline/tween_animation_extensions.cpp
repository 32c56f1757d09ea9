/*
 * Turns a tween's completion event into streams that start the tween on subscription, not when the
 * stream is made.
 */
#include "stage/timeline/tween_animation_extensions.h"

namespace Orvel {

Stream<> PlayAsObservable(Handle<TweenAnimation> animation)
{
    const Stream<> completions = Streams::Create([animation](Emitter<> out) {
        // The listener comes first, so that a completion raised inside `PlayForward` is still
        // heard.
        animation->OnComplete().Subscribe(out, [out] { out.Next({}); });
        animation->PlayForward();
    });
    return completions.First();
}

Stream<Handle<TweenAnimation>> RestartAsObservable(Handle<TweenAnimation> animation)
{
    return Streams::Create<Handle<TweenAnimation>>([animation](auto out) {
        animation->Restart();
        animation->OnComplete().Subscribe(out, [out, animation] { out.Next(animation); });
        Owner(out).OnGone([animation] {
            if (animation)
                animation->Pause();
        });
    });
}

} // namespace Orvel
