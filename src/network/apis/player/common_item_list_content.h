#pragma once

#include "masterdata/item_type.h"

namespace Orvel {

/// One row of a list of items.
struct CommonItemListContent {
    CommonItemListContent(Orvel::ItemType itemType, int id, int64_t count) : ItemType(itemType), Id(id), Count(count) {}

    CommonItemListContent(int equipmentId, int playerEquipmentId, int64_t count, int level)
        : ItemType(Orvel::ItemType::equipment),
          Id(equipmentId),
          Count(count),
          Level(level),
          PlayerEquipmentId(playerEquipmentId)
    {
    }

    /// A currency that is only shown, under a name and a picture of its own.
    CommonItemListContent(Orvel::ItemType itemType, std::string viewCoinName, std::string thumbnailId, int64_t count)
        : ItemType(itemType),
          ThumbnailId(std::move(thumbnailId)),
          Count(count),
          ViewCoinName(std::move(viewCoinName)),
          IsViewCoin(true)
    {
    }

    void AddCount(int64_t value) { Count += value; }

    Orvel::ItemType ItemType{};
    int Id = 0;
    std::string ThumbnailId;
    int64_t Count = 0;
    /// Shown only when it is above 0.
    int Level = 0;
    int PlayerEquipmentId = 0;
    std::string ViewCoinName;
    bool IsViewCoin = false;
};

} // namespace Orvel
