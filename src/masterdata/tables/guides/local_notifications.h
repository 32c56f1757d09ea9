#pragma once

#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(LocalNotificationType, InventoryCapacityFull = 1, DormantUser = 2, Retention1days = 3,
           RegularGameEventStart = 4, BackstageGaugeEmpty = 5, GvgDeclareWar = 6, GvgConquer = 7);

/// The check that schedules a notification.
NAMED_ENUM(LocalNotificationCategoryType, InventoryCapacityFull = 1, Retention = 2, RegularGameEventStart = 3,
           BackstageGaugeEmpty = 4, GvgDeclareWar = 5, GvgConquer = 6);

/// A notification that the client schedules on the device.
struct LocalNotificationData : MasterRow {
    static constexpr std::string_view TableName = "xls:///local_notification.xlsx#ローカル通知";
    int Id = 0;
    Orvel::LocalNotificationType LocalNotificationType{};
    LocalNotificationCategoryType Category{};
    /// With a placeholder for the name of the player's world.
    std::string Message;
    /// The days from one reminder to the next.
    int RetentionAddDays = 0;
    int RetentionCount = 0;
    /// The player can switch it off.
    bool CanDisabled = false;
    FIELDS(Id, LocalNotificationType, Category, Message, RetentionAddDays, RetentionCount, CanDisabled)
};

} // namespace Orvel
