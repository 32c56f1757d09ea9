#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Orvel {

/// Remembers, for each world, which of her units the player has seen in the unit dialog. The locator has it.
class UnitDialogBadgeManager final : public Component {
public:
    class UnitDialogBadge {
    public:
        bool Contains(int unitId) const;
        void Add(int unitId) { viewedUnitIds.push_back(unitId); }

        std::vector<int> viewedUnitIds;
        FIELDS(viewedUnitIds)
    };

    bool IsUnitBadgeOn(int unitId) const { return !badge.Contains(unitId); }
    /// Some unit that the player owns has not been seen.
    bool AnyBadge() const;
    /// Every unit that she owns is seen now.
    void MarkAsViewedAndSave();
    void DeleteBadgeInfos();

    void Load();
    void Save() const;
    void OnWake() override { Load(); }

private:
    UnitDialogBadge badge;
};

} // namespace Orvel
