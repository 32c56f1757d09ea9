/*
 * Remembers which menu groups had their badge seen, as a list of ids in the stored settings. A
 * group missing from the list still shows its badge.
 */
#include "town/lottery/gacha_change_pickup_badge.h"

#include "base/containers/collections.h"
#include "base/text/format.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/storage/stored_settings_json.h"
#include "town/lottery/gacha_skip_keys.h"

namespace Orvel::Lottery {

namespace {

std::string Key()
{
    return Format(StoredSettingsKeys::GachaChangePickupBadge, PlayerWorldId());
}

} // namespace

GachaChangePickupBadge::GachaChangePickupBadge(const std::vector<int>& targetMenuIds)
{
    // With nothing stored the list stays empty, and nothing is written.
    if (StoredSettings::GetString(Key()).empty())
        return;
    const auto stored = StoredSettingsJson::GetPrefs<CheckBadgeList>(Key());
    // Stored 3, 5 and 9 with 5, 9 and 11 listed leaves 5 and 9. Group 3 would show its badge again
    // if it came back.
    if (stored)
        for (const int id : stored->menuIdList)
            if (Contains(targetMenuIds, id))
                checkBadgeList.menuIdList.push_back(id);
    Save();
}

bool GachaChangePickupBadge::IsEnable(int menuId) const
{
    return !Contains(checkBadgeList.menuIdList, menuId);
}

void GachaChangePickupBadge::Check(int menuId)
{
    // Keeps each id in the list once and spares a needless save.
    if (!IsEnable(menuId))
        return;
    checkBadgeList.menuIdList.push_back(menuId);
    Save();
}

void GachaChangePickupBadge::Save() const
{
    StoredSettingsJson::SetPrefs(Key(), checkBadgeList);
    StoredSettings::Save();
}

} // namespace Orvel::Lottery
