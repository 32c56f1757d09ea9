/*
 * Registers the chat tables and checks a stamp's start and end against the server's time.
 */
#include "masterdata/tables/social/chat.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(ChatSettings);
MASTER_TABLE(ChatStamp, "stamp/stamp");
MASTER_TABLE(ChatStampCategory, "stamp/stamp_category");

bool ChatStampData::IsValid() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

} // namespace Orvel
