/*
 * Keeps the tips shown after a defeat in stored settings, with one entry for each world. The
 * constructor reads the whole list, callers change an entry through a reference, and nothing is
 * written until Save.
 */
#include "town/battle/failed_tips_save.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel::Battle {

void FailedTipsSave::DisplayedTips::Setup(int tipsId)
{
    currentTipsId = tipsId;
    // Showing a tip again changes only the current id. With {2, 5, 9}, a new 7 goes before 9, and
    // 12 goes to the end.
    if (!Contains(tipsIds, tipsId))
        tipsIds.insert(std::find_if(tipsIds.begin(), tipsIds.end(), [&](int id) { return id > tipsId; }), tipsId);
}

FailedTipsSave::FailedTipsSave()
{
    if (const auto stored = StoredSettingsJson::GetPrefs<DisplayedTipsList>(StoredSettingsKeys::BattleFailedTips))
        displayedTipsList = *stored;
}

FailedTipsSave::DisplayedTips& FailedTipsSave::TargetDisplayedTips()
{
    const int worldId = WorldSettings::CurrentWorldId();
    for (DisplayedTips& tips : displayedTipsList.tipsList) {
        if (tips.WorldId() == worldId)
            return tips;
    }
    // The reference points into the vector, so it must not be kept across a call that may add
    // another entry.
    return displayedTipsList.tipsList.emplace_back(worldId);
}

void FailedTipsSave::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::BattleFailedTips, displayedTipsList);
    StoredSettings::Save();
}

} // namespace Orvel::Battle
