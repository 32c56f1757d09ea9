#pragma once

#include "base/json/fields.h"

namespace Orvel::Battle {

/// Which tips the player has been shown after losing. Make one, change the current world's entry, and save it.
class FailedTipsSave {
public:
    class DisplayedTips {
    public:
        explicit DisplayedTips(int worldId = 0) : worldId(worldId) {}

        int WorldId() const { return worldId; }
        /// Ascending.
        const std::vector<int>& TipsIds() const { return tipsIds; }
        int CurrentTipsId() const { return currentTipsId; }
        /// Notes that this tip is being shown.
        void Setup(int tipsId);

    private:
        int worldId;
        std::vector<int> tipsIds;
        int currentTipsId = 0;
        FIELDS(worldId, tipsIds, currentTipsId)
    };

    struct DisplayedTipsList {
        std::vector<DisplayedTips> tipsList;
        FIELDS(tipsList)
    };

    /// A stored record that is damaged counts as empty.
    FailedTipsSave();

    /// The entry of the current world.
    DisplayedTips& TargetDisplayedTips();
    void Save() const;

private:
    DisplayedTipsList displayedTipsList;
};

} // namespace Orvel::Battle
