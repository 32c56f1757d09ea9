#pragma once

#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"

namespace Orvel {

class IGameEventRankingEventReward;
class IPhysicalReward;
struct GameEventRankingEventMyRanking;
struct GameEventRankingEventRankingEntity;
struct GameEventRankingEventRankingForReward;
struct GameEventRankingEventRankingGroup;
struct RaidRankingReccomendData;

using RankingsForReward = std::vector<Ref<GameEventRankingEventRankingForReward>>;

/// The rows of one ranking of a ranking event, in the server's order, each marked when it ends a group that another
/// follows.
class RaidRankingListModel {
public:
    struct Row {
        bool IsBorderLine = false;
        Ref<GameEventRankingEventRankingEntity> Entity;
    };

    void UpdateList(const std::vector<Ref<GameEventRankingEventRankingGroup>>& rankingGroups,
                    RankingsForReward rankingForRewards);
    void Clear() { RankingList.clear(); }

    std::vector<Row> RankingList;
    RankingsForReward RankingForRewards;
};

/// One player's row of a ranking.
struct RaidRankingListCellModel {
    static constexpr float CellHeightBase = 100;
    static constexpr float CellHeightWithBorderLine = 130;

    RaidRankingListCellModel(const Ref<GameEventRankingEventRankingEntity>& entity, const std::string& serverName,
                             bool isBorderLine);

    float CellHeight() const { return IsBorderLine ? CellHeightWithBorderLine : CellHeightBase; }

    Ref<GameEventRankingEventRankingEntity> Entity;
    int IconId = 0;
    int FrameId = 0;
    int Rank = 0;
    int Level = 0;
    int64_t Point = 0;
    std::string UserName;
    std::string ServerName;
    bool IsBorderLine = false;
    int EmblemId = 0;
};

/// The row models of a list, each with its player's world.
std::vector<RaidRankingListCellModel> RankingCellModels(const RaidRankingListModel& list);

/// A band of ranks and what it pays: items, an emblem, real prizes, and who holds its last place now.
class GameEventRankingRewardCellModel {
public:
    static constexpr float BaseHeight = 79;
    static constexpr float EmblemHeight = 48;
    static constexpr float ItemBaseHeight = 110;
    static constexpr float PhysicalItemBaseHeight = 38;
    static constexpr int ItemRewardCountPerLine = 5;

    /// `itemRewards` is the band's rows, the first giving its ranks.
    GameEventRankingRewardCellModel(const Ref<GameEventRankingEventMyRanking>& myRanking,
                                    const std::vector<Ref<const IPhysicalReward>>& physicalRewardsAll,
                                    const std::vector<Ref<const IGameEventRankingEventReward>>& itemRewards,
                                    const RankingsForReward& rankingForRewards);

    bool IsMyRank(bool isDisplayMyRanking, const GameEventRankingEventMyRanking* myRanking) const;
    float GetCellHeight() const;

    int CurrentRank() const;
    int64_t CurrentPoint() const;
    bool HasEmblem() const { return EmblemId != 0; }
    bool IsSameRank() const { return FromRank == ToRank; }
    bool HasCurrentPoint() const;

    int FromRank = 0;
    int ToRank = 0;
    int EmblemId = 0;
    std::vector<Ref<const IGameEventRankingEventReward>> ItemRewards;
    std::vector<Ref<const IPhysicalReward>> PhysicalRewards;

private:
    Ref<GameEventRankingEventRankingForReward> currentRankingForReward;
};

using RankingRewardCellModels = std::vector<Ref<const GameEventRankingRewardCellModel>>;

/// The bands of the overall ranking in a term. Real prizes come with the final term only.
RankingRewardCellModels TotalRankingRewardCellModels(int rankingEventId, RankingTermType term,
                                                     const Ref<GameEventRankingEventMyRanking>& myRanking,
                                                     const RankingsForReward& rankingForRewards);
/// The same for the ranking of those who chose `recommend`.
RankingRewardCellModels RecommendRankingRewardCellModels(int rankingEventId, const RaidRankingReccomendData& recommend,
                                                         RankingTermType term,
                                                         const Ref<GameEventRankingEventMyRanking>& myRanking,
                                                         const RankingsForReward& rankingForRewards);

/// The member's row among an event's favourites. A miss is logged.
Row<RaidRankingReccomendData> FindRecommend(int rankingEventId, int characterId);

} // namespace Orvel
