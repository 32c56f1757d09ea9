#pragma once

#include "base/enum.h"

namespace Orvel {

/// The tabs of the library dialog, "TownMemberLibraryDialog".
NAMED_ENUM(LibraryTabType, UnitList, Memoria, SubUnitMemoria, Arcanum);

// TODO(library): the library dialog publishes this on the global broker whenever it shows a tab.
/// The library dialog shows a tab.
struct ChangeLibraryTabMessage {
    LibraryTabType TabType{};
};

} // namespace Orvel
