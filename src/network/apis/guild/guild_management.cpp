/*
 * Registers the endpoints for running a guild and carries confirmed changes into GuildEntity, so
 * that screens reading it need not fetch the guild again. Where a reply tells too little to do so,
 * the hook reserves a new read of the guild's page.
 */
#include "network/apis/guild/guild_management.h"

#include "base/containers/collections.h"
#include "network/endpoint.h"
#include "network/entities/guild/guild_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GuildMembersRequest);
REGISTER_ENDPOINT(GuildMemberRoleChangeRequest);
REGISTER_ENDPOINT(GuildPurgeRequest);
REGISTER_ENDPOINT(GuildJoinRequestListRequest);
REGISTER_ENDPOINT(GuildJoinRequestAcceptRequest);
REGISTER_ENDPOINT(GuildJoinRequestRejectRequest);
REGISTER_ENDPOINT(GuildJoinRequestSettingsChangeRequest);
REGISTER_ENDPOINT(GuildNameChangeRequest);
REGISTER_ENDPOINT(GuildGuildMessageChangeRequest);
REGISTER_ENDPOINT(GuildInviteMessageChangeRequest);
REGISTER_ENDPOINT(GuildIconListRequest);
REGISTER_ENDPOINT(GuildIconChangeRequest);
REGISTER_ENDPOINT(GuildGvgNotificationListRequest);
REGISTER_ENDPOINT(GuildGvgNotificationUpdateRequest);

void GuildMembersResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->UpdateMembers(guild_members);
}

void GuildMemberRoleChangeResponse::OnAfterDeserialize()
{
    // Takes the whole reply, since the player's own role can change along with the target's.
    EntityRepository::Get<GuildEntity>()->UpdateMemberRole(*this);
}

void GuildPurgeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->PurgeMember(target_player_id, target_world_id);
}

void GuildJoinRequestListResponse::OnAfterDeserialize()
{
    GuildEntity& guild = *EntityRepository::Get<GuildEntity>();
    // A list of another length than the guild's page told has moved since the page was read, by others asking or
    // being answered on another device: the page is read again, its members with it.
    if (guild.IsGuildJoined() && Count(join_requests) != guild.JoinRequestCount)
        guild.ReserveUpdateGuildInfo();
    // Must come after the comparison, which needs the old count. If the page told 3 and the list
    // has 2, a new read is reserved and the count becomes 2, so the same list read again reserves
    // nothing.
    guild.UpdateJoinRequestCount(Count(join_requests));
}

void GuildJoinRequestAcceptResponse::OnAfterDeserialize()
{
    // The reply has no data about the new member, so the page has to be read again to learn of
    // them.
    EntityRepository::Get<GuildEntity>()->ReserveUpdateGuildInfo();
}

void GuildJoinRequestSettingsChangeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->UpdateJoinSetting(*this);
}

void GuildNameChangeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->UpdateGuildName(name);
}

void GuildGuildMessageChangeResponse::OnAfterDeserialize()
{
    EntityRepository::Get<GuildEntity>()->Message = guild_message;
}

void GuildInviteMessageChangeResponse::OnAfterDeserialize()
{
    // Without a join setting there is nowhere to keep the message, and it is left out.
    if (const auto setting = EntityRepository::Get<GuildEntity>()->JoinSetting)
        setting->invite_message = invite_message;
}

void GuildIconChangeResponse::OnAfterDeserialize()
{
    const auto entity = EntityRepository::Get<GuildEntity>();
    // The icon is held in two places. The detailed information may not be there yet, while the
    // basic record is changed in either case, so that the two agree.
    if (entity->GuildInfo)
        entity->GuildInfo->icon_id = icon_id;
    entity->Guild->icon_id = icon_id;
}

} // namespace Orvel
