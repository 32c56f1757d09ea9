#pragma once

#include "masterdata/item_type.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemThumbnail;
class CommonItemTypeThumbnail;
class GridGroup;
class UILocalizationText;
struct ConsumableItemData;
struct TreasureBoxLotteryData;
struct TreasureBoxSelectData;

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

/// A box with how many the player holds, by the box's own picture.
class TreasureBoxThumbnail final : public Component {
public:
    void Setup(const ConsumableItemData& item);

private:
    Handle<UILocalizationText> name;
    Handle<CommonItemThumbnail> itemThumbnail;
    FIELDS(name, itemThumbnail)
};

/// The prize picked from a choose-one box, by its name.
class TreasureBoxSelectThumbnail final : public Component {
public:
    void Setup(std::string_view itemName, const TreasureBoxSelectData& row);

private:
    Handle<UILocalizationText> nameText;
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    FIELDS(nameText, itemTypeThumbnail)
};

/// One thing in a section of a box's contents. `Possession` is the amount that the box gives.
struct UnlockTreasureBoxCellModel {
    std::string Name;
    Orvel::ItemType ItemType{};
    int Id = 0;
    int Possession = 0;
};

/// A section of a box's contents: what is certain, or one group of what is drawn.
struct UnlockTreasureBoxItemListModel {
    std::vector<UnlockTreasureBoxCellModel> Models;
    std::string Title;

    /// What is certain first, then each group in the order in which it first comes. Empty for an unknown box.
    static std::vector<UnlockTreasureBoxItemListModel> GetUnlockTreasureBoxItemList(int boxItemId);
    static std::vector<UnlockTreasureBoxItemListModel>
    GetUnlockTreasureBoxItemListBySelectData(const TreasureBoxSelectData& row);
};

class UnlockTreasureBoxThumbnail final : public Component {
public:
    void Setup(Orvel::ItemType itemType, int id, int quantity, std::string_view itemName);

private:
    Handle<UILocalizationText> nameText;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    FIELDS(nameText, itemThumbnail)
};

/// A section, with a thumbnail for each of its contents. It keeps the thumbnails that it has made for the next section
/// that it shows.
class UnlockTreasureBoxCell final : public VariableScrollSizeCell {
public:
    void Setup(const UnlockTreasureBoxItemListModel& model);
    void SetSize(Vector2 size) override;
    void OnWake() override;

private:
    Handle<UILocalizationText> title;
    Handle<UnlockTreasureBoxThumbnail> thumbnail;
    Handle<GridGroup> grid;
    FIELDS(title, thumbnail, grid)

    std::vector<Handle<UnlockTreasureBoxThumbnail>> createThumbnailList;
};

/// The size of a section cell of `scroll` whose `itemCount` thumbnails are laid out by `grid`: the prototype's, taller
/// by a row for each row of the grid past the first.
Vector2 SectionCellSize(InfiniteGridScroll& scroll, GridGroup& grid, int itemCount);

/// Lays the sections out in `scroll`, each cell as tall as its rows. `sections` must last as long as `scroll`.
void ShowSections(InfiniteGridScroll& scroll, GridGroup& grid,
                  const std::vector<UnlockTreasureBoxItemListModel>& sections);

} // namespace Inventory
} // namespace Orvel
