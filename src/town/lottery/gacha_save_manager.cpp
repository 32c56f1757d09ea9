/*
 * Keeps the lineup picked on each lottery page in memory and mirrors the whole list to stored
 * settings as JSON. Waking loads the list; SaveLineup finds or creates the page's Info, updates it
 * and writes everything back. Reads use the same lookup by world, menu group and menu item. The
 * world is asked for at each call and the list holds the pages of several worlds, so a change of
 * world needs no reload.
 */
#include "town/lottery/gacha_save_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel::Lottery {

REGISTER_COMPONENT(GachaSaveManager);

Ref<GachaSaveManager::Lineup> GachaSaveManager::Info::SelectLineup() const
{
    // Null for a fresh Info, whose group id is 0 and whose list is empty.
    return FirstOrDefault(lineupList,
                          [this](const Ref<Lineup>& lineup) { return lineup->lineupGroupId == selectLineupGroupId; });
}

// Updates the group's entry if there is one, so a choice in one group survives a switch to
// another. With group 7 on lineup 70 and group 8 on lineup 80, a call with (7, 71) changes the
// first entry to 71 and selects group 7, while group 8 keeps 80.
void GachaSaveManager::Info::SetLineupGroup(int lineupGroupId, int lineupId)
{
    auto lineup =
        FirstOrDefault(lineupList, [&](const Ref<Lineup>& entry) { return entry->lineupGroupId == lineupGroupId; });
    if (!lineup) {
        lineup = New<Lineup>();
        lineup->lineupGroupId = lineupGroupId;
        lineupList.push_back(lineup);
    }
    lineup->SetLineupId(lineupId);
    selectLineupGroupId = lineupGroupId;
}

Ref<GachaSaveManager::Info> GachaSaveManager::InfoList::GetInfo(int worldId, int menuId, int menuItemId) const
{
    return FirstOrDefault(list, [&](const Ref<Info>& info) {
        return info->worldId == worldId && info->menuId == menuId && info->menuItemId == menuItemId;
    });
}

Ref<GachaSaveManager::Info> GachaSaveManager::InfoList::AddInfo(int worldId, int menuId, int menuItemId)
{
    auto info = New<Info>();
    info->worldId = worldId;
    info->menuId = menuId;
    info->menuItemId = menuItemId;
    list.push_back(info);
    return info;
}

void GachaSaveManager::InfoList::Removes(int worldId, const std::vector<int>& keepMenuIds)
{
    // Entries of other worlds stay, whatever their menu; an empty keepMenuIds drops all of this
    // world's.
    std::erase_if(
        list, [&](const Ref<Info>& info) { return info->worldId == worldId && !Contains(keepMenuIds, info->menuId); });
}

std::string_view GachaSaveManager::StoredSettingsKey()
{
    return StoredSettingsKeys::GachaSave;
}

int GachaSaveManager::WorldId()
{
    return WorldSettings::CurrentWorldId();
}

void GachaSaveManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<InfoList>(StoredSettingsKey());
    // With nothing stored the list starts empty. Loading again replaces changes that were not
    // saved.
    infoList = stored ? *stored : InfoList();
}

void GachaSaveManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKey(), infoList);
    StoredSettings::Save();
}

void GachaSaveManager::SaveLineup(int menuId, int menuItemId, int selectLineupGroupId, int lineupId)
{
    auto info = infoList.GetInfo(WorldId(), menuId, menuItemId);
    if (!info)
        info = infoList.AddInfo(WorldId(), menuId, menuItemId);
    info->SetLineupGroup(selectLineupGroupId, lineupId);
    Save();
}

int GachaSaveManager::GetSelectLineupId(int menuId, int menuItemId) const
{
    const auto info = infoList.GetInfo(WorldId(), menuId, menuItemId);
    const auto lineup = info ? info->SelectLineup() : nullptr;
    return lineup ? lineup->lineupId : 0;
}

int GachaSaveManager::GetSelectLineupGroupId(int menuId, int menuItemId) const
{
    const auto info = infoList.GetInfo(WorldId(), menuId, menuItemId);
    return info ? info->selectLineupGroupId : 0;
}

void GachaSaveManager::Remove(const std::vector<int>& keepMenuIds)
{
    infoList.Removes(WorldId(), keepMenuIds);
}

} // namespace Orvel::Lottery
