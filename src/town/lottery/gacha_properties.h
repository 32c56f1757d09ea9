#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {
struct GachaMenuMenuGroup;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;
class ResultModel;

NAMED_ENUM(GachaSceneType, Top, Result);

/// What both layers of "TownGachaTop" read and write: the view keeps one bag for the two.
struct TownGachaPropertiesBase : Properties {
    /// The menu group that is selected.
    BAG_ENTRY(int, MenuId, "KeyMenuId")
    /// The unit of the payment of the pending draw, kept while the layer is paused.
    BAG_ENTRY(int, PaymentUnitId, "KeyPaymentUnitId")
    /// The scene shown last.
    BAG_ENTRY(GachaSceneType, CurrentGachaSceneType, "KeyCurrentGachaSceneType")
    /// The equipment-level question was accepted for the draw that just ran.
    BAG_ENTRY(bool, IsCheckedConfirmation, "KeyIsCheckedConfirmation")
    /// The equipment-level question was opened for the current tap.
    BAG_ENTRY(bool, IsOpenedConfirmationDialog, "KeyOpenedConfirmationDialog")
    /// The end of the selected group's term, for the spend confirmation.
    BAG_ENTRY(DateTimeOffset, EndAt, "KeyEndAt")
};

/// The arguments of "TownGachaTop"; callers set `MenuId` alone.
struct TownGachaTopProperties : TownGachaPropertiesBase {
    /// The visible groups, kept while the top is paused.
    BAG_ENTRY(std::vector<Ref<GachaMenuMenuGroup>>, MenuGroups, "KeyMenuGroups")
    /// The lotteries of the selected group.
    BAG_ENTRY(std::vector<Ref<DetailModelBase>>, DetailModels, "KeyDetailModels")
    /// 0 after a refresh.
    BAG_ENTRY(int, SelectDetailMenuItemId, "KeySelectDetailMenuItemId")
    /// A draw started from the top, which has not been shown again since.
    BAG_ENTRY(bool, IsGachaExecuted, "KeyIsGachaExecuted")
    BAG_ENTRY(bool, IsPickupSelect, "KeyIsPickupSelect")
    /// The selected pickup's member was open already when the top was paused.
    BAG_ENTRY(bool, IsOpenAvatarByPause, "KeyIsOpenAvatarByPause")
    /// The top has laid out a lottery or the pickup selection at least once.
    BAG_ENTRY(bool, IsGachaValidState, "KeyIsGachaValidState", false)
    /// The lineup group that the memoria carousel showed last.
    BAG_ENTRY(int, MemoriaCarouselId, "KeyMemoriaCarouselId")
};

/// The result layer's view of the same bag.
struct TownGachaResultProperties : TownGachaPropertiesBase {
    BAG_ENTRY(Ref<Lottery::ResultModel>, ResultModel, "KeyResultModel")
    BAG_ENTRY(bool, IsEffectEnd, "KeyIsEffectEnd")
    BAG_ENTRY(int, GachaPickupType, "KeyGachaPickupType")
};

} // namespace Orvel::Lottery
