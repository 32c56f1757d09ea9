/*
 * Turns the server's answer to a draw into the data that the result page reads. Each constructor
 * builds the detail model of its own kind of lottery from the answer, then passes the shared part
 * to Fill, which spreads the result info over the public fields.
 */
#include "town/lottery/models/result_model.h"

#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "town/lottery/models/detail_models.h"

namespace Orvel::Lottery {

ResultModel::ResultModel(const GachaSwitchingGachaExecuteResponse& response)
    : detailModel(New<SwitchingGachaDetailModel>(*response.gacha_detail))
{
    Fill(response.result_info.Get(), response.opened_sub_unit_memorias);
}

ResultModel::ResultModel(const GachaStepupGachaExecuteResponse& response)
    : detailModel(New<StepupGachaDetailModel>(*response.gacha_detail))
{
    Fill(response.result_info.Get(), response.opened_sub_unit_memorias);
}

ResultModel::ResultModel(const GachaRankupGachaExecuteResponse& response)
    : detailModel(New<RankupGachaDetailModel>(response.gacha_detail))
{
    // No opened memorias are handed on for this kind of draw, so OpenedSubUnitMemorias ends up
    // empty.
    Fill(response.result_info.Get(), {});
}

ResultModel::ResultModel(const GachaDuplicationGachaExecuteResponse& response)
    : detailModel(New<DuplicationGachaDetailModel>(*response.gacha_detail))
{
    Fill(response.result_info.Get(), {});
}

void ResultModel::Fill(const GachaExecuteResultInfo* resultInfo, std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened)
{
    OpenedSubUnitMemorias = std::move(opened);
    // The opened memorias are already stored by now, so they are kept even when the answer has no
    // result info.
    if (!resultInfo)
        return;
    Rewards.assign(resultInfo->reward_info_list.begin(), resultInfo->reward_info_list.end());
    const auto& bonus = resultInfo->bonus_info;
    if (!bonus)
        return;
    BonusItems = bonus->gain_items;
    FragmentRewardInfo = bonus->fragment_reward_info;
    if (bonus->converted_items.empty())
        return;
    // The list is created only once there is something to put in it, so an engaged
    // ConvertedItemList is never empty, whereas BonusItems can hold an empty list.
    ConvertedItemList.emplace();
    for (const auto& converted : bonus->converted_items)
        ConvertedItemList->push_back(converted->ToCommonItemConvertContent());
}

} // namespace Orvel::Lottery
