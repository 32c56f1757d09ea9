#pragma once

#include "base/json/fields.h"

#include <vector>

namespace Orvel::Lottery {

/// The menu groups whose pickup-changed badge the player has seen, kept per world on the device. Made anew with the ids
/// of the groups listed now, which prunes and saves what is stored.
class GachaChangePickupBadge {
public:
    struct CheckBadgeList {
        std::vector<int> menuIdList;
        FIELDS(menuIdList)
    };

    explicit GachaChangePickupBadge(const std::vector<int>& targetMenuIds);

    const std::vector<int>& MenuIdList() const { return checkBadgeList.menuIdList; }
    /// The badge is still to be shown.
    bool IsEnable(int menuId) const;
    /// Marks the badge seen, and saves.
    void Check(int menuId);
    void Save() const;

private:
    CheckBadgeList checkBadgeList;
};

} // namespace Orvel::Lottery
