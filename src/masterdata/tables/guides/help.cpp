#include "masterdata/tables/guides/help.h"

#include "masterdata/table_registry.h"
#include "network/server_date_time.h"

namespace Orvel {

MASTER_TABLE(HelpPrimaryMenu);
MASTER_TABLE(HelpSecondaryMenu);
MASTER_TABLE(HelpTertiaryMenu);

DateTimeOffset HelpSecondaryMenuData::LastUpdateAt() const
{
    return DateTimeUtils::IsDefault(LastAt) ? DateTimeOffset::MinValue() : ServerDateTime::MoveToServerTimeZone(LastAt);
}

} // namespace Orvel
