/*
 * Lights the player's badge when an evolution is ready or when avatar stills, profile frames or
 * centre photos are unseen. Messages lead to Refresh, which works the state out anew and publishes
 * it; those about opened avatars first drop the cached list of available stills. The two View
 * methods record what was seen, in the settings and in memory, and then refresh. OnWake loads the
 * seen ids before it subscribes, so that no message is answered from empty lists.
 */
#include "common/badges/player_profile_badge_handler.h"

#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "messages/archive_messages.h"
#include "messages/badge_messages.h"
#include "messages/player_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel {
namespace {

namespace Keys = StoredSettingsKeys;

void Store(Keys::WorldKey key, const std::vector<int>& ids)
{
    StoredSettingsJson::SetPrefsList(key(), ids);
    StoredSettings::Save();
}

} // namespace

void PlayerProfileBadgeHandler::OnWake()
{
    Load();
    // These messages leave the set of available stills as it is, so the cached ids can stay. The
    // three that use opened may add to it and must go through OnOpenedAvatar.
    const auto refresh = [this] { Refresh(); };
    const auto opened = [this] { OnOpenedAvatar(); };
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, refresh);
    Broker::Receive<UpdatePlayerProfileFrameMessage>().Subscribe(this, refresh);
    Broker::Receive<UpdateCenterPhotoMessage>().Subscribe(this, refresh);
    Broker::Receive<ShowBadgeForCenterPhoto>().Subscribe(this, refresh);
    Broker::Receive<UnitOpenedMessage>().Subscribe(this, opened);
    Broker::Receive<UnitAvatarUpgradedMessage>().Subscribe(this, opened);
    Broker::Receive<OpenedMainUnitAvatarMessage>().Subscribe(this, opened);
}

void PlayerProfileBadgeHandler::Load()
{
    viewedProfileAvatarIds = StoredSettingsJson::GetPrefsList<int>(Keys::ProfileAvatarStillBadge());
    viewedProfileFrameIds = StoredSettingsJson::GetPrefsList<int>(Keys::ProfileFrameBadge());
}

// Gathers the ids on first use and keeps them, since each refresh may ask for their number. The
// reference points into that cache, so it must not be held across OnOpenedAvatar, which empties
// it.
const std::vector<int>& PlayerProfileBadgeHandler::CurrentOpendAvatrIds() const
{
    if (!currentOpendAvatrIds) {
        std::vector<int> ids = EntityRepository::Get<PlayerUnitEntity>()->OpenedMainUnitAvatarIds();
        Append(ids, EntityRepository::Get<PlayerAvatarEntity>()->GetPreviousAvatarIdsFromHasAvatars(0));
        currentOpendAvatrIds = std::move(ids);
    }
    return *currentOpendAvatrIds;
}

bool PlayerProfileBadgeHandler::IsBadgeOnForProfileFrame() const
{
    return viewedProfileFrameIds.size() < EntityRepository::Get<PlayerProfileEntity>()->Frames().size();
}

// Frames are checked first, so the avatar ids are not gathered when a frame is already new.
bool PlayerProfileBadgeHandler::IsBadgeOnProfileAvatrStill() const
{
    return IsBadgeOnForProfileFrame() || viewedProfileAvatarIds.size() < CurrentOpendAvatrIds().size();
}

bool PlayerProfileBadgeHandler::IsBadgeOnForCenterPhoto() const
{
    return ComponentLocator::Get<ArchiveBadgeManager>()->IsAllCenterPhotoBadge();
}

void PlayerProfileBadgeHandler::Refresh()
{
    const bool isEnabled = EntityRepository::Get<PlayerEntity>()->Player->IsEvolutionReady() ||
                           IsBadgeOnProfileAvatrStill() || IsBadgeOnForCenterPhoto();
    Broker::Publish(ShowBadgeForPlayer{{.IsEnabled = isEnabled}});
}

// Equal counts mean that nothing is new, by the same rule as the badge, and nothing is written.
void PlayerProfileBadgeHandler::ViewProfileAvatarStill()
{
    const std::vector<int>& current = CurrentOpendAvatrIds();
    if (current.size() == viewedProfileAvatarIds.size())
        return;
    Store(Keys::ProfileAvatarStillBadge, current);
    // Memory must follow the store before Refresh, which compares this list and would otherwise
    // leave the badge lit.
    viewedProfileAvatarIds = current;
    Refresh();
}

// The ids replace the earlier list and are not added to it, so the caller has to pass all the
// frames seen. With 6 frames owned, passing just the one new id would leave 1 against 6 and the
// badge lit.
void PlayerProfileBadgeHandler::ViewProfileFrame(const std::vector<int>& ids)
{
    if (ids.size() == viewedProfileFrameIds.size())
        return;
    Store(Keys::ProfileFrameBadge, ids);
    viewedProfileFrameIds = ids;
    Refresh();
}

void PlayerProfileBadgeHandler::OnOpenedAvatar()
{
    // Without this the refresh would count the stills from before the avatar was opened.
    currentOpendAvatrIds.reset();
    Refresh();
}

REGISTER_COMPONENT(PlayerProfileBadgeHandler);

} // namespace Orvel
