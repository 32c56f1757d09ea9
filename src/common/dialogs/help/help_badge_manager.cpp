/*
 * Keeps a list of help topics with the change last seen for each, and tells from it whether a
 * topic is new. Load fills the list from the stored settings, and each addition writes it back.
 */
#include "common/dialogs/help/help_badge_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/tables/guides/help.h"

namespace Orvel {

bool HelpBadgeManager::IsNew(const HelpSecondaryMenuData& topic) const
{
    const DateTimeOffset changedAt = topic.LastUpdateAt();
    // Suppose the change of the 1st was seen and the next is dated the 5th: the topic is new from
    // the 5th on, but not on the 4th. Once the 5th is recorded, the strict comparison fails.
    return GetLastUpdateDate(topic.Id) < changedAt && changedAt <= ServerDateTime::Now();
}

DateTimeOffset HelpBadgeManager::GetLastUpdateDate(int secondaryId) const
{
    return FindEquals(badgeInfoList.lastUpdateInfoList, &BadgeInfo::secondaryId, secondaryId).LastAt;
}

void HelpBadgeManager::AddLastUpdateInfo(int secondaryId, DateTimeOffset at)
{
    std::vector<BadgeInfo>& seen = badgeInfoList.lastUpdateInfoList;
    // An entry that exists is updated in place, so adding never lists a topic twice.
    if (const int index = FindIndex(seen, [&](const BadgeInfo& info) { return info.secondaryId == secondaryId; });
        index >= 0)
        seen[index].LastAt = at;
    else
        seen.push_back({.secondaryId = secondaryId, .LastAt = at});
    Save();
}

void HelpBadgeManager::DeleteBadgeInfos()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::HelpNewBadgeInfoList);
    // A list left in memory would be written back by the next Save.
    badgeInfoList = {};
}

void HelpBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<BadgeInfoList>(StoredSettingsKeys::HelpNewBadgeInfoList);
    badgeInfoList = stored ? *stored : BadgeInfoList();
}

void HelpBadgeManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::HelpNewBadgeInfoList, badgeInfoList);
    StoredSettings::Save();
}

REGISTER_COMPONENT(HelpBadgeManager);

} // namespace Orvel
