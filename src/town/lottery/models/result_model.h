#pragma once

#include "base/ref.h"
#include "network/apis/player/convert_contents.h"

#include <optional>
#include <vector>

namespace Orvel {
class IGachaExecuteReward;
struct GachaDuplicationGachaExecuteResponse;
struct GachaExecuteFragmentRewardInfo;
struct GachaExecuteResultInfo;
struct GachaRankupGachaExecuteResponse;
struct GachaStepupGachaExecuteResponse;
struct GachaSwitchingGachaExecuteResponse;
struct ItemEntity;
struct SubUnitMemoriaSubUnitMemoria;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;

/// What one draw gave, and the page as it stands after it.
class ResultModel {
public:
    explicit ResultModel(const GachaSwitchingGachaExecuteResponse& response);
    explicit ResultModel(const GachaStepupGachaExecuteResponse& response);
    explicit ResultModel(const GachaRankupGachaExecuteResponse& response);
    explicit ResultModel(const GachaDuplicationGachaExecuteResponse& response);

    Ref<Lottery::DetailModelBase> DetailModel() const { return detailModel; }
    /// With the matching page of a later detail answer.
    void SetDetailModel(Ref<Lottery::DetailModelBase> model) { detailModel = std::move(model); }

    /// One a reward drawn, in the server's order.
    std::vector<Ref<IGachaExecuteReward>> Rewards;
    /// None when the answer had no bonus.
    std::optional<std::vector<Ref<ItemEntity>>> BonusItems;
    /// None when nothing was converted.
    std::optional<std::vector<CommonItemConvertContent>> ConvertedItemList;
    Ref<GachaExecuteFragmentRewardInfo> FragmentRewardInfo;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> OpenedSubUnitMemorias;

private:
    void Fill(const GachaExecuteResultInfo* resultInfo, std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened);

    Ref<Lottery::DetailModelBase> detailModel;
};

} // namespace Orvel::Lottery
