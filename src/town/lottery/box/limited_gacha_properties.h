#pragma once

#include "masterdata/table.h"
#include "town/lottery/box/limited_gacha_messages.h"
#include "view/properties.h"

#include <optional>
#include <vector>

namespace Orvel {
struct ErrorData;
struct LimitedGachaHistory;
} // namespace Orvel

namespace Orvel::LimitedGacha {

class LimitedGachaDetailModel;
class LimitedGachaResultModel;

/// The box lottery's view: both faces share it, so what it holds outlives an unloaded layer.
struct LimitedGachaProperties : Properties {
    /// The lottery to start on, or 0 for the first.
    BAG_ENTRY(int, LimitedGachaId, "KeyLimitedGachaId")

    /// As the server listed them.
    std::vector<Ref<LimitedGachaDetailModel>> DetailModels;
    /// Draws and resets update it in place.
    Ref<LimitedGachaDetailModel> SelectDetailModel;
    /// The price under confirmation, while the layer is paused.
    int PaymentUnitId = 0;
    /// None when it must be asked for again.
    std::optional<std::vector<Ref<LimitedGachaHistory>>> Histories;
    LimitedGacha::GachaSceneType GachaSceneType = GachaSceneType::Top;
    bool IsStopEmptyPickup = false;
    /// The toast of a box the server replaced has been shown for this result.
    bool IsOpenResetOnece = false;
    Ref<LimitedGachaResultModel> Result;
};

struct TownLimitedGachaLineupDetailProperties : Properties {
    BAG_ENTRY(int, LimitedGachaId, "KeyLimitedGachaId")
};

/// Only when the lottery had ended.
struct PopTownLimitedGachaLineupDetailProperties : Properties {
    BAG_ENTRY(Row<Orvel::ErrorData>, ErrorData, "ErrorKey")
};

struct TownLimitedGachaResetConfirmProperties : Properties {
    BAG_ENTRY(Ref<LimitedGachaDetailModel>, SelectDetailModel, "KeySelectDetailModel")
};

struct PopTownLimitedGachaResetConfirmProperties : Properties {
    BAG_ENTRY(bool, CanReset, "KeyCanReset")
};

/// The history handed in, and handed back for the next opening.
struct TownLimitedGachaHistoryProperties : Properties {
    std::optional<std::vector<Ref<LimitedGachaHistory>>> Histories;
};

} // namespace Orvel::LimitedGacha
