#pragma once

#include "base/enum.h"

namespace Orvel {

/// The tabs of the library dialog, "TownMemberLibraryDialog".
NAMED_ENUM(LibraryTabType, UnitList, Memoria, SubUnitMemoria, Arcanum);

/// The library dialog shows a tab. On the global broker.
struct ChangeLibraryTabMessage {
    LibraryTabType TabType{};
};

} // namespace Orvel
