#pragma once

#include "masterdata/table.h"
#include "network/apis/cards/equipment_records.h"

namespace Orvel {
struct EquipmentEvolutionResourceData;
struct EquipmentFragmentData;
struct EquipmentGrowResourceData;
} // namespace Orvel

namespace Orvel::Equipment {

/// One item that a dismantle gives back.
struct ItemThumbnailData {
    ItemType Type{};
    int Id = 0;
    int64_t Quantity = 0;
    bool operator==(const ItemThumbnailData&) const = default;
};

/// What dismantling a set piece gives back: the fragments of its chain's first piece, what its evolutions took, what
/// its strengthening took, and money apart.
class PaybackResourcesModel {
public:
    explicit PaybackResourcesModel(Ref<EquipmentEquipment> model);

    std::vector<ItemThumbnailData> ToItemThumbnailDataList() const;
    int64_t Money = 0;
    bool HasMoney() const { return Money > 0; }

private:
    Ref<EquipmentEquipment> model;
    Row<EquipmentFragmentData> fragmentData;
    Rows<EquipmentEvolutionResourceData> evolutionResources;
    Rows<EquipmentGrowResourceData> growResources;
    int64_t totalFragmentQuantity = 0;
    int64_t totalMaterialStoneQuantity = 0;
    int64_t totalMaterialCrystalQuantity = 0;
};

} // namespace Orvel::Equipment
