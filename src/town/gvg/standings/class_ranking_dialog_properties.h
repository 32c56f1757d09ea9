#pragma once

#include "town/gvg/standings/gvg_standing_models.h"
#include "view/properties.h"

namespace Orvel {

/// The league of one class group, as the server ranked it.
struct TownGvgClassRankingDialogProperties : Properties {
    BAG_ENTRY(GvgClassGroupType, SelectClassGroupType, "KeySelectClassGroupType")
    std::vector<GvgClassRankingCellModel> RankingModels;
};

} // namespace Orvel
