/*
 * Switches a button off when it is locked and counts frame time in `OnUpdate` until it may be
 * given back. Each lock is a shared handle, which the caller can extend with a condition and which
 * leaves the list once it is done.
 */
#include "common/widgets/buttons/repeat_click_locker.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"

namespace Orvel {

Ref<RepeatClickLocker::LockerHandle> RepeatClickLocker::LockerHandle::Until(std::function<bool()> condition)
{
    until = std::move(condition);
    return RefTo(this);
}

Ref<RepeatClickLocker::LockerHandle> RepeatClickLocker::LockerHandle::SetDone(std::function<void()> callback)
{
    done = std::move(callback);
    return RefTo(this);
}

void RepeatClickLocker::LockerHandle::Update()
{
    // The callbacks belong to the button's screen, so they are not called once that is gone.
    timeElapsed += Time::Delta();
    const bool isButtonGone = hasButton && !button;
    // The condition is first asked after the interval: one that turns true after 1 second frees
    // the button at 3, one that turns true after 5 frees it at 5.
    if (!isButtonGone && (timeElapsed < IntervalSeconds || (until && !until())))
        return;

    isLockClick = false;
    if (button) {
        button->SetInteractable(true);
        if (done)
            done();
    }
}

Ref<RepeatClickLocker::LockerHandle> RepeatClickLocker::Lock(Handle<CommonPushButton> button,
                                                             std::function<void()> done)
{
    const auto handle = lockers.emplace_back(New<LockerHandle>());
    handle->button = button;
    handle->hasButton = static_cast<bool>(button);
    if (button)
        button->SetInteractable(false);
    return handle->SetDone(std::move(done));
}

void RepeatClickLocker::OnUpdate()
{
    // Walks a copy, since a callback may call `Lock` and add to the list.
    for (const Ref<LockerHandle>& handle : ToList(lockers))
        RunGuarded("Click lock", [&] { handle->Update(); });
    std::erase_if(lockers, [](const Ref<LockerHandle>& handle) { return !handle->IsLockClick(); });
}

REGISTER_COMPONENT(RepeatClickLocker);

} // namespace Orvel
