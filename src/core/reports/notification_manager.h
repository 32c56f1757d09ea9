#pragma once

#include "base/time/date_time.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component.h"

namespace Orvel {

struct PushMessage;

/// The device's registration for the server's messages. One that comes during play is published on the broker.
class PushNotification final : public Lifetime {
public:
    void Register();

    /// Empty until the service has delivered it.
    const std::string& PushToken() const { return pushToken; }

private:
    void SetPushToken(const std::string& token);
    static void OnMessageReceived(const PushMessage& message);

    std::string pushToken;
};

/// Sets the device up for both kinds of notification, and schedules the local ones.
class NotificationManager final : public Component {
public:
    static constexpr const char* ChannelId = "ChannelId";

    const PushNotification& GetPushNotification() const { return pushNotification; }

    /// The time is a reading of the device's clock.
    void ScheduleNotification(const std::string& title, const std::string& body, DateTime notificationAt);
    void CancelAllScheduledNotifications();

    void OnWake() override;

private:
    PushNotification pushNotification;
};

/// The player's switches for the kinds of local notification.
namespace NotificationUserSettings {

/// On until it is switched off. A change is saved at once.
class Switch {
public:
    constexpr explicit Switch(std::string_view key) : key(key) {}

    bool operator()() const;
    void Set(bool isOn) const;

private:
    std::string_view key;
};

constexpr Switch IsReceiveEquipmentMax(StoredSettingsKeys::ReceiveEquipmentMaxLocalNotification);
constexpr Switch IsReceiveRegularRaid(StoredSettingsKeys::ReceiveRegularRaidLocalNotification);
constexpr Switch IsReceiveMidnightSetting(StoredSettingsKeys::ReceiveMidnightLocalNotification);
constexpr Switch IsReceiveElapsedOneDay(StoredSettingsKeys::ReceiveElapsedDayLocalNotification);
constexpr Switch IsReceiveBackstageGaugeEmpty(StoredSettingsKeys::ReceiveBackstageGaugeEmptyLocalNotification);
constexpr Switch IsReceiveGvgDeclareWar(StoredSettingsKeys::ReceiveGvgDeclareWarLocalNotification);
constexpr Switch IsReceiveGvgConquer(StoredSettingsKeys::ReceiveGvgConquerLocalNotification);

} // namespace NotificationUserSettings

} // namespace Orvel
