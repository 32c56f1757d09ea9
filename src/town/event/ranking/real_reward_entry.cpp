#include "town/event/ranking/real_reward_entry.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel {

bool RealRewardBadgeManager::IsOn(int rankingEventId)
{
    return !Contains(StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::RealRewardBadge()), rankingEventId);
}

} // namespace Orvel
