/*
 * Holds the records of PvP and the interfaces through which opponents, past battles and attack
 * answers are read without knowing the arena. The Arena records carry the keys common to both
 * arenas and implement much of the interfaces; the PvP records here and those of PvP-Ex derive
 * from them and fill in the rest. Parsing fills the raw members, then a hook derives the dates, so
 * a date is valid only after it. Numbers for enumerations stay raw and are cast when read.
 */
#pragma once

#include "network/apis/other_player_profile.h"
#include "network/apis/player/player_records.h"

namespace Orvel {

// Declared only, since the interfaces pass these by Ref; a caller that opens them needs their
// headers.
struct BattleBattleResult;
struct ItemUpdatedItem;

NAMED_ENUM(PvpBattleType, attack = 1, defense);

class IPvpPlayerProfile : public IOtherPlayerProfile {
public:
    // Derived from the name, so a record without a flag of its own works unchanged. The PvP
    // records override it with the server's flag.
    virtual bool IsJoinedGuild() const { return !GuildName().empty(); }
    virtual std::string GuildName() const = 0;
};

/// An opponent on offer, or a line of a ranking.
class IPvpRankingPlayer : public IPvpPlayerProfile {
public:
    virtual int Ranking() const = 0;
};

/// A past battle. The profile is the opponent's.
class IPvpBattleHistory : public IPvpPlayerProfile {
public:
    // Identifies the battle within its own arena. PvP answers its details id and PvP-Ex its
    // history id, so the two must not be mixed.
    virtual int BattleDetailsId() const = 0;
    virtual DateTimeOffset BattleStartedAt() const = 0;
    virtual bool IsBattleAttack() const = 0;
    virtual bool IsWin() const = 0;
    virtual int ChangeRanking() const = 0;
};

/// The keys that a ranked player has in both arenas. The power is that of the defence deck.
struct ArenaPlayerRecord : IPvpRankingPlayer {
    int64_t deck_total_battle_point = 0;
    int emblem_id = 0;
    std::string guild_name;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    // The player's rank, which is something else than ranking, her place in the arena.
    int rank = 0;
    int ranking = 0;
    int world_id = 0;
    FIELDS(deck_total_battle_point, emblem_id, guild_name, name, player_id, profile_icon_frame_id, profile_icon_id,
           rank, ranking, world_id)

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return name; }
    // Power is 64 bits wide here and in the interface; storing it in an int could cut it off.
    int64_t TotalPower() const override { return deck_total_battle_point; }
    int Rank() const override { return rank; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int EmblemId() const override { return emblem_id; }
    std::string GuildName() const override { return guild_name; }
    int Ranking() const override { return ranking; }
};

/// The keys that a past battle has in both arenas.
struct ArenaHistoryRecord : IPvpBattleHistory {
    int change_ranking = 0;
    int64_t opponent_deck_total_battle_point = 0;
    int opponent_emblem_id = 0;
    std::string opponent_guild_name;
    std::string opponent_player_id;
    std::string opponent_player_name;
    int opponent_player_rank = 0;
    int opponent_profile_icon_frame_id = 0;
    int opponent_profile_icon_id = 0;
    int opponent_world_id = 0;
    // Kept as the text that the server sent; read BattleStartedAt() for the time.
    std::string started_at;
    FIELDS(change_ranking, opponent_deck_total_battle_point, opponent_emblem_id, opponent_guild_name,
           opponent_player_id, opponent_player_name, opponent_player_rank, opponent_profile_icon_frame_id,
           opponent_profile_icon_id, opponent_world_id, started_at)

    void OnAfterDeserialize();

    int WorldId() const override { return opponent_world_id; }
    std::string PlayerId() const override { return opponent_player_id; }
    std::string PlayerName() const override { return opponent_player_name; }
    int64_t TotalPower() const override { return opponent_deck_total_battle_point; }
    int Rank() const override { return opponent_player_rank; }
    int ThumbnailId() const override { return opponent_profile_icon_id; }
    int ThumbnailFrameId() const override { return opponent_profile_icon_frame_id; }
    int EmblemId() const override { return opponent_emblem_id; }
    std::string GuildName() const override { return opponent_guild_name; }
    DateTimeOffset BattleStartedAt() const override { return startedAt; }
    int ChangeRanking() const override { return change_ranking; }

private:
    // Left out of FIELDS, since it is derived from started_at and is not part of the server's
    // data. It holds the default date until the hook has run.
    DateTimeOffset startedAt;
};

/// The decks that the player has registered, which serve both arenas.
struct ArenaDeckRecord {
    int64_t attack_deck_total_battle_point = 0;
    std::string deck_name;
    int64_t defense_deck_total_battle_point = 0;
    /// The decks have grown stronger than the registered ones.
    bool is_increased_deck_total_battle_point = false;
    std::string last_sync_at;
    int ranking_point_bonus = 0;
    FIELDS(attack_deck_total_battle_point, deck_name, defense_deck_total_battle_point,
           is_increased_deck_total_battle_point, last_sync_at, ranking_point_bonus)

    DateTimeOffset LastSyncAt;

    // Not virtual: a derived record that declares its own hides this one and must call it, or
    // LastSyncAt stays unset.
    void OnAfterDeserialize();
};

struct PvpRankingPlayer : ArenaPlayerRecord {
    // Sent beside the guild's name, and the flag decides even when the two disagree.
    bool is_join_guild = false;
    bool is_npc = false;
    int world_group_id = 0;
    FIELDS_WITH_BASE(ArenaPlayerRecord, is_join_guild, is_npc, world_group_id)

    bool IsNpc() const override { return is_npc; }
    bool IsJoinedGuild() const override { return is_join_guild; }
};

struct PvpBattleHistory : ArenaHistoryRecord {
    int battle_details_id = 0;
    int battle_type = 0;
    bool is_opponent_join_guild = false;
    bool is_opponent_player_npc = false;
    bool is_win = false;
    int world_group_id = 0;
    FIELDS_WITH_BASE(ArenaHistoryRecord, battle_details_id, battle_type, is_opponent_join_guild, is_opponent_player_npc,
                     is_win, world_group_id)

    PvpBattleType BattleType() const { return static_cast<PvpBattleType>(battle_type); }
    bool IsNpc() const override { return is_opponent_player_npc; }
    bool IsJoinedGuild() const override { return is_opponent_join_guild; }
    int BattleDetailsId() const override { return battle_details_id; }
    // Anything but attack answers false, including the 0 of a record whose battle_type was not
    // sent.
    bool IsBattleAttack() const override { return BattleType() == PvpBattleType::attack; }
    bool IsWin() const override { return is_win; }
};

/// The day's challenges.
struct PvpOverview {
    int recovered_challenge_count = 0;
    int remaining_challenge_count = 0;
    FIELDS(recovered_challenge_count, remaining_challenge_count)
};

/// The arena's line in the battle list.
struct PvpPvpInfo {
    bool is_maintenance = false;
    int ranking = 0;
    int ranking_type = 0;
    FIELDS(is_maintenance, ranking, ranking_type)

    PvpRankingType RankingType() const { return static_cast<PvpRankingType>(ranking_type); }
};

/// The player's own standing.
struct PvpPvpPlayer : ArenaDeckRecord {
    // Read it with RankingType(): as in PvpRankingChange, the number alone does not tell that the
    // player is ranked.
    int ranking = 0;
    int ranking_type = 0;
    int world_group_id = 0;
    FIELDS_WITH_BASE(ArenaDeckRecord, ranking, ranking_type, world_group_id)

    PvpRankingType RankingType() const { return static_cast<PvpRankingType>(ranking_type); }
};

/// The player's place before and after an attack.
struct PvpRankingChange {
    // Each side has a number and a type. With equal types other than ranked, IsChangeRanking() is
    // false even if the numbers differ.
    int after_attacker_ranking = 0;
    int after_attacker_ranking_type = 0;
    int before_attacker_ranking = 0;
    int before_attacker_ranking_type = 0;
    bool is_vs_npc = false;
    FIELDS(after_attacker_ranking, after_attacker_ranking_type, before_attacker_ranking, before_attacker_ranking_type,
           is_vs_npc)

    PvpRankingType BeforeRankingType() const { return static_cast<PvpRankingType>(before_attacker_ranking_type); }
    PvpRankingType AfterRankingType() const { return static_cast<PvpRankingType>(after_attacker_ranking_type); }
    /// The number counts only for a player who was ranked.
    bool IsChangeRanking() const;
};

/// The answer to an attack in either arena. That of PvP-Ex has only the log and the items.
class IPvpBattleResponse {
public:
    // Virtual, so that an answer can be destroyed through this interface, which does not derive
    // from ApiResponse.
    virtual ~IPvpBattleResponse() = default;

    virtual Ref<BattleBattleResult> BattleResult() const = 0;
    // Null here, or an empty list below, is the answer of an arena that does not supply such data.
    // Callers must test for it before use.
    virtual Ref<PvpRankingChange> RankingChange() const { return nullptr; }
    virtual Ref<PvpOverview> ChallengeOverview() const { return nullptr; }
    virtual std::vector<Ref<PvpRankingPlayer>> OpponentPlayers() const { return {}; }
    virtual std::vector<Ref<ItemUpdatedItem>> UpdatedItems() const = 0;
};

} // namespace Orvel
