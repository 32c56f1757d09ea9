#pragma once

#include "network/apis/events/raid_info.h"
#include "town/event/shared/event_point_reward_cell_model.h"
#include "view/properties.h"

namespace Orvel {

struct RaidGuildEventRankingRewardRangeData;
struct RaidGuildEventRewardGroupData;

/// A guild event's reward for its guild's total point.
class GameEventGuildEventRewardCellModel : public EventPointRewardCellModel {
public:
    GameEventGuildEventRewardCellModel(const RaidGuildEventRewardGroupData& group, int64_t totalGuildPoint);
};

/// A guild event's reward for a band of ranks. It has no point, and is never reached.
class GameEventGuildEventRankingRewardCellModel : public EventPointRewardCellModel {
public:
    explicit GameEventGuildEventRankingRewardCellModel(const RaidGuildEventRankingRewardRangeData& range);

    int FromRank = 0;
    int ToRank = 0;
};

/// The arguments of "TownGameEventGuildEventRewardDialog".
struct GuildEventRewardDialogProperties : Properties {
    static constexpr std::string_view KeyTotalPoint = "KeyTotalPoint";
    static constexpr std::string_view KeyRank = "KeyRank";
    static constexpr std::string_view KeyAggregationStatus = "KeyAggregationStatus";

    BAG_ENTRY(int, TotalPoint, KeyTotalPoint)
    BAG_ENTRY(int, Rank, KeyRank)
    BAG_ENTRY(AggregationStatus, Status, KeyAggregationStatus)

    /// Highest first.
    std::vector<Ref<const IPointRewardCellModel>> PointRewardModels;
    std::vector<Ref<const GameEventGuildEventRankingRewardCellModel>> RankingRewardModels;
};

} // namespace Orvel
