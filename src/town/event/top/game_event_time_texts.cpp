/*
 * Two small texts of the event top, both blank from waking until `Setup` gives them a raid or
 * schedule. The wording comes from `GameEventSchedule`; the components supply the format keys,
 * which are fields.
 */
#include "town/event/top/game_event_time_texts.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventOpeningTime);
REGISTER_COMPONENT(GameEventPerformancePeriod);

void GameEventOpeningTime::OnWake()
{
    openingTimeText->SetText({});
}

void GameEventOpeningTime::Setup(RaidType raidType, int raidId)
{
    const GameEventSchedule schedule{.raidType = raidType, .raidId = raidId};
    openingTimeText->SetText(schedule.ClosingTimeText(formatKey));
}

void GameEventPerformancePeriod::OnWake()
{
    periodText->SetText({});
}

// Hands over all three format keys; `PerformancePeriodText` makes the choice.
void GameEventPerformancePeriod::Setup(const GameEventSchedule& schedule, const GameEventTimeZone& zone)
{
    periodText->SetText(schedule.PerformancePeriodText(zone, {onePeriodKey, twoPeriodsKey, threePeriodsKey}));
}

} // namespace Orvel
