#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;

/// Keeps a button from being used again too soon.
class RepeatClickLocker : public Component {
public:
    static constexpr float IntervalSeconds = 3;

    class LockerHandle : public Shared {
    public:
        bool IsLockClick() const { return isLockClick; }
        /// Holds the lock past the interval, until this is true.
        Ref<LockerHandle> Until(std::function<bool()> condition);
        Ref<LockerHandle> SetDone(std::function<void()> callback);

    private:
        friend class RepeatClickLocker;

        void Update();

        Handle<CommonPushButton> button;
        bool hasButton = false;
        bool isLockClick = true;
        float timeElapsed = 0;
        std::function<bool()> until;
        std::function<void()> done;
    };

    /// `done` is called when the button, if there is one and it is still there, is given back.
    Ref<LockerHandle> Lock(Handle<CommonPushButton> button, std::function<void()> done = {});

    void OnUpdate() override;

private:
    std::vector<Ref<LockerHandle>> lockers;
};

} // namespace Orvel
