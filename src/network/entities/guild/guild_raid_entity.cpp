/*
 * Holds the player's guild raid challenges and the rankings fetched for each period. A full
 * overview replaces the held one, while a status response patches the held object in place; both
 * publish only once the new values are set. The rankings just file each response under its own
 * period and publish nothing.
 */
#include "network/entities/guild/guild_raid_entity.h"

#include "engine/reactive/broker.h"
#include "messages/guild_messages.h"
#include "network/apis/guild/guild_raid.h"

namespace Orvel {

int GuildRaidEntity::RemainingDailyCount() const
{
    return ChallengeOverview->can_join_battle ? ChallengeOverview->remaining_challenge_count : 0;
}

int GuildRaidEntity::RemainingWeeklyCount() const
{
    return ChallengeOverview->can_join_battle ? ChallengeOverview->remaining_weekly_challenge_count : 0;
}

void GuildRaidEntity::Update(const Ref<GuildRaidOverview>& overview)
{
    ChallengeOverview = overview;
    // This writes into the object that was handed in, so whoever else holds that overview sees the
    // masked badge too.
    overview->is_show_badge = overview->is_show_badge && overview->can_join_battle;
    PublishMessage();
}

void GuildRaidEntity::Update(const GuildRaidStatusResponse& response)
{
    ChallengeOverview->can_join_battle = response.info->can_join_battle;
    ChallengeOverview->remaining_challenge_count = response.info->remaining_challenge_count;
    ChallengeOverview->remaining_weekly_challenge_count = response.info->remaining_weekly_challenge_count;
    // Must follow the assignments above, which it reads: 2 challenges with can_join_battle false
    // count as 0 and leave the badge as it was.
    if (RemainingDailyCount() > 0)
        ChallengeOverview->is_show_badge = true;
    PublishMessage();
}

void GuildRaidEntity::PublishMessage()
{
    Broker::Publish(UpdateGuildRaidEntity{});
}

GuildRaidRankingEntity::GuildRaidRankingEntity()
{
    for (const auto period : EnumValues<GuildRaidRankingPeriod>()) {
        Group.Add(period, nullptr);
        Personal.Add(period, nullptr);
    }
}

void GuildRaidRankingEntity::Update(const Ref<GuildRaidRankingGuildListResponse>& response)
{
    Group[response->RankingPeriod()] = response;
}

void GuildRaidRankingEntity::Update(const Ref<GuildRaidRankingPlayerListResponse>& response)
{
    Personal[response->RankingPeriod()] = response;
}

} // namespace Orvel
