/*
 * Holds the guild raid data that replies carry, mostly plain values listed in FIELDS. Damage logs
 * and daily rankings add an AttackedAt time, which their hook fills from the attacked_at text.
 * Guild and player ranking lines share IGuildRaidRankingLine for their position, and each also
 * presents itself through a second interface, as a guild or as another player's profile.
 */
#pragma once

#include "network/apis/guild/guild_records.h"

namespace Orvel {

// The numbers travel as ranking_period and run from 1 to 4 in this order, so a name put in the
// middle would shift those after it.
NAMED_ENUM(GuildRaidRankingPeriod, daily = 1, weekly, yesterday, last_week);
/// Which allowance an attack uses up.
NAMED_ENUM(GuildRaidChallengeCountConsumeType, daily = 1, weekly);

/// A line of either ranking.
class IGuildRaidRankingLine {
public:
    virtual ~IGuildRaidRankingLine() = default;
    virtual int Ranking() const = 0;
};

/// What the menus show of the raid.
struct GuildRaidOverview {
    bool can_join_battle = false;
    bool is_show_badge = false;
    /// Today's.
    int remaining_challenge_count = 0;
    // Counted apart from today's; an attack's consume_type says which of the two it draws on.
    int remaining_weekly_challenge_count = 0;
    FIELDS(can_join_battle, is_show_badge, remaining_challenge_count, remaining_weekly_challenge_count)
};

struct GuildRaidSchedule {
    int damage_correction_schedule_id = 0;
    int schedule_id = 0;
    FIELDS(damage_correction_schedule_id, schedule_id)
};

struct GuildRaidBoss {
    int boss_id = 0;
    /// By the whole guild, so far.
    int64_t total_damage = 0;
    // What is left is the difference from total_damage: 1,000 less 400 leaves 600. It is not sent
    // ready-made, and nothing here stops it at 0.
    int64_t total_hp = 0;
    FIELDS(boss_id, total_damage, total_hp)
};

struct GuildRaidInfo {
    // Stays text, as does battle_joinable_at: this struct has no hook, so a reader must parse them
    // before comparing them with a time.
    std::string battle_finished_at;
    std::string battle_joinable_at;
    bool can_join_battle = false;
    bool is_show_ranking_reward_dialog = false;
    bool is_show_reward_dialog = false;
    /// The player's best.
    int64_t max_damage = 0;
    int remaining_challenge_count = 0;
    int remaining_weekly_challenge_count = 0;
    int round = 0;
    FIELDS(battle_finished_at, battle_joinable_at, can_join_battle, is_show_ranking_reward_dialog,
           is_show_reward_dialog, max_damage, remaining_challenge_count, remaining_weekly_challenge_count, round)
};

struct GuildRaidAttackPlayer {
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    FIELDS(name, player_id, profile_icon_frame_id, profile_icon_id)
};

/// One attack on the boss.
struct GuildRaidDamageLog {
    Ref<GuildRaidAttackPlayer> attack_player;
    std::string attacked_at;
    int64_t damage = 0;
    FIELDS(attack_player, attacked_at, damage)

    DateTimeOffset AttackedAt;

    // Has to run before the status reply sorts its logs; until then AttackedAt holds just its
    // default and gives no order.
    void OnAfterDeserialize();
};

/// A member's best attack of the day.
struct GuildRaidDailyMaxDamageRanking {
    Ref<GuildRaidAttackPlayer> attack_player;
    std::string attacked_at;
    int64_t damage = 0;
    // Comes with the data; nothing here works it out from damage.
    int ranking = 0;
    FIELDS(attack_player, attacked_at, damage, ranking)

    DateTimeOffset AttackedAt;

    void OnAfterDeserialize();
};

/// One unit's hit.
struct GuildRaidDamageResult {
    int64_t damage = 0;
    bool is_critical = false;
    int unit_id = 0;
    FIELDS(damage, is_critical, unit_id)
};

struct GuildRaidGuildRankingEntity : IGuildRaidRankingLine, IGuild {
    int guild_icon_id = 0;
    int guild_id = 0;
    std::string guild_name;
    /// The guild's level.
    int guild_rank = 0;
    // The position that Ranking() returns, not to be mixed up with guild_rank: a level 12 guild in
    // third place has guild_rank 12 and ranking 3.
    int ranking = 0;
    int64_t score = 0;
    FIELDS(guild_icon_id, guild_id, guild_name, guild_rank, ranking, score)

    int Ranking() const override { return ranking; }
    int GuildId() const override { return guild_id; }
    int IconId() const override { return guild_icon_id; }
};

/// Where the player's own guild stands.
struct GuildRaidGuildRankingInfo {
    std::string guild_admin_name;
    int guild_icon_id = 0;
    std::string guild_name;
    int ranking = 0;
    int64_t score = 0;
    FIELDS(guild_admin_name, guild_icon_id, guild_name, ranking, score)
};

struct GuildRaidPlayerRankingEntity : IGuildRaidRankingLine, IOtherPlayerProfile {
    std::string guild_name;
    std::string player_id;
    std::string player_name;
    // Returned by Rank(), while Ranking() returns ranking; swapping them would still compile, as
    // both are int.
    int player_rank = 0;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int ranking = 0;
    int64_t score = 0;
    int world_id = 0;
    FIELDS(guild_name, player_id, player_name, player_rank, profile_icon_frame_id, profile_icon_id, ranking, score,
           world_id)

    int Ranking() const override { return ranking; }

    // The overrides from here on map fields to the profile interface; EmblemId, TotalPower and
    // LastLoginAt are not among them, so the base's own answers hold.
    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return player_name; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int Rank() const override { return player_rank; }
};

/// Where the player stands.
struct GuildRaidPlayerRankingInfo {
    int emblem_id = 0;
    std::string guild_name;
    std::string player_name;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int ranking = 0;
    int64_t score = 0;
    FIELDS(emblem_id, guild_name, player_name, profile_icon_frame_id, profile_icon_id, ranking, score)
};

/// A final position, and what it earned.
struct GuildRaidRankingResult {
    int guild_reward_group_id = 0;
    int player_reward_group_id = 0;
    int ranking = 0;
    FIELDS(guild_reward_group_id, player_reward_group_id, ranking)
};

struct GuildRaidFinalizedRanking {
    // The guild's position and the player's are kept apart, each with its own pair of reward group
    // ids.
    Ref<GuildRaidRankingResult> guild_ranking_result;
    Ref<GuildRaidRankingResult> player_ranking_result;
    FIELDS(guild_ranking_result, player_ranking_result)
};

} // namespace Orvel
