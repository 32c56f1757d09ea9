#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

class BattleStateFilter;
class UnitDialogModel;

/// For "TownMemberFilterDialog", which counts among these units those that its choices keep.
class TownMemberFilterDialogProperties : public Properties {
public:
    /// All the units of the list, not only those shown.
    BAG_ENTRY(std::vector<Ref<UnitDialogModel>>, Models, "KeyModels")
    BAG_ENTRY(Ref<Orvel::BattleStateFilter>, BattleStateFilter, "KeyBattleStateFilter")
};

} // namespace Orvel
