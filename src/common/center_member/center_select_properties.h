#pragma once

#include "view/properties.h"

namespace Orvel {

/// The result of "CommonCenterMemberSelect".
struct PopCenterMemberSelectProperties : Properties {
    /// Only in the tutorial.
    int SelectedMainUnitId = 0;
    bool IsCenterPhotoChanged = false;
};

/// The arguments of "CommonCenterPhotoSelect".
struct CommonCenterPhotoSelectProperties : Properties {
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
};

/// This member has been given another centre photo.
struct UpdateCenterPhoto {
    int CharacterId = 0;
};

} // namespace Orvel
