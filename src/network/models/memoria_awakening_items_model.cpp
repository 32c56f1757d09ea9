/*
 * Prices a card's next awakening from the settings table and sets that against what the player
 * holds. The constructor does the lookups and fills the entries once, splitting the cost between
 * fragments and the item that may replace them. The sufficiency checks and the request list then
 * work from those entries, so the model must be built again after the player's items change.
 */
#include "network/models/memoria_awakening_items_model.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/item_possession.h"

namespace Orvel {
namespace {

using Setting = MemoriaAwakeningItemSettingData;
using Material = MemoriaAwakeningItemModel;

Rows<Setting> SettingsOf(const MemoriaData& card, ItemType itemType)
{
    return Table<Setting>().Where([&](const Setting& row) {
        return row.AwakeningSettingGroupId == card.AwakeningSettingGroupId && row.ItemType == itemType;
    });
}

Row<Setting> FindSetting(const MemoriaData& card, ItemType itemType, int awakeningCount)
{
    const auto row = FindEquals(SettingsOf(card, itemType), &Setting::AwakeningCount, awakeningCount);
    if (!row)
        LogError("memoria.xlsx「メモリア開花素材設定」 has no item type ({0}) with awakening count ({1})", itemType,
                 awakeningCount);
    return row;
}

Ref<ItemEntity> ToEntity(const Material& material)
{
    return New<ItemEntity>(material.ItemId, material.Consumption, ToInt(material.ItemType));
}

} // namespace

MemoriaAwakeningItemModel::MemoriaAwakeningItemModel(Orvel::ItemType itemType, int itemId, int consumption,
                                                     bool isReplacement)
    : ItemType(itemType),
      ItemId(itemId),
      Consumption(consumption),
      Possession(ToPossession(itemType, itemId)),
      IsReplacement(isReplacement)
{
}

MemoriaAwakeningItemsModel::MemoriaAwakeningItemsModel(Ref<const MemoriaMemoria> memoria) : memoria(memoria)
{
    const auto card = memoria->Memoria();
    // At the last awakening the target stays there, so the entries are still filled: with 4 of 5
    // done it is 5, and with 5 of 5 it is min(6, 5) = 5. `IsSufficient` turns that case down by
    // itself.
    const int target = std::min(memoria->awakening_count + 1, card->MaxAwakening());
    const auto money = FindSetting(*card, ItemType::money, target);
    const auto item = FindSetting(*card, ItemType::consumable_item, target);
    // Both settings or nothing: all four entries stay empty together, so a filled `Money` also
    // vouches for `MainItem` and `DisplayItem`.
    if (!money || !item)
        return;

    Money = New<Material>(money->ItemType, money->ItemId, money->ItemQuantity, false);
    if (card->IsGachaExclusive) {
        DisplayItem = New<Material>(item->ItemType, item->ItemId, item->ItemQuantity, false);
        MainItem = New<Material>(*DisplayItem);
    } else {
        DisplayItem = New<Material>(ItemType::memoria_fragment, card->FragmentData()->Id, item->ItemQuantity, false);
        MainItem = New<Material>(*DisplayItem);
        // With 10 needed and 7 fragments held, `MainItem` takes 7, `ReplacementItem` the missing
        // 3, and `DisplayItem` keeps 10. The copy above keeps the trimming away from
        // `DisplayItem`.
        MainItem->Consumption = static_cast<int>(std::min<int64_t>(item->ItemQuantity, MainItem->Possession));
        ReplacementItem = New<Material>(item->ItemType, item->ItemId, item->ItemQuantity - MainItem->Consumption, true);
        DisplayItem->IsReplacement = ReplacementItem->Consumption > 0 && ReplacementItem->IsSufficient();
    }

    // Runs after the trimming, since greying depends on the final consumption. In the example
    // `DisplayItem` is grey, as 7 < 10, but `MainItem` is not.
    for (const auto& material : {MainItem, DisplayItem, ReplacementItem}) {
        if (material)
            material->IsGrayout = !material->IsSufficient();
    }
}

bool MemoriaAwakeningItemsModel::IsSufficientItem() const
{
    // Measured against `DisplayItem`, because the consumption of `MainItem` may be trimmed to what
    // is held: 7 fragments and 3 items cover 10.
    const int64_t replacements = ReplacementItem ? ReplacementItem->Possession : 0;
    return MainItem && MainItem->Possession + replacements >= DisplayItem->Consumption;
}

bool MemoriaAwakeningItemsModel::IsSufficient() const
{
    return !memoria->IsMaxAwakening() && CanPayMoney() && IsSufficientItem();
}

bool MemoriaAwakeningItemsModel::IsSufficientForBadge() const
{
    if (memoria->IsMaxAwakening() || !CanPayMoney())
        return false;
    return DisplayItem->ItemType == ItemType::memoria_fragment && DisplayItem->IsSufficient();
}

bool MemoriaAwakeningItemsModel::CanPayMoney() const
{
    return Money && Money->IsSufficient();
}

// Needs filled entries, as `MainItem` and `Money` are read unchecked.
std::vector<Ref<ItemEntity>> MemoriaAwakeningItemsModel::ToEntities() const
{
    std::vector entities{ToEntity(*MainItem), ToEntity(*Money)};
    if (ReplacementItem && ReplacementItem->Consumption > 0)
        entities.push_back(ToEntity(*ReplacementItem));
    return entities;
}

int64_t MemoriaAwakeningItemsModel::GetRemainingConsumption() const
{
    const auto card = memoria->Memoria();
    // Sums the steps still ahead, then takes off what is held. With steps of 10, 20 and 30 left, 7
    // fragments and 3 items, 50 remain. A surplus gives 0.
    int64_t remaining = 0;
    for (const auto& setting : SettingsOf(*card, ItemType::consumable_item)) {
        if (setting->AwakeningCount > memoria->awakening_count && setting->AwakeningCount <= card->MaxAwakening())
            remaining += setting->ItemQuantity;
    }
    for (const auto& material : {MainItem, ReplacementItem}) {
        if (material)
            remaining -= material->Possession;
    }
    return std::max<int64_t>(remaining, 0);
}

} // namespace Orvel
