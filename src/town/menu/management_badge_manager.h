#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// Works out the badges of the preparation list, and the member tab's, which is lit when any of them is.
class ManagementBadgeManager final : public Component {
public:
    void UpdateBadgeAll();

    void OnWake() override;

private:
    void PublishMessage() const;

    bool isBadgeOnMember = false;
    bool isBadgeOnMemoria = false;
    bool isBadgeOnInventory = false;
    bool isBadgeOnLibrary = false;
    bool isBadgeOnSetList = false;
};

} // namespace Orvel
