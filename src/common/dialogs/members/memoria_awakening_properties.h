#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "CommonMemoriaDialogAwakeningBonus".
struct CommonMemoriaDialogAwakeningBonusProperties : Properties {
    BAG_ENTRY(int, MemoriaId, "KeyMemoriaId")
};

/// The arguments of "CommonMemoriaDialogAwakeningInformation".
struct CommonMemoriaDialogAwakeningInformationProperties : Properties {
    BAG_ENTRY(int, MemoriaId, "KeyMemoriaId")
    /// The tab that it opens on.
    BAG_ENTRY(int, AwakeningCount, "KeyAwakeningCount")
    /// A fragment is shown just as its card is.
    BAG_ENTRY(bool, IsFragment, "KeyIsFragment")
};

} // namespace Orvel
