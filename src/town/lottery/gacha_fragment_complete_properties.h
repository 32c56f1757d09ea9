#pragma once

#include "masterdata/item_type.h"
#include "view/properties.h"

namespace Orvel::Lottery {

/// For "TownGachaFragmentCompleteDialog", which warns that a draw brings fragments of something already complete.
struct TownGachaFragmentCompleteDialogProperties : Properties {
    /// Carried back in the message-box answer.
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    BAG_ENTRY(int, LineupId, "KeyLineupId")
    BAG_ENTRY(Orvel::ItemType, TargetItemType, "KeyTargetItemType")
    /// The spend confirmation is skipped: the warning answers in its place.
    BAG_ENTRY(bool, IsSkipConsumptionConfirm, "KeyIsSkipConsumptionConfirm")
    /// Offers to skip the warning for the lineup until the day changes.
    BAG_ENTRY(bool, EnableCheckBox, "KeyEnableCheckBox")
};

} // namespace Orvel::Lottery
