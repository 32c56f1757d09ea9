#pragma once

#include "base/containers/ordered_map.h"
#include "engine/scene/lifetime.h"
#include "network/apis/player/player_records.h"
#include "network/entity_repository.h"

#include <functional>

namespace Orvel {

/// Which push messages the server sends to this player, and the changes to that which are still to be sent.
class PushNotificationEntity : public Entity<PushNotificationEntity> {
public:
    explicit PushNotificationEntity(std::vector<Ref<PushNotificationSetting>> settings)
        : pushNotificationSettings(std::move(settings))
    {
    }

    /// As the server last confirmed.
    bool CanPushNotification(PushNotificationType type) const;

    void Update(PushNotificationType type, bool isOn);
    bool IsModified() const { return !GetModifiedPushNotificationSettings().empty(); }
    std::vector<Ref<PushNotificationSetting>> GetModifiedPushNotificationSettings() const;

    /// With nothing to send, it calls back at once.
    void RequestPushNotificationSettings(Owner owner, std::function<void()> finishCallBack);

private:
    Ref<PushNotificationSetting> FindSetting(PushNotificationType type) const;
    void ConfirmChanges();

    std::vector<Ref<PushNotificationSetting>> pushNotificationSettings;
    OrderedMap<PushNotificationType, bool> diffSettings;
};

} // namespace Orvel
