/*
 * Holds the settings as the server confirmed them and collects the player's switches separately
 * until they are sent. Update fills the pending map, the request sends the real differences, and
 * the response writes them into the settings.
 */
#include "network/entities/player/push_notification_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"

namespace Orvel {

bool PushNotificationEntity::CanPushNotification(PushNotificationType type) const
{
    const auto setting = FindSetting(type);
    return setting && setting->is_receive;
}

void PushNotificationEntity::Update(PushNotificationType type, bool isOn)
{
    // Only types that have a setting get in, which lets ConfirmChanges use FindSetting without a
    // null check.
    if (FindSetting(type))
        diffSettings[type] = isOn;
    else
        LogError("PushNotificationType {0} not found", type);
}

std::vector<Ref<PushNotificationSetting>> PushNotificationEntity::GetModifiedPushNotificationSettings() const
{
    std::vector<Ref<PushNotificationSetting>> modified;
    for (const auto& [type, isOn] : diffSettings) {
        // A type switched on and then off again is back at its confirmed value and isn't sent.
        if (isOn != CanPushNotification(type))
            modified.push_back(New<PushNotificationSetting>(isOn, ToInt(type)));
    }
    return modified;
}

void PushNotificationEntity::RequestPushNotificationSettings(Owner owner, std::function<void()> finishCallBack)
{
    if (!IsModified()) {
        finishCallBack();
        return;
    }

    PushNotificationSettingEditRequest request;
    request.push_notification_settings = GetModifiedPushNotificationSettings();
    QueueRequest(request, Forever,
                 [self = RefTo(this), finish = owner.Guard(std::move(finishCallBack))](
                     const Ref<PushNotificationSettingEditResponse>&) mutable {
                     // The settings are written first, so the callback already reads the new
                     // values.
                     self->ConfirmChanges();
                     finish();
                 });
}

Ref<PushNotificationSetting> PushNotificationEntity::FindSetting(PushNotificationType type) const
{
    return FindEquals(pushNotificationSettings, &PushNotificationSetting::PushNotificationType, type);
}

void PushNotificationEntity::ConfirmChanges()
{
    for (const auto& [type, isOn] : diffSettings)
        FindSetting(type)->is_receive = isOn;
    // Once emptied, IsModified is false until the next switch.
    diffSettings.Clear();
}

} // namespace Orvel
