/*
 * Keeps a stored list of the shop menus the player has selected, with the update time last
 * recorded for each, and compares it with a menu's current data to decide on its badge.
 */
#include "town/shop/shop_badge_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/shop/shop_records.h"

namespace Orvel::Shop {

void ShopBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<BadgeInfoList>(StoredSettingsKeys::ShopBadgeInfoList);
    badgeInfoList = stored ? *stored : BadgeInfoList();
}

void ShopBadgeManager::Save()
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::ShopBadgeInfoList, badgeInfoList);
    StoredSettings::Save();
}

const ShopBadgeManager::BadgeInfo* ShopBadgeManager::Find(int menuId) const
{
    const auto found = std::ranges::find(badgeInfoList.list, menuId, &BadgeInfo::menuId);
    return found == badgeInfoList.list.end() ? nullptr : &*found;
}

bool ShopBadgeManager::IsBadgeOn(const ShopMenu& menu) const
{
    const BadgeInfo* seen = Find(menu.menu_id);
    if (menu.is_display_badge_of_new_shop && !seen)
        return true;
    if (!menu.is_article_update)
        return false;
    // An unseen menu compares as MinValue. With 10:00 recorded, a menu now at 12:00 shows the
    // badge, and recording 12:00 clears it. The test is for difference, so an earlier time lights
    // it too.
    return (seen ? seen->NextAutoUpdateAt : DateTimeOffset::MinValue()) != menu.NextAutoUpdateAt;
}

void ShopBadgeManager::SetNextAutoUpdateAt(int menuId, DateTimeOffset at)
{
    // The const_cast is sound because the entry lives in this object's own list, and this method
    // is not const.
    if (BadgeInfo* seen = const_cast<BadgeInfo*>(Find(menuId)))
        seen->NextAutoUpdateAt = at;
    else
        badgeInfoList.list.push_back(BadgeInfo{.menuId = menuId, .NextAutoUpdateAt = at});
    Save();
}

void ShopBadgeManager::DeleteBadgeInfos()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::ShopBadgeInfoList);
    badgeInfoList = {};
}

REGISTER_COMPONENT(ShopBadgeManager);

} // namespace Orvel::Shop
