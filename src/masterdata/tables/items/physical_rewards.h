#pragma once

#include "masterdata/table.h"

namespace Orvel {

/// A real-world prize for a band of a ranking.
class IPhysicalReward {
public:
    virtual ~IPhysicalReward() = default;

    /// The best rank of the band.
    virtual int GetFromRanking() const = 0;
    virtual int GetToRanking() const = 0;
    virtual std::string GetRewardName() const = 0;
    virtual int GetRewardQuantity() const = 0;
};

struct OverallRankingPhysicalRewardData : MasterRow, IPhysicalReward {
    static constexpr std::string_view TableName = "xls:///physical_reward/*physical_reward.xlsx#総合ランキング報酬";
    int Id = 0;
    int RankingEventId = 0;
    int FromRanking = 0;
    int ToRanking = 0;
    std::string RewardName;
    int RewardQuantity = 0;
    FIELDS(Id, RankingEventId, FromRanking, ToRanking, RewardName, RewardQuantity)

    int GetFromRanking() const override { return FromRanking; }
    int GetToRanking() const override { return ToRanking; }
    std::string GetRewardName() const override { return RewardName; }
    int GetRewardQuantity() const override { return RewardQuantity; }
};

/// For the ranking among the players who chose one member as their favourite.
struct BestCharacterRankingPhysicalRewardData : MasterRow, IPhysicalReward {
    static constexpr std::string_view TableName = "xls:///physical_reward/*physical_reward.xlsx#推しメンランキング報酬";
    int Id = 0;
    int RankingEventId = 0;
    int BestCharacterId = 0;
    int FromRanking = 0;
    int ToRanking = 0;
    std::string RewardName;
    int RewardQuantity = 0;
    FIELDS(Id, RankingEventId, BestCharacterId, FromRanking, ToRanking, RewardName, RewardQuantity)

    int GetFromRanking() const override { return FromRanking; }
    int GetToRanking() const override { return ToRanking; }
    std::string GetRewardName() const override { return RewardName; }
    int GetRewardQuantity() const override { return RewardQuantity; }
};

/// A real-world prize drawn by lot among those who took part.
struct LotteryPhysicalRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///physical_reward/*physical_reward.xlsx#抽選報酬";
    int Id = 0;
    int RankingEventId = 0;
    std::string RewardName;
    int RewardQuantity = 0;
    FIELDS(Id, RankingEventId, RewardName, RewardQuantity)
};

} // namespace Orvel
