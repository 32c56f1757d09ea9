#pragma once

#include "base/ref.h"

namespace Orvel {

class GameEventTopSideMenuModel;

/// The side menu selected a raid. On the town's broker, as are the others here.
struct UpdateSelectSideMenuMessage {
    Ref<GameEventTopSideMenuModel> Model;
};

/// A banner that was not selected has been tapped.
struct ClickSideMenuMessage {
    Ref<GameEventTopSideMenuModel> Model;
};

/// The ranking event's panel asks the top to act as its own buttons would.
struct GameEventTopClickGachaMessage {};
struct GameEventTopClickHistoryMessage {};
struct GameEventTopRankingClickStartMessage {};
/// Opens the event's tips.
struct GameEventTopClickTipsMessage {};

} // namespace Orvel
