#pragma once

#include "masterdata/item_type.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class UILocalizationText;
struct ConsumableItemData;
struct TreasureBoxLotteryData;

namespace Inventory {

/// One thing that a key box may hold.
struct TreasureBoxCellModel {
    std::string Name;
    int Id = 0;
    Orvel::ItemType ItemType{};
    int Quantity = 0;

    static TreasureBoxCellModel Of(const TreasureBoxLotteryData& row);
};

class TreasureBoxCell final : public InfiniteGridCell {
public:
    void Setup(const TreasureBoxCellModel& model);

private:
    Handle<UILocalizationText> nameText;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    FIELDS(nameText, itemThumbnail)
};

/// A consumable item with how many the player holds.
class TreasureItemThumbnail final : public Component {
public:
    void Setup(const ConsumableItemData& item);

private:
    Handle<UILocalizationText> nameText;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    FIELDS(nameText, itemThumbnail)
};

} // namespace Inventory
} // namespace Orvel
