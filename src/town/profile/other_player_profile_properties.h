#pragma once

#include "view/properties.h"

namespace Orvel {

struct PlayerDetailResponse;

/// The arguments of "TownOtherPlayerProfile".
class OtherPlayerProfileProperties : public Properties {
public:
    /// The number of a `GameMode`.
    BAG_ENTRY(int, GameMode, "KeyGameMode")

    Ref<PlayerDetailResponse> PlayerDetail;
    bool IsOtherWorld = false;
};

} // namespace Orvel
