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

} // namespace Orvel::SubUnitMemoria
