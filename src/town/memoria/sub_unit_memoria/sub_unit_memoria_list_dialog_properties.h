#pragma once

#include "view/properties.h"

#include <vector>

namespace Orvel::SubUnitMemoria {

struct SubUnitMemoriaListModel;

/// For "TownSubUnitMemoriaFilterDialog", which counts among these cards those that its choices keep.
class TownSubUnitMemoriaFilterDialogProperties : public Properties {
public:
    /// Every card of the list, not only those shown.
    BAG_ENTRY(std::vector<Ref<SubUnitMemoriaListModel>>, SubUnitMemoriaModels, "KeySubUnitMemoriaModels")
};

/// Whether the filter dialog changed the stored filter. Cancelling answers nothing.
class TownSubUnitMemoriaFilterDialogExitProperties : public Properties {
public:
    bool IsChanged = false;
};

/// Whether the sort dialog changed the stored sort. Closing it otherwise answers nothing.
class TownSubUnitMemoriaSortDialogExitProperties : public Properties {
public:
    bool IsChanged = false;
};

} // namespace Orvel::SubUnitMemoria
