#pragma once

#include "base/containers/ordered_map.h"
#include "network/apis/guild/guild_raid_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct GuildRaidRankingGuildListResponse;
struct GuildRaidRankingPlayerListResponse;
struct GuildRaidStatusResponse;

/// The player's challenges of the guild raid, and its badge. A change publishes `UpdateGuildRaidEntity`.
class GuildRaidEntity : public Entity<GuildRaidEntity> {
public:
    explicit GuildRaidEntity(const Ref<GuildRaidOverview>& overview) { Update(overview); }

    /// Both are 0 while no battle can be joined.
    int RemainingDailyCount() const;
    int RemainingWeeklyCount() const;

    void Update(const Ref<GuildRaidOverview>& overview);
    void Update(const GuildRaidStatusResponse& response);
    void PublishMessage();

    Ref<GuildRaidOverview> ChallengeOverview;
};

/// The raid's rankings. Every period has an entry, which is empty until it has been fetched.
class GuildRaidRankingEntity : public Entity<GuildRaidRankingEntity> {
public:
    GuildRaidRankingEntity();

    void Update(const Ref<GuildRaidRankingGuildListResponse>& response);
    void Update(const Ref<GuildRaidRankingPlayerListResponse>& response);

    OrderedMap<GuildRaidRankingPeriod, Ref<GuildRaidRankingGuildListResponse>> Group;
    OrderedMap<GuildRaidRankingPeriod, Ref<GuildRaidRankingPlayerListResponse>> Personal;
};

} // namespace Orvel
