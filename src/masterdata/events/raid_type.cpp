/*
 * Decides which kinds of event keep daily hours, and looks up the display texts of modes and
 * difficulties.
 */
#include "masterdata/events/raid_type.h"

#include "masterdata/localization_text.h"

namespace Orvel {

bool IsLimitedOpenTime(RaidType type, RaidMode mode)
{
    // These kinds report no daily windows even when asked about multi mode.
    const bool isSoloOnly = type == RaidType::tower || type == RaidType::encore_event || type == RaidType::area_event;
    return mode == RaidMode::multi && !isSoloOnly;
}

std::string ToName(RaidMode mode)
{
    return LocalizationText::Get("raid_mode_" + ToString(mode));
}

std::string ToLocalizationValue(RaidEncoreEventDifficulty difficulty)
{
    return LocalizationText::Get("EncoreEventDifficulty-" + ToString(difficulty));
}

} // namespace Orvel
