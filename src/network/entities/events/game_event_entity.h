#pragma once

#include "engine/scene/lifetime.h"
#include "network/apis/events/raid_info.h"
#include "network/entity_repository.h"

#include <functional>

namespace Orvel {

class Deck;
class EncoreEventModel;
struct GameEventAreaEventQuickStartResponse;
struct GameEventChallengeCountPurchaseByCoinResponse;
struct GameEventGuildEventListResponse;
struct GameEventIndexResponse;
struct GameEventQuestQuickStartResponse;
struct GameEventRankedBattleResponse;
struct GameEventRankingEventBestCharacterRankingResponse;
struct GameEventRankingEventIndexResponse;
struct GameEventRankingEventOverallRankingResponse;

/// The events that can be played, the player's standing in them, and the badge of the menu's event button.
class GameEventEntity : public Entity<GameEventEntity> {
public:
    /// The flag stands in for the list of events until the index has answered.
    explicit GameEventEntity(bool hasCountOrForceBadge);
    void Clear() override { subscriptions.DropAll(); }

    static bool IsEnabled();
    static int UnlockRaidRank();
    static Ref<Deck> EventDeck();

    /// A miss is logged.
    Ref<GameEventRaidInfo> Find(int raidId, RaidType raidType, RaidMode raidMode) const;
    bool HasRegularGameEventCount() const;
    bool AnyRecruitingForGuildEvent() const;

    /// Publishes `UpdateGameEventListEntity`.
    void Update(const GameEventIndexResponse& response);
    void Update(const IGameEventResponse& response);
    void Update(const GameEventChallengeCountPurchaseByCoinResponse& response);
    void UpdateOverview(const Ref<GameEventOverview>& overview) { Overview = overview; }
    void UpdateAreaEventFromBattleResponse(const GameEventAreaEventQuickStartResponse& response);
    /// The guild's standing in a guild event as its quest list tells it, which the event's top shows too; publishes
    /// `UpdateGameEventEntity`.
    void UpdateGuildEventStanding(int raidId, RaidMode raidMode, const GameEventGuildEventListResponse& response);
    void UpdateLastClearedAreaId(int areaId) { LastClearedAreaId = areaId; }
    void UpdateRecommendAvatarId(int avatarId, int characterId);
    /// Publishes `UpdateGameEventEntity` on the town's broker.
    void PublishMessage();

    /// These three leave no difference between the previous place and the current one.
    void UpdateMyRankings(const GameEventRankingEventIndexResponse& response);
    void UpdateOverallMyRanking(const GameEventRankingEventOverallRankingResponse& response);
    void UpdateBestCharacterMyRanking(const GameEventRankingEventBestCharacterRankingResponse& response);

    /// The current places become the previous ones, and `IsDirtyMyRanking` is set.
    void UpdateRankingFromBattleResponse(const GameEventRankedBattleResponse& response);
    /// A solo battle also brings the present chance.
    void UpdateRankingFromBattleResponse(const GameEventQuestQuickStartResponse& response);

    /// Calls `done` once `TotalBattlePoint` is current, which may be at once.
    void RequestGameEventDeckTotalBattlePointIfRequired(Owner owner, std::function<void()> done);

    /// Remembers what it has reported: the opening of a regular raid counts only the first time.
    bool IsBadge();
    void UnsetLiveBadgeActiveForReset();

    /// Absent until the index has answered.
    std::optional<std::vector<Ref<GameEventRaidInfo>>> RaidInfos;
    int PromotionLevel = 0;
    /// Of the event deck.
    int64_t TotalBattlePoint = 0;
    /// The deck or its members have changed since that was taken.
    bool IsRequiredUpdateTotalBattlePoint = false;
    int LastClearedAreaId = 0;
    Ref<GameEventOverview> Overview;
    Ref<GameEventRankingEventMyRanking> OverallMyRanking;
    Ref<GameEventRankingEventMyRanking> BestCharacterMyRanking;
    /// The places before the last battle.
    Ref<GameEventRankingEventMyRanking> PrevOverallMyRanking;
    Ref<GameEventRankingEventMyRanking> PrevBestCharacterMyRanking;
    bool IsDirtyMyRanking = false;
    int RecommendAvatarId = 0;
    int RecommendCharacterId = 0;
    Ref<EncoreEventModel> EncoreEvent;

private:
    Ref<GameEventRaidInfo> Find(const IGameEventResponse& response) const;
    bool AnyRaid(const std::function<bool(const GameEventRaidInfo&)>& matches) const;

    bool IsOpenRaidRegularEvent();
    bool IsBadgeForChallengeCount();
    bool HasRemainingCount() const;
    bool IsResetHourForChallengeCount();
    bool IsBadgeActiveForPresentChanceFromOverview() const;
    bool IsBadgeForceBadge() const;

    bool isForceBadgeOnPlayerInitialized;
    std::optional<DateTime> lastStartAtRegularGame;
    std::optional<DateTimeOffset> lastResetDateForChallengeCount;
    bool isLiveBadgeActiveForReset = false;
    /// What waits for the event deck's power that is being asked for.
    std::vector<std::function<void()>> waitingForTotalBattlePoint;
    Lifetime subscriptions;
};

} // namespace Orvel
