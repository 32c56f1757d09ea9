/*
 * Registers the battle list request and hands each part of its reply to the entity that keeps it.
 * The guild, raid, event and both pvp entities are fetched and updated in place.
 */
#include "network/apis/units/battle_list.h"

#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/guild/gvg_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(BattleListRequest);

void BattleListResponseGvgCurrentSeason::OnAfterDeserialize()
{
    StartAt = ServerDateOrDefault(start_at);
    EndAt = ServerDateOrDefault(end_at);
}

void BattleListResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->UpdateGuild(guild);
    EntityRepository::Get<GuildRaidEntity>()->Update(guild_raid);
    EntityRepository::Get<GameEventEntity>()->UpdateOverview(game_event);
    EntityRepository::Get<PvpEntity>()->Update(pvp);
    EntityRepository::Get<PvpExEntity>()->Update(pvp_ex);
    // The war entity may not exist yet, so the first reply creates it. Either way it receives the
    // whole reply, not just the `gvg` part.
    if (const Ref<GvgEntity> war = EntityRepository::GetOrNull<GvgEntity>())
        war->Update(*this);
    else
        EntityRepository::Set(New<GvgEntity>(*this));
}

} // namespace Orvel
