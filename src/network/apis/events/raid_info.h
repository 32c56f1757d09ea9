#pragma once

#include "masterdata/events/game_event.h"
#include "masterdata/events/game_event_time_zone.h"
#include "masterdata/item_type.h"
#include "network/apis/events/prohibited_period.h"

namespace Orvel {

class IAddCountMasterData;
class RaidCostumeBonusModel;
struct GameEventSchedule;
struct RaidRankingEventPresentBonusData;
enum class ErrorNameType : int32_t;

/// How far the server is with a ranking.
NAMED_ENUM(RankingStatus, not_open = 1, non_aggregated, aggregated);
using AggregationStatus = RankingStatus;

struct GameEventChallengeCount {
    bool is_unlimited = false;
    int remaining_count = 0;
    FIELDS(is_unlimited, remaining_count)
};

/// A drop bonus that a ranking event may offer after a battle, for a limited time.
struct GameEventPresentChance {
    std::string expire_at;
    /// A bonus has been selected.
    bool is_active_bonus = false;
    /// A bonus can be selected.
    bool is_appearance_present_chance = false;
    int present_bonus_group_id = 0;
    int present_bonus_id = 0;
    int remaining_count = 0;
    FIELDS(expire_at, is_active_bonus, is_appearance_present_chance, present_bonus_group_id, present_bonus_id,
           remaining_count)

    DateTimeOffset ExpireAt;
    /// Those on offer.
    Rows<RaidRankingEventPresentBonusData> PresentBonuses;
    Row<RaidRankingEventPresentBonusData> ActivePresentBonus;

    void OnAfterDeserialize();

    /// One with no date has expired.
    bool IsExpire() const;
    bool IsActiveBonusOrAppearanceChance() const;
    /// Empties the keys of a chance that has expired, and leaves what was derived from them.
    void ResetForExpire();
};

struct GameEventAreaEventExtraInfo {
    std::vector<int> cleared_quest_ids;
    int last_cleared_area_id = 0;
    int total_point = 0;
    FIELDS(cleared_quest_ids, last_cleared_area_id, total_point)
};

struct GameEventGuildEventExtraInfo {
    /// A room of the player's guild is recruiting.
    bool is_recruiting = false;
    int rank = 0;
    int ranking_status = 0;
    int total_guild_point = 0;
    FIELDS(is_recruiting, rank, ranking_status, total_guild_point)
};

/// The events' line in the battle list.
struct GameEventOverview {
    std::string present_chance_expire_at;
    FIELDS(present_chance_expire_at)

    DateTimeOffset ExpireAt;

    void OnAfterDeserialize();

    bool IsPresentChanceActiveOrAppeared() const { return !present_chance_expire_at.empty(); }
    bool IsExpirePresentChance() const;
    void UpdatePresentChanceExpireAt(DateTimeOffset expireAt) { ExpireAt = expireAt; }
};

/// One event in one mode, as the index lists it. Later answers change it in place.
///
/// Whatever reads the time zone is only for one that `IsValid`.
struct GameEventRaidInfo : Shared {
    Ref<GameEventAreaEventExtraInfo> area_event;
    Ref<GameEventChallengeCount> challenge_count;
    Ref<GameEventGuildEventExtraInfo> guild_event;
    bool is_force_badge = false;
    Ref<GameEventPresentChance> present_chance;
    int purchased_challenge_count_by_coin = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    std::vector<int> reset_hours;
    FIELDS(area_event, challenge_count, guild_event, is_force_badge, present_chance, purchased_challenge_count_by_coin,
           raid_id, raid_mode, raid_type, reset_hours)

    // What the screens read and reset.
    bool IsDirty = false;
    bool IsShowBadge = false;
    bool IsNeedsRefresh = false;
    bool IsNeedsRefreshBanner = false;
    /// The last battle brought up a present chance.
    bool IsPresentChanceAppear = false;

    Ref<GameEventTimeZone> CurrentTimeZone;
    /// The item of a ranking event's current term.
    ItemType EventItemType{};
    int EventItemId = 0;

    void Initialize(const GameEventProhibitedPeriod& period);
    /// Moves the time zone, the badge and the event item on to the present.
    void Refresh();

    const Row<IGameEvent>& GameEvent() const { return gameEvent; }
    /// Logs an event that the master data lacks.
    bool IsValid() const;
    const GameEventProhibitedPeriod& ProhibitedPeriod() const { return prohibitedPeriod; }
    GameEventSchedule Schedule() const;

    Orvel::RaidType RaidType() const { return static_cast<Orvel::RaidType>(raid_type); }
    Orvel::RaidMode RaidMode() const { return static_cast<Orvel::RaidMode>(raid_mode); }
    bool IsSolo() const { return RaidMode() == RaidMode::single; }
    bool IsMulti() const { return RaidMode() == RaidMode::multi; }
    bool IsGuildEvent() const { return RaidType() == RaidType::guild_event; }
    bool IsAreaEvent() const { return RaidType() == RaidType::area_event; }
    bool IsMatch(int raidId, Orvel::RaidType type) const { return raid_id == raidId && RaidType() == type; }
    bool IsMatch(int raidId, Orvel::RaidType type, Orvel::RaidMode mode) const;

    Orvel::GameEventStatus GameEventStatus() const { return CurrentTimeZone->Status; }
    bool IsOpenTime() const { return CurrentTimeZone->IsOpenTime(); }
    bool IsGuildJoined() const;
    bool IsGuildEventAndNotJoined() const { return IsGuildEvent() && !IsGuildJoined(); }
    bool IsStartable() const;
    /// Refreshes, and names the error to show instead of going on with an event that is over or closed at this hour.
    /// The event screens raise it through `GameEventErrorHandlerBase::RaiseIfNotOpenOrNotActive`.
    std::optional<ErrorNameType> ErrorIfNotOpenOrNotActive();

    bool HasRemainsChallengeCount() const;
    bool HasChallengeCountResetHours() const { return !reset_hours.empty(); }
    Row<IGameEventChallengeCountAddable> ChallengeCountAddable() const;
    bool CanAddChallengeCount() const;
    /// The prices of further challenges.
    Rows<IAddCountMasterData> AddCountMasterData() const;
    /// How many more can be bought with coins. 0 for a kind of event that sells none.
    int RemainingAddCount() const;
    bool HasRemainingAddCount() const { return RemainingAddCount() > 0; }

    bool IsPresentChanceActive() const;
    bool IsBadgeActiveForPresentChance() const { return present_chance->IsActiveBonusOrAppearanceChance(); }

    std::string GetBackgroundImageRawAssetsPath() const;
    Ref<RaidCostumeBonusModel> GetCostumeBonusModel() const;
    Row<IGameEventExternalLink> GetExternalLink() const;

    void UpdateCurrentTimeZone();
    void UpdateBadge();
    void UpdateBadgeForChallengeCountOrPresentChance();
    void UpdateForRankingEventInfo();
    void UpdateRemainingChallenge(int remainingChallengeCount, bool isUnlimitedChallenge);
    void UpdatePurchasedChallengeCountByCoin(int count);
    /// Publishes `UpdateGameEventPresentChanceMessage`. It does nothing in an event that has no present chances.
    void UpdatePresentChance(const Ref<GameEventPresentChance>& presentChance);
    void SetDirty() { IsDirty = true; }
    void UnsetDirty() { IsDirty = false; }
    void UnsetForceBadge() { is_force_badge = false; }

private:
    void UpdateNeedsRefresh(const Ref<GameEventTimeZone>& previous);
    void PreUpdateBadgeForChallengeCountResetHours();
    void UpdateRankingEventPointAdditionalItem();
    void UpdateRankingEventPointAdditionalItem(RankingTermType termType);

    GameEventProhibitedPeriod prohibitedPeriod;
    Row<IGameEvent> gameEvent;
    mutable Row<IGameEventChallengeCountAddable> challengeCountAddable;
};

/// The player's own place in one ranking of a ranking event.
struct GameEventRankingEventMyRanking {
    bool is_ranked_in = false;
    int rank = 0;
    int64_t score = 0;
    FIELDS(is_ranked_in, rank, score)

    /// Told by the ranking answers, and not by a battle's.
    Orvel::RankingStatus RankingStatus{};
};

/// An answer that tells how many challenges an event has left.
class IGameEventResponse {
public:
    virtual ~IGameEventResponse() = default;

    virtual int RaidId() const = 0;
    virtual Orvel::RaidType RaidType() const = 0;
    virtual Orvel::RaidMode RaidMode() const = 0;
    virtual int RemainingChallengeCount() const = 0;
    virtual bool IsUnlimitedChallengeable() const = 0;
};

} // namespace Orvel
