/*
 * Runs toasts one after another as a small state machine: Standby, In, Show, Out, then the next
 * request or Standby again. Enqueue starts the first request itself, and from then on OnUpdate
 * moves the states forward whenever no animation is playing. ShowNext is the one place where a
 * request leaves the queue.
 */
#include "common/toast/base_toast.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/ui/tween_animation.h"
#include "sound/se_playback.h"

namespace Orvel {

void ToastQueue::OnWake()
{
    for (const Handle<EngineObject>& object : tweenObjects)
        Append(tweenAnimations, object->GetComponents<TweenAnimation>());
    // A toast wakes on standby, so its parts are hidden before the first request.
    OnStandby();
}

void ToastQueue::Enqueue(int uniqueId, std::function<void()> setup)
{
    // The shown request has already left the queue, so its id is compared apart from the waiting
    // ones.
    if (uniqueId != 0 && (uniqueId == currentId || AnyEquals(queue, &Request::uniqueId, uniqueId)))
        return;
    queue.push_back({uniqueId, std::move(setup)});
    if (IsStandby())
        ShowNext();
}

void ToastQueue::ShowNext()
{
    currentId = 0;
    if (queue.empty())
        return ForceClear();

    const Request request = std::move(queue.front());
    queue.pop_front();
    LogInfo("Still waiting to be shown: {0}", queue.size());
    request.setup();
    currentId = request.uniqueId;
    In();
}

void ToastQueue::ForceClear()
{
    queue.clear();
    currentId = 0;
    currentState = State::Standby;
    OnStandby();
}

void ToastQueue::Skip()
{
    if (IsStandby())
        return;
    RestartAnimations(outAnimationId);
    // Completing the restarted out animation leaves the parts as a normal exit would, without
    // waiting for OnUpdate.
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->Complete();
    ShowNext();
}

void ToastQueue::In()
{
    currentState = State::In;
    timer = 0;
    RestartAnimations(inAnimationId);
    PlaySe(SeType::OpenParameterBox);
}

void ToastQueue::Out()
{
    currentState = State::Out;
    RestartAnimations(outAnimationId);
    PlaySe(SeType::CloseParameterBox);
}

void ToastQueue::RestartAnimations(std::string_view id)
{
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->RestartById(id);
}

bool ToastQueue::IsAnimationPlaying() const
{
    return Any(tweenAnimations, [](const Handle<TweenAnimation>& animation) { return animation->IsPlaying(); });
}

void ToastQueue::OnUpdate()
{
    // Time counts only once the slide-in has ended, so waitSeconds excludes both animations.
    if (IsStandby() || IsAnimationPlaying())
        return;
    if (currentState == State::In) {
        currentState = State::Show;
    } else if (currentState == State::Out) {
        ShowNext();
    } else {
        timer += Time::Delta();
        if (timer >= waitSeconds)
            Out();
    }
}

} // namespace Orvel
