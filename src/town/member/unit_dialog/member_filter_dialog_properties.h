#pragma once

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

/// Whether the member filter dialog changed the stored filter. Cancelling answers nothing.
class TownMemberFilterDialogExitProperties : public Properties {
public:
    BAG_ENTRY(bool, IsChanged, "KeyIsChanged")
};

/// Whether the member sort dialog changed the stored sort.
class TownMemberSortDialogExitProperties : public Properties {
public:
    BAG_ENTRY(bool, IsChanged, "KeyIsChanged")
};

} // namespace Orvel
