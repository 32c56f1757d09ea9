/*
 * Registers the guild raid endpoints and moves their replies into shared entities. Status replies
 * refresh GuildRaidEntity, battle replies feed the item and mission entities, and both ranking
 * lists go to one GuildRaidRankingEntity.
 */
#include "network/apis/guild/guild_raid.h"

#include "base/containers/collections.h"
#include "network/endpoint.h"
#include "network/entities/guild/guild_raid_entity.h"

namespace Orvel {
namespace {

Ref<GuildRaidRankingEntity> Rankings()
{
    // Created on first use, so a list that comes before the entity exists still has a place to go.
    if (!EntityRepository::GetOrNull<GuildRaidRankingEntity>())
        EntityRepository::Set(New<GuildRaidRankingEntity>());
    return EntityRepository::Get<GuildRaidRankingEntity>();
}

} // namespace

REGISTER_ENDPOINT(GuildRaidStatusRequest);
REGISTER_ENDPOINT(GuildRaidBattleRequest);
REGISTER_ENDPOINT(GuildRaidRankingGuildInfoRequest);
REGISTER_ENDPOINT(GuildRaidRankingGuildListRequest);
REGISTER_ENDPOINT(GuildRaidRankingPlayerInfoRequest);
REGISTER_ENDPOINT(GuildRaidRankingPlayerListRequest);
REGISTER_ENDPOINT(GuildRaidRankingResultRequest);

void GuildRaidStatusResponse::OnAfterDeserialize()
{
    // Sorts by AttackedAt, so the logs' own hooks must have run; Update follows so that it sees
    // the sorted list.
    OrderedDamageLogs = OrderByDescending(damage_logs, &GuildRaidDamageLog::AttackedAt);
    EntityRepository::Get<GuildRaidEntity>()->Update(*this);
}

void GuildRaidBattleResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void GuildRaidRankingGuildListResponse::OnAfterDeserialize()
{
    Rankings()->Update(RefTo(this));
}

void GuildRaidRankingPlayerListResponse::OnAfterDeserialize()
{
    Rankings()->Update(RefTo(this));
}

} // namespace Orvel
