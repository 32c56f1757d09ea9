#pragma once

#include "base/json/fields.h"
#include "network/apis/player/convert_contents.h"
#include "network/apis/player/drop_item_type.h"
#include "network/apis/player/item_thumbnail_data.h"

namespace Orvel {

/// An amount of one item. Despite its name it is a record, and is not in the repository.
struct ItemEntity {
    /// 0 for a kind that has no ids, such as money.
    int id = 0;
    int64_t quantity = 0;
    int type = 0;
    FIELDS(id, quantity, type)

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(type); }
    CommonItemListContent ToCommonItemListContent() const { return {ItemType(), id, quantity}; }
};

/// An item that the server turned into another on receipt.
struct ItemConvertedItem {
    Ref<ItemEntity> after_item_entity;
    Ref<ItemEntity> before_item_entity;
    FIELDS(after_item_entity, before_item_entity)

    CommonItemConvertContent ToCommonItemConvertContent() const
    {
        return {before_item_entity->ToCommonItemListContent(), after_item_entity->ToCommonItemListContent()};
    }
};

struct ItemPlayerConsumableItem {
    int item_id = 0;
    int quantity = 0;
    FIELDS(item_id, quantity)
};

/// One holding that the server changed. The quantities are totals held; an answer may leave the start out, which is not
/// the same as a start of 0.
struct ItemUpdatedItem : IDropItemType {
    int64_t after_quantity = 0;
    std::optional<int64_t> before_quantity;
    int id = 0;
    std::string inserted_at;
    int type = 0;
    FIELDS(after_quantity, before_quantity, id, inserted_at, type)

    Orvel::ItemType ItemType() const override { return static_cast<Orvel::ItemType>(type); }
    bool IsValid() const { return type != 0; }
    /// Negative for an item that was spent.
    int64_t GainedQuantity() const { return after_quantity - before_quantity.value_or(0); }
    CommonItemListContent ToCommonItemListContent() const { return {ItemType(), id, GainedQuantity()}; }
    ItemThumbnailData ToThumbnailData() const { return {ItemType(), id, GainedQuantity()}; }
};

/// Hands each item to the entity that owns its kind, and then announces them all at once. Answers `items`.
const std::vector<Ref<ItemUpdatedItem>>& ToItemsUpdateEntity(const std::vector<Ref<ItemUpdatedItem>>& items);
void ToItemUpdateEntity(const Ref<ItemUpdatedItem>& item);

/// These two leave out what was not gained.
void ShowAsToast(const std::vector<Ref<ItemUpdatedItem>>& items, const std::string& overrideTitle = {});
std::vector<CommonItemListContent> ToCommonItemListContents(const std::vector<Ref<ItemUpdatedItem>>& items);

std::vector<ItemThumbnailData> ToThumbnails(const std::vector<Ref<ItemUpdatedItem>>& items);

} // namespace Orvel
