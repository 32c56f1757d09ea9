#pragma once

#include "masterdata/tables/player/mission.h"

namespace Orvel::Mission {

/// Claims the rewards of these missions. On the town's broker, as are the others here.
struct MissionRewardReceiveMessage {
    Orvel::MissionCategory MissionCategory{};
    std::vector<int> MissionIds;
};

/// Asks for the stages of a limited chain.
struct MissionDetailMessage {
    Orvel::MissionCategory MissionCategory{};
    int MissionId = 0;
};

/// Asks for the list of what a point reward holds.
struct MissionBonusRewardDetailMessage {
    int MissionRewardGroupId = 0;
};

/// A mission's "go to" button.
struct MissionTransitionMessage {
    Orvel::MissionTransitionType MissionTransitionType{};
    int TransitionOptionId = 0;
};

/// The mission screen is to be left: it closes, then runs the action.
struct MissionTransitionAfterMessage {
    std::function<void()> OnClosed;
};

} // namespace Orvel::Mission
