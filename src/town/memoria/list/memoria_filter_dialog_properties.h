#pragma once

#include "view/properties.h"

#include <vector>

namespace Orvel::Memoria {

struct MemoriaCellData;

/// For "TownMemoriaFilterDialog", which counts among these cells those that its choices keep.
class TownMemoriaFilterDialogProperties : public Properties {
public:
    /// Every cell of the list, not only those shown.
    BAG_ENTRY(std::vector<Ref<MemoriaCellData>>, MemoriaData, "KeyMemoriaData")
};

} // namespace Orvel::Memoria
