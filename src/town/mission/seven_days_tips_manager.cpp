/*
 * Keeps the list of schedule ids in memory, filled from the stored settings on wake. AddScheduleId
 * and DeleteExpired write it back only after a real change, while HasTips reads memory alone.
 */
#include "town/mission/seven_days_tips_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/rewards/mission_records.h"
#include "network/entities/player/home_entity.h"
#include "network/entity_repository.h"

namespace Orvel::SevenDaysChallenge {

void SevenDaysTipsManager::OnWake()
{
    if (const auto stored = StoredSettingsJson::GetPrefs<Tips>(StoredSettingsKeys::SevenDaysChallengeTips()))
        tips = *stored;
}

bool SevenDaysTipsManager::HasTips(int scheduleId) const
{
    return Contains(tips.scheduleIds, scheduleId);
}

void SevenDaysTipsManager::AddScheduleId(int scheduleId)
{
    if (HasTips(scheduleId))
        return;
    tips.scheduleIds.push_back(scheduleId);
    Save();
}

void SevenDaysTipsManager::DeleteExpired()
{
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    // Without this data nothing tells which campaigns are open, so the early return keeps the
    // records instead of wiping them.
    if (!home || !home->HasOpenedCampaignMissions())
        return;
    const std::vector<int> open = Select(home->OpenedCampaignMissions, &MissionListOpenedCampaign::schedule_id);
    std::vector<int> kept;
    for (const int id : tips.scheduleIds)
        if (Contains(open, id) && !Contains(kept, id))
            kept.push_back(id);
    // kept is a filtered copy without duplicates, so equal sizes mean nothing was dropped: {5, 5,
    // 7} with only 5 open gives {5}, and 1 against 3 leads to a save.
    if (kept.size() == tips.scheduleIds.size())
        return;
    tips.scheduleIds = std::move(kept);
    Save();
}

void SevenDaysTipsManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::SevenDaysChallengeTips(), tips);
    StoredSettings::Save();
}

REGISTER_COMPONENT(SevenDaysTipsManager);

} // namespace Orvel::SevenDaysChallenge
