#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

struct LocalNotificationData;

/// Leaves reminders with the device whenever the player leaves the town, and takes them back on the return.
class LocalNotificationHandler final : public Component {
public:
    /// For a player who wants quiet nights, what falls due up to this time of the server's day waits until it.
    static constexpr TimeSpan MidnightStartAt{0, 0, 0};
    static constexpr TimeSpan MidnightEndAt{7, 0, 0};

    void CancelAll();
    /// Schedules every reminder that the player wants, from the state of the game now.
    void CheckLocalNotification();

    void OnWake() override;
    void OnAppPause(bool paused) override;

private:
    void Schedule(const LocalNotificationData& row);
    void ScheduleNotification(const std::string& body, DateTimeOffset at);

    std::string worldName;
};

} // namespace Orvel
