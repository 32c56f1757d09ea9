/*
 * Turns the server's answer to a draw into what the result face shows: the prizes, the converted
 * items and the state of the box. The box shown is the one after the draw, or the old one emptied
 * when the draw ended it.
 */
#include "town/lottery/box/models/limited_gacha_result_model.h"

#include "network/apis/lottery/gacha_records.h"
#include "network/apis/lottery/limited_gacha.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"

namespace Orvel::LimitedGacha {

ExecuteRewardModel::ExecuteRewardModel(const LimitedGachaRewardInfo& info)
    : item(New<GachaRewardItem>(info.gain_item ? info.gain_item : New<ItemEntity>())), isSpecial(info.is_pickup)
{
    // A conversion of quantity 0 counts as none, so ConversionItem() then returns null.
    if (info.conversion_item && info.conversion_item->quantity >= 1)
        conversionItem = New<GachaRewardItem>(info.conversion_item);
}

LimitedGachaResultModel::LimitedGachaResultModel(const LimitedGachaExecuteResponse& response,
                                                 Ref<LimitedGachaDetailModel> currentDetail,
                                                 Ref<LimitedGachaDetailModel> beforeDetail, bool isStopEmptyPickup)
    : IsReset(response.is_reseted),
      OpenedSubUnitMemorias(response.opened_sub_unit_memorias),
      IsExecutedStopEmptyPickup(isStopEmptyPickup)
{
    for (const Ref<LimitedGachaRewardInfo>& info : response.reward_info_list)
        Rewards.push_back(New<ExecuteRewardModel>(*info));
    for (const Ref<ItemConvertedItem>& converted : response.converted_items)
        ConvertedItemList.push_back(converted->ToCommonItemConvertContent());
    if (IsReset) {
        // Read before SetResetState(true) empties the box: with 7 copies left it gives 7. The
        // current detail is not subtracted here, since it already belongs to the next box.
        DiffLeftCount = beforeDetail->LeftCount;
        beforeDetail->SetResetState(true);
        DetailModel = std::move(beforeDetail);
    } else {
        DiffLeftCount = beforeDetail->LeftCount - currentDetail->LeftCount;
        DetailModel = std::move(currentDetail);
    }
}

void LimitedGachaResultModel::SetResetState(const LimitedGachaDetailModel& beforeDetail)
{
    // The new model is a copy, yet it shares the pickup list with the one passed in.
    DetailModel = New<LimitedGachaDetailModel>(beforeDetail);
    DetailModel->SetResetState(false);
}

LimitedGachaLineupItemCellModel::LimitedGachaLineupItemCellModel(const PickupModel& model)
    : LetCount(model.LeftCount), IsReceivedAll(model.LeftCount == 0)
{
}

LinkInfo::LinkInfo(const GachaLinkInfo& link, bool isShop)
    : IsEnabled(link.is_enabled),
      MenuId(link.menu_id),
      ShopMenuType(isShop ? Orvel::ShopMenuType::shop : Orvel::ShopMenuType::exchange)
{
}

} // namespace Orvel::LimitedGacha
