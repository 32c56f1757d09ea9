#pragma once

#include "network/entity_repository.h"
#include "network/models/open_arcanum_by_item_model.h"

namespace Orvel {

/// The arcana that the player has opened, and the conditions that were met with items.
class ArcanumEntity : public Entity<ArcanumEntity> {
public:
    ArcanumEntity(const std::vector<int>& ids, const std::vector<int>& usedItemIds);

    const Rows<ArcanumData>& OpenedArcana() const { return openedArcana; }
    const Rows<ArcanumResonanceItemSettingData>& OpenedByItemArcana() const { return openedByItemArcana; }

    void OpenedArcanum(int arcanumId);
    /// The ids are those of the conditions' own rows.
    void OpenedByItemArcanum(const std::vector<int>& conditionIds);
    void AddArcanumData(int conditionId);

    /// Whether some arcanum could be opened now.
    bool IsShowBadge() const;

    /// One offer for each condition that items can meet.
    std::vector<OpenArcanumByItemModel>
    CreateOpenArcanumByItemModels(const Rows<ArcanumResonanceItemSettingData>& settings) const;

private:
    Rows<ArcanumData> openedArcana;
    Rows<ArcanumResonanceItemSettingData> openedByItemArcana;
};

} // namespace Orvel
