/*
 * Registers the guild endpoints and spreads their replies over the client's entities. The guild's
 * information feeds the guild, raid, flower stand, backstage and boards at once. Create, join and
 * leave change the guild entity, and the first two also announce a change of units.
 */
#include "network/apis/guild/guild.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/endpoint.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/units/backstage_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GuildInfoRequest);
REGISTER_ENDPOINT(GuildCreateRequest);
REGISTER_ENDPOINT(GuildListRequest);
REGISTER_ENDPOINT(GuildJoinRequest);
REGISTER_ENDPOINT(GuildLeaveRequest);
REGISTER_ENDPOINT(GuildDetailRequest);
REGISTER_ENDPOINT(GuildDetailForGvgRequest);
REGISTER_ENDPOINT(GuildDetailSimpleRequest);

void GuildInfoResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->Update(*this);
    EntityRepository::Get<GuildRaidEntity>()->Update(guild_raid);
    EntityRepository::Get<GuildFlowerStandEntity>()->Update(*this);
    EntityRepository::Get<BackstageEntity>()->Update(*this);
    ToItemsUpdateEntity(group_links->modifies->updated_items);

    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    // Boards that can already create their cache take the reply as an update; otherwise it sets
    // them up from the start.
    if (boards->CanCreateCache)
        boards->Update(*group_links);
    else
        boards->Setup(*group_links);
}

void GuildCreateResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->Update(*this);
    ToItemsUpdateEntity(updated_items);
    Broker::Publish(UpdateUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void GuildListResponse::OnAfterDeserialize()
{
    // Puts a new entity in place of the old, so suggestions from an earlier load are not kept in
    // it.
    EntityRepository::Set(New<GuildListEntity>(suggestions));
}

void GuildJoinResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->Update(*this);
    // The list may never have been loaded, and then there is nothing to mark.
    if (const auto list = EntityRepository::GetOrNull<GuildListEntity>()) {
        const auto guildIdOf = [](const auto& suggestion) { return suggestion->guild_info->guild_id; };
        // Marked whether the player got in at once or has to wait, as is_join_guild is not looked
        // at here.
        if (const auto suggestion = FindEquals(list->Guilds, guildIdOf, guild_id_selected))
            suggestion->is_requested = true;
    }
    // Sent after the entities are changed, so that a receiver reading them finds the new state.
    TownBroker::PublishIfInTown(GuildJoinResponseMessage{RefTo(this)});
    // A request that waits for approval leaves the units as they were.
    if (is_join_guild)
        Broker::Publish(UpdateUnitMessage{});
}

void GuildLeaveResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
}

} // namespace Orvel
