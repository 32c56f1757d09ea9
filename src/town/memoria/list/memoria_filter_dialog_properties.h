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

/// Whether the filter dialog changed the stored filter. Cancelling answers nothing.
class TownMemoriaFilterDialogExitProperties : public Properties {
public:
    bool IsChanged = false;
};

/// Whether the sort dialog changed the stored sort. Closing it otherwise answers nothing.
class TownMemoriaSortDialogExitProperties : public Properties {
public:
    bool IsChanged = false;
};

} // namespace Orvel::Memoria
