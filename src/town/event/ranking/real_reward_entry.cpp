/*
 * Remembers in the stored settings which ranking events have had their claim page opened, and
 * builds the address of that page. The list names the events whose badge is off, so an event
 * missing from it still shows one.
 */
#include "town/event/ranking/real_reward_entry.h"

#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/text/format.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel {

namespace {

std::vector<int> Opened()
{
    return StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::RealRewardBadge());
}

void Store(const std::vector<int>& ids)
{
    // Replaces the whole list, so a caller that adds an id has to pass the old ones too.
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::RealRewardBadge(), ids);
    StoredSettings::Save();
}

} // namespace

bool RealRewardBadgeManager::IsOn(int rankingEventId)
{
    return !Contains(Opened(), rankingEventId);
}

void RealRewardBadgeManager::HideBadge(int rankingEventId)
{
    std::vector<int> ids = Opened();
    // Keeps an id from being listed twice, and spares a save when nothing changes.
    if (Contains(ids, rankingEventId))
        return;
    ids.push_back(rankingEventId);
    Store(ids);
}

void RealRewardBadgeManager::DeleteBadge()
{
    // With the list empty, IsOn is true again for every event.
    Store({});
}

std::string RealRewardClaimUrl(std::string_view physicalRewardUrlId, std::string_view playerId, int worldId,
                               std::string_view uniqueId)
{
    // What the server and the player's record hold must not change the address: each part is escaped.
    return Format(Environment::RealRewardUrl(), UrlEscape(physicalRewardUrlId), UrlEscape(playerId), worldId,
                  UrlEscape(uniqueId));
}

} // namespace Orvel
