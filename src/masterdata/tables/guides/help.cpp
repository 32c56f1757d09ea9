/*
 * Registers the tables of the three help levels and converts a topic's change time.
 */
#include "masterdata/tables/guides/help.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(HelpPrimaryMenu);
MASTER_TABLE(HelpSecondaryMenu);
MASTER_TABLE(HelpTertiaryMenu);

DateTimeOffset HelpSecondaryMenuData::LastUpdateAt() const
{
    // The unset time bypasses the zone conversion, so it yields exactly MinValue.
    return DateTimeUtils::IsDefault(LastAt) ? DateTimeOffset::MinValue() : ServerDateTime::MoveToServerTimeZone(LastAt);
}

} // namespace Orvel
