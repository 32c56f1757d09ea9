/*
 * Keeps the viewed pass groups and the last view time in the device's stored settings, and works
 * out from them whether a group's badge is lit. Load replaces the copy in memory, while adding a
 * group or setting the view time changes that copy and writes the whole record back at once.
 */
#include "town/stage_up_pass/stage_up_pass_badge_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "network/entities/shop/pass_entities.h"

namespace Orvel::StageUpPass {

void StageUpPassBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<BadgeInfo>(StoredSettingsKeys::StageUpPassBadgeInfo());
    badgeInfo = stored ? *stored : BadgeInfo();
}

void StageUpPassBadgeManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::StageUpPassBadgeInfo(), badgeInfo);
    StoredSettings::Save();
}

bool StageUpPassBadgeManager::IsBadgeOn(const StageUpPassPassGroup& passGroup) const
{
    // An unviewed group is lit at once; a viewed one needs an unbought period group or a waiting
    // bonus. With 3 and 5 in the list, group 7 gives true here.
    if (!Contains(badgeInfo.passGroupIds, passGroup.pass_group_id))
        return true;
    const auto entity = EntityRepository::GetOrNull<StageUpPassEntity>();
    if (entity && entity->IsExist && entity->HasStageUpPassPeriodPassGroupId(passGroup.pass_group_id))
        return true;
    return passGroup.is_daily_bonus_receive;
}

void StageUpPassBadgeManager::AddPassGroupId(int passGroupId)
{
    if (Contains(badgeInfo.passGroupIds, passGroupId))
        return;
    badgeInfo.passGroupIds.push_back(passGroupId);
    Save();
}

void StageUpPassBadgeManager::SetLastViewAt(DateTimeOffset time)
{
    badgeInfo.LastViewAt = time;
    Save();
    const std::string text = time.ToString("yyyy-MM-ddTHH:mm:ssK");
    StoredSettings::SetString(StoredSettingsKeys::StageUpPassDialogOpenToday(), text);
    StoredSettings::SetString(StoredSettingsKeys::StageUpPassDialogOpen(), text);
    StoredSettings::Save();
}

void StageUpPassBadgeManager::DeleteBadgeInfos()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::StageUpPassBadgeInfo());
    StoredSettings::DeleteKey(StoredSettingsKeys::StageUpPassDialogOpen());
    StoredSettings::DeleteKey(StoredSettingsKeys::StageUpPassDialogOpenToday());
    // The copy in memory is emptied too, or the next Save would write the old list back.
    badgeInfo = {};
}

REGISTER_COMPONENT(StageUpPassBadgeManager);

} // namespace Orvel::StageUpPass
