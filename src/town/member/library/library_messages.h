#pragma once

#include "base/enum.h"
#include "base/ref.h"

namespace Orvel {

namespace LibraryDialog {
class SubUnitMemoriaThumbnailModel;
}

/// The tabs of the library dialog, "TownMemberLibraryDialog".
NAMED_ENUM(LibraryTabType, UnitList, Memoria, SubUnitMemoria, Arcanum);

/// The library dialog shows a tab. On the global broker.
struct ChangeLibraryTabMessage {
    LibraryTabType TabType{};
};

/// A member of the library, or an avatar that an arcanum asks for, was tapped. On the town broker.
struct AvatarThumbnailMemberMessage {
    int UnitId = 0;
    int AvatarId = 0;
    bool IsUnlock = false;
    bool IsMainUnit = false;
};

/// A sub-unit memoria of the library was tapped. On the town broker.
struct SubUnitMemoriaCellMessage {
    Ref<LibraryDialog::SubUnitMemoriaThumbnailModel> Model;
};

} // namespace Orvel
