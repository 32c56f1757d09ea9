/*
 * Turns box data into models and fills the thumbnails and cells that show them. A box's contents
 * become sections, the certain items first and then one section for each lottery group;
 * ShowSections gives each section a cell height that fits its rows and binds the cells by index.
 * The cells keep the thumbnails they have created and reuse them on the next Setup.
 */
#include "town/inventory/treasure_box_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Inventory {

TreasureBoxCellModel TreasureBoxCellModel::Of(const TreasureBoxLotteryData& row)
{
    // The id comes before the type here; ContentOf below fills its model the other way round.
    return {ToName(row.ItemType, row.ItemId).value_or(""), row.ItemId, row.ItemType, row.Quantity};
}

void TreasureBoxCell::Setup(const TreasureBoxCellModel& model)
{
    itemThumbnail->Setup(model.ItemType, model.Id, model.Quantity);
    nameText->SetDirectText(model.Name);
}

// The number shown is what the player holds, whereas TreasureBoxCell shows the quantity that the
// model carries.
void TreasureItemThumbnail::Setup(const ConsumableItemData& item)
{
    nameText->SetDirectText(item.Name);
    itemThumbnail->Setup(ItemType::consumable_item, item.Id, ToPossession(ItemType::consumable_item, item.Id));
}

void TreasureBoxThumbnail::Setup(const ConsumableItemData& item)
{
    name->SetDirectText(item.Name);
    itemThumbnail->Set(item.ThumbnailId, ToPossession(ItemType::consumable_item, item.Id));
}

namespace {

template <class Row>
UnlockTreasureBoxCellModel ContentOf(const Row& row)
{
    return {ToName(row.ItemType, row.ItemId).value_or(""), row.ItemType, row.ItemId, row.Quantity};
}

} // namespace

// An unknown box gives an empty list, and a box without certain items simply lacks that section.
// Lottery groups appear in the order in which their numbers are first met, not in numerical order.
std::vector<UnlockTreasureBoxItemListModel> UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemList(int boxItemId)
{
    const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(boxItemId);
    if (!box)
        return {};
    std::vector<UnlockTreasureBoxItemListModel> sections;
    if (const auto certain = box->TreasureBoxSelectData(); !certain.empty()) {
        sections.push_back({Select(certain, [](const auto& row) { return ContentOf(*row); }),
                            LocalizationText::Get("TownInventoryUnlockTreasureBoxDialogLayer-ConfirmTitle")});
    }
    // Group numbers met so far; the position of a number here is the position of its section among
    // the lottery sections.
    std::vector<int> groups;
    for (const auto& row : box->TreasureBoxLotteryData()) {
        auto at = std::ranges::find(groups, row->GroupNumber);
        if (at == groups.end()) {
            groups.push_back(row->GroupNumber);
            sections.push_back({{}, LocalizationText::Get("TownInventoryUnlockTreasureBoxDialogLayer-LotteryTitle")});
            // The push_back may have moved the storage, so the iterator is taken anew; the new
            // group is the last one.
            at = groups.end() - 1;
        }
        // The difference of the sizes is 1 if there is a section of certain items, else 0. With
        // that section and groups 7 and 3 met in this order, a row of group 3 goes to 3 - 2 + 1 =
        // 2, the third section.
        const size_t section = sections.size() - groups.size() + static_cast<size_t>(at - groups.begin());
        sections[section].Models.push_back(ContentOf(*row));
    }
    return sections;
}

std::vector<UnlockTreasureBoxItemListModel>
UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemListBySelectData(const TreasureBoxSelectData& row)
{
    // One chosen row is wrapped as a single section, so that it can be shown by the same cells as
    // a whole box.
    return {{{ContentOf(row)}, LocalizationText::Get("TownInventoryUnlockTreasureBoxDialogLayer-ConfirmTitle")}};
}

void UnlockTreasureBoxThumbnail::Setup(ItemType itemType, int id, int quantity, std::string_view itemName)
{
    itemThumbnail->Setup(itemType, id, quantity);
    nameText->SetDirectText(itemName);
}

void TreasureBoxSelectThumbnail::Setup(std::string_view itemName, const TreasureBoxSelectData& row)
{
    nameText->SetDirectText(itemName);
    itemTypeThumbnail->Setup(row.ItemType, row.ItemId, row.Quantity);
}

void UnlockTreasureBoxCell::OnWake()
{
    // The thumbnail serves only as the pattern for the copies and is hidden itself, which is why
    // Setup switches each copy on.
    thumbnail->GetObject()->SetActive(false);
}

// May run again with another section. A cell that showed 5 items and now gets 3 reuses the first
// three thumbnails and hides the other two; a longer section adds just the missing ones.
void UnlockTreasureBoxCell::Setup(const UnlockTreasureBoxItemListModel& model)
{
    for (size_t i = 0; i < model.Models.size(); ++i) {
        if (i == createThumbnailList.size())
            createThumbnailList.push_back(Instantiate(thumbnail, grid->GetTransform()));
        const auto& content = model.Models[i];
        createThumbnailList[i]->GetObject()->SetActive(true);
        createThumbnailList[i]->Setup(content.ItemType, content.Id, content.Possession, content.Name);
    }
    for (size_t i = model.Models.size(); i < createThumbnailList.size(); ++i)
        createThumbnailList[i]->GetObject()->SetActive(false);
    title->SetDirectText(model.Title);
}

void UnlockTreasureBoxCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSize(size);
}

// The prototype's height already covers one row, so only further rows add to it. With a grid 500
// wide, cells 90 wide and a gap of 10, a row takes 5; 11 items need (11 + 4) / 5 = 3 rows and add
// two cell heights with their gaps.
Vector2 SectionCellSize(InfiniteGridScroll& scroll, GridGroup& grid, int itemCount)
{
    const Vector2 base = scroll.Settings().CellPrototype()->GetRectTransform()->Size();
    const Vector2 cell = grid.CellSize();
    const float gap = grid.Spacing();
    const float gridWidth = grid.GetRectTransform()->Size().x;
    // At least one per row, even if a cell is wider than the grid; a 0 would be the divisor in the
    // next step.
    const int perRow = std::max(1, static_cast<int>(std::floor(gridWidth / (cell.x + gap))));
    const int rows = std::max(1, (itemCount + perRow - 1) / perRow);
    return {base.x, base.y + scroll.Settings().Spacing().y + (cell.y + gap) * static_cast<float>(rows - 1)};
}

// The binding keeps a reference to the sections, so the caller must keep the vector alive and in
// place for as long as the scroll can fill cells.
void ShowSections(InfiniteGridScroll& scroll, GridGroup& grid,
                  const std::vector<UnlockTreasureBoxItemListModel>& sections)
{
    scroll.Initialize();
    scroll.BindCells(
        Select(sections, [&](const auto& section) { return SectionCellSize(scroll, grid, Count(section.Models)); }),
        [&sections](InfiniteGridCell& cell) {
            // A cell whose index lies outside the sections is left as it is.
            if (cell.Index() >= 0 && cell.Index() < Count(sections))
                dynamic_cast<UnlockTreasureBoxCell&>(cell).Setup(sections[cell.Index()]);
        });
}

REGISTER_COMPONENT(TreasureBoxThumbnail);
REGISTER_COMPONENT(UnlockTreasureBoxThumbnail);
REGISTER_COMPONENT(TreasureBoxSelectThumbnail);
REGISTER_COMPONENT(UnlockTreasureBoxCell);
REGISTER_COMPONENT(TreasureBoxCell);
REGISTER_COMPONENT(TreasureItemThumbnail);

} // namespace Orvel::Inventory
