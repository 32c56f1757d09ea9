/*
 * Prepares the device for notifications and schedules local ones. On waking, the manager registers
 * the channel, listens for local notifications that fall due, asks for permission and starts the
 * push registration. That registration checks the push service, then asks for a token and
 * subscribes to messages, which go on to the broker. The player's switches stand apart: scheduling
 * doesn't consult them, so that is left to the caller.
 */
#include "core/reports/notification_manager.h"

#include "base/log.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "messages/application_messages.h"

namespace Orvel {
namespace {

constexpr const char* PostPermission = "android.permission.POST_NOTIFICATIONS";

constexpr int OffValue = 0;
constexpr int OnValue = 1;
/// A switch never written.
constexpr int DefaultValue = OnValue;

} // namespace

void PushNotification::Register()
{
    const Ref<PushService> push = Platform::Current().push;
    push->CheckDependencies(this, [this, push](const std::optional<std::string>& error) {
        if (error) {
            LogError("The push service's dependencies are not available: {}", *error);
            return;
        }
        push->RequestToken(this, [this](const std::string& token) { SetPushToken(token); });
        push->received.Subscribe(this, OnMessageReceived);
    });
}

void PushNotification::SetPushToken(const std::string& token)
{
    pushToken = token;
    Platform::Current().attribution->SetPushToken(token);
}

void PushNotification::OnMessageReceived(const PushMessage& message)
{
    // A message without a notification part publishes nothing.
    if (message.notification)
        Broker::Publish(OnReceivedPushNotification{message.notification->title, message.notification->body});
}

void NotificationManager::OnWake()
{
    GetObject()->KeepAcrossScenes();

    LocalNotificationService& service = *Platform::Current().localNotifications;
    // Scheduled notifications name this channel, and Android doesn't show one whose channel is
    // missing.
    service.RegisterChannel(
        {ChannelId, "Default ChannelName", "Generic notifications", NotificationChannel::Importance::High});
    service.received.Subscribe(this, [](const DeviceNotification& notification) {
        LogInfo("Notification {} fell due on {}: \"{}\" \"{}\"", notification.id, notification.channelId,
                notification.title, notification.body);
    });
    // The answer isn't waited for, so the push registration below goes ahead even if permission is
    // refused.
    if (!service.HasPermission(PostPermission))
        service.RequestPermission(PostPermission);

    pushNotification.Register();
}

void NotificationManager::ScheduleNotification(const std::string& title, const std::string& body,
                                               DateTime notificationAt)
{
    Platform::Current().localNotifications->Schedule({
        .channelId = ChannelId,
        .title = title,
        .body = body,
        .smallIcon = "icon_0",
        .largeIcon = "icon_1",
        .badgeNumber = 1,
        .fireTime = notificationAt,
    });
}

void NotificationManager::CancelAllScheduledNotifications()
{
    Platform::Current().localNotifications->CancelAll();
}

bool NotificationUserSettings::Switch::operator()() const
{
    // Any stored number other than 1 reads as off.
    return StoredSettings::GetInt(key, DefaultValue) == OnValue;
}

void NotificationUserSettings::Switch::Set(bool isOn) const
{
    // Compares with the effective value: switching on a key never written stores nothing, as it
    // already reads as on.
    if (isOn == (*this)())
        return;
    StoredSettings::SetInt(key, isOn ? OnValue : OffValue);
    StoredSettings::Save();
}

} // namespace Orvel
