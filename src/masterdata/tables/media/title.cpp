/*
 * Registers the title screen tables and works out a character row's period checks and voice cue.
 */
#include "masterdata/tables/media/title.h"

#include "base/text/format.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(TitleSwitchSchedule);
MASTER_TABLE(TitleTopCharacter);

bool TitleTopCharacterData::IsValid() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

bool TitleTopCharacterData::IsDefault() const
{
    // Both ends must be unset. A row with only one of them counts as having a period.
    return DateTimeUtils::IsDefault(StartAt) && DateTimeUtils::IsDefault(EndAt);
}

std::string TitleTopCharacterData::VoiceName() const
{
    return Format(VoiceFormat, CharacterId);
}

} // namespace Orvel
