/*
 * Splits a box's table rows into its two groups and draws each group as a titled cell of
 * thumbnails. `Build` makes the models, sorted as they are constructed, and a cell takes one of
 * them whole.
 */
#include "town/inventory/boxes/lottery_box_ex_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Inventory {

LotteryBoxExItemListModel::LotteryBoxExItemListModel(const std::vector<Entry>& entries, bool isLottery)
    : Title(LocalizationText::Get(isLottery ? "TownInventoryLotteryBoxExDialogLayer-01"
                                            : "TownInventoryLotteryBoxExDialogLayer-02"))
{
    for (const Entry& entry : entries) {
        // Possession is looked up for the draws alone. In the other group `HasItem` stays false,
        // so `Order` by itself decides the sequence there.
        Models.push_back({ToName(entry.ItemType, entry.Id).value_or(""), entry.ItemType, entry.Id, entry.Quantity,
                          entry.Order, isLottery && HasMeetConditionsPossessionItem(entry.ItemType, entry.Id)});
    }
    // False sorts before true. If the thing with order 1 is had and those with 2 and 3 are not,
    // the list reads 2, 3, 1.
    Models = OrderBy(Models, &LotteryBoxExItemListCellModel::HasItem, &LotteryBoxExItemListCellModel::Order);
}

std::pair<std::vector<LotteryBoxExItemListModel>, bool> LotteryBoxExItemListModel::Build(int boxItemId)
{
    const auto rows = Table<TreasureBoxLotteryExData>().Where(&TreasureBoxLotteryExData::BoxItemId, boxItemId);
    const auto entriesOf = [&rows](TreasureBoxLotteryExType type) {
        std::vector<Entry> entries;
        for (const auto& row : rows) {
            if (row->LotteryExType == type)
                entries.push_back({row->ItemType, row->ItemId, row->Quantity, row->Order});
        }
        return entries;
    };
    const auto lottery = entriesOf(TreasureBoxLotteryExType::unique_lottery);
    // True for an empty list as well, so a box without unique draws counts as collected and shows
    // its other group first.
    const bool isCollectedAll = std::ranges::all_of(
        lottery, [](const Entry& entry) { return HasMeetConditionsPossessionItem(entry.ItemType, entry.Id); });
    LotteryBoxExItemListModel draws(lottery, true);
    LotteryBoxExItemListModel completion(entriesOf(TreasureBoxLotteryExType::collected), false);
    if (isCollectedAll)
        return {{std::move(completion), std::move(draws)}, true};
    return {{std::move(draws), std::move(completion)}, false};
}

void LotteryBoxExThumbnail::Setup(ItemType itemType, int id, int quantity, std::string_view name, bool hasItem)
{
    itemThumbnail->Setup(itemType, id, quantity);
    itemThumbnail->SetEnableOverlay(hasItem);
    nameText->SetDirectText(name);
    getIcon->SetActive(hasItem);
}

void LotteryBoxExItemListCell::Setup(const LotteryBoxExItemListModel& model)
{
    // The pool is made on the first fill, from the thumbnail in the cell, and kept for later ones.
    if (!thumbnailPool)
        thumbnailPool.emplace(thumbnail);
    // Cells are filled more than once. Without this, a cell going from 10 things to 2 would keep
    // the thumbnails of the former group.
    thumbnailPool->ReturnAll();
    for (const auto& item : model.Models) {
        thumbnailPool->Get<LotteryBoxExThumbnail>()->Setup(item.ItemType, item.Id, item.Quantity, item.Name,
                                                           item.HasItem);
    }
    title->SetDirectText(model.Title);
}

void LotteryBoxExItemListCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSize(size);
}

REGISTER_COMPONENT(LotteryBoxExThumbnail);
REGISTER_COMPONENT(LotteryBoxExItemListCell);

} // namespace Orvel::Inventory
