#pragma once

#include "base/ref.h"

namespace Orvel {

struct StageUpPassPassGroup;

/// On the town's broker: a group was replaced.
struct UpdatePassGroupMessage {
    Ref<StageUpPassPassGroup> PassGroup;
};

} // namespace Orvel
