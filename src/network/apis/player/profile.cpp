/*
 * Applies the answers about player profiles to the local state. Changes to the own profile go to
 * PlayerEntity, bought avatars and frames go to PlayerProfileEntity, and the details of another
 * player go to GuildEntity. Answers that cost or give something first update the items and
 * missions.
 */
#include "network/apis/player/profile.h"

#include "base/log.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/deck_info_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"
#include "network/endpoint.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(PlayerProfileGetRequest);
REGISTER_ENDPOINT(PlayerProfileUpdateRequest);
REGISTER_ENDPOINT(PlayerProfileAvatarBuyRequest);
REGISTER_ENDPOINT(PlayerProfileFrameBuyRequest);
REGISTER_ENDPOINT(PlayerProfileIconBuyRequest);
REGISTER_ENDPOINT(PlayerDetailRequest);
REGISTER_ENDPOINT(PlayerDetailDeckRequest);
REGISTER_ENDPOINT(PlayerMultiplePlayersDataRequest);

void PlayerPlayerForProfile::OnAfterDeserialize()
{
    // A bad date is logged and StartAt keeps its default, so the rest of the profile can still be
    // shown. This differs from the start of a stage run, where a bad date stops the handler.
    if (const auto startAt = TryParseServerDate(player_start_at))
        StartAt = *startAt;
    else
        LogError("The player's start date is not valid.");
}

void PlayerProfileGetResponse::OnAfterDeserialize()
{
    // Replaces this one part of the own player's record and leaves its other members as they are.
    EntityRepository::Get<PlayerEntity>()->Player->profile_display_item = profile_display_item;
}

void PlayerProfileUpdateResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    // Applies the parameters that came back in the answer, not those that were sent.
    EntityRepository::Get<PlayerEntity>()->UpdateProfile(update_params);
}

void PlayerProfileAvatarBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    EntityRepository::Get<PlayerProfileEntity>()->AddActivatedSubUnitAvatarId(unit_avatar_id);
}

void PlayerProfileFrameBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
    EntityRepository::Get<PlayerProfileEntity>()->ActivateFrame(*activated_profile_frame);
}

// The answer names no icon, so there is nothing to record in PlayerProfileEntity as the avatar and
// frame handlers do.
void PlayerProfileIconBuyResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void PlayerDetailResponse::OnAfterDeserialize()
{
    // Passes the whole answer, which holds both the own guild and the other player's.
    EntityRepository::Get<GuildEntity>()->Update(*this);
}

} // namespace Orvel
