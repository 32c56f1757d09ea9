/*
 * Registers the notification table, without which Table<LocalNotificationData> has no TableInfo.
 */
#include "masterdata/tables/guides/local_notifications.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(LocalNotification);

} // namespace Orvel
