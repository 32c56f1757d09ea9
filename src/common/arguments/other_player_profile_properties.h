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

/// How things stand with that player as the profile closes.
class PopOtherPlayerProfileProperties : public Properties {
public:
    BAG_ENTRY(std::string, PlayerId, "KeyPlayerId")
    BAG_ENTRY(bool, IsBlocked, "KeyIsBlocked")
    BAG_ENTRY(bool, IsFriend, "KeyIsFriend")
};

} // namespace Orvel
