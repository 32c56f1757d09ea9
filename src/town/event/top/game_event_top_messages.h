#pragma once

#include "base/ref.h"

namespace Orvel {

class GameEventTopSideMenuModel;

/// The side menu selected a raid. On the town's broker.
struct UpdateSelectSideMenuMessage {
    Ref<GameEventTopSideMenuModel> Model;
};

} // namespace Orvel
