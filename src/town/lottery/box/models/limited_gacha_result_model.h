#pragma once

#include "masterdata/tables/shop/shop.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/player/convert_contents.h"

#include <vector>

namespace Orvel {
struct GachaLinkInfo;
struct LimitedGachaExecuteResponse;
struct LimitedGachaRewardInfo;
struct SubUnitMemoriaSubUnitMemoria;
} // namespace Orvel

namespace Orvel::LimitedGacha {

class LimitedGachaDetailModel;
class PickupModel;

/// One drawn prize of a box.
class ExecuteRewardModel final : public IGachaExecuteReward {
public:
    explicit ExecuteRewardModel(const LimitedGachaRewardInfo& info);

    GachaAppealEffectType EffectType() const override { return GachaAppealEffectType{}; }
    Ref<GachaRewardItem> Item() const override { return item; }
    Ref<GachaRewardItem> ConversionItem() const override { return conversionItem; }
    bool IsSpecial() const override { return isSpecial; }
    int TreasureChestPoint() const override { return 0; }
    int FragmentRewardPoint() const override { return 0; }
    Ref<IGachaLuckyBuff> LuckyBuff() const override { return nullptr; }

private:
    Ref<GachaRewardItem> item;
    /// None unless the prize was turned into another.
    Ref<GachaRewardItem> conversionItem;
    bool isSpecial = false;
};

/// What one draw gave, and the box the result face shows after it.
class LimitedGachaResultModel {
public:
    LimitedGachaResultModel(const LimitedGachaExecuteResponse& response, Ref<LimitedGachaDetailModel> currentDetail,
                            Ref<LimitedGachaDetailModel> beforeDetail, bool isStopEmptyPickup);

    /// After a reset by hand: the box as it was, every pickup drawn.
    void SetResetState(const LimitedGachaDetailModel& beforeDetail);

    std::vector<Ref<IGachaExecuteReward>> Rewards;
    /// The server moved on to the next box after this draw, or the player reset it from the result.
    bool IsReset = false;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> OpenedSubUnitMemorias;
    std::vector<CommonItemConvertContent> ConvertedItemList;
    bool IsExecutedStopEmptyPickup = false;
    Ref<LimitedGachaDetailModel> DetailModel;
    /// The copies this draw took out.
    int DiffLeftCount = 0;
};

/// One cell of the result grid.
struct LimitedGachaResultCellModel {
    int Index = 0;
    Ref<IGachaExecuteReward> Reward;
};

/// What a lineup cell needs of a prize.
struct LimitedGachaLineupItemCellModel {
    explicit LimitedGachaLineupItemCellModel(const PickupModel& model);

    int LetCount = 0;
    bool IsReceivedAll = false;
};

/// Where a box lottery's link leads.
struct LinkInfo {
    LinkInfo(const GachaLinkInfo& link, bool isShop);

    bool IsEnabled = false;
    int MenuId = 0;
    Orvel::ShopMenuType ShopMenuType = Orvel::ShopMenuType::exchange;
};

} // namespace Orvel::LimitedGacha
