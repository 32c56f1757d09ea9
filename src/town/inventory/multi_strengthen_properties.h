#pragma once

#include "common/enhance/strengthen_item.h"
#include "view/properties.h"

#include <functional>
#include <vector>

namespace Orvel {

/// For "CommonDialogMultiStrenghen", which asks before a strengthen of several levels and then runs the caller's.
class CommonDialogMultiStrengthenProperties : public Properties {
public:
    /// Sends the strengthen, and calls what it is given once the answer has come.
    std::function<void(std::function<void()> done)> RequestAction;
    int ExecutableCount = 0;
    int64_t NeedMoney = 0;
    /// One material line each, in the order shown.
    std::vector<StrengthenItem::Parameters> StrengthenItemParameters;
};

} // namespace Orvel
