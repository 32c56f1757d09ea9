/*
 * Turns a reward into an ordered list of drops, shows it in a scrolling grid and reveals the cells
 * one after another. Setup fills the grid, hides the cells in use and raises the tap blocker; a
 * timeline cue, subscribed to in OnWake, then starts Reveal, which plays the cells' effects and
 * lifts the blocker. The two halves meet in effectCells: while it holds cells, a reveal is still
 * due. OnWake must run before Setup, because it initializes the scroll.
 */
#include "town/battle/result/result_drop_item_list.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/drop_order.h"
#include "masterdata/text_utility.h"
#include "messages/timeline_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/produce.h"
#include "town/battle/battle_messages.h"
#include "town/battle/battle_utility.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {
namespace {

// Makes one drop of each kind, best grade first. Pieces with the equipment ids 7, 7 and 9 give two
// drops, with quantities 2 and 1.
void AddEquipment(std::vector<ResultDrop>& drops, const std::vector<Ref<EquipmentEquipment>>& pieces, bool isRemake)
{
    const auto kinds = Distinct(pieces, &EquipmentEquipment::equipment_id);
    for (const auto& first : OrderByDescending(kinds, &EquipmentEquipment::grade_type)) {
        const int count = Count(pieces, [&](const auto& piece) { return piece->equipment_id == first->equipment_id; });
        drops.push_back({ItemType::equipment, first->player_equipment_id, count, false, isRemake});
    }
}

} // namespace

std::vector<ResultDrop> ListDrops(const ProduceReward& reward,
                                  const std::vector<ProduceStageBase::ItemInfo>& stageDropItems)
{
    std::vector<ResultDrop> drops;
    for (const auto& item : reward.drop_items) {
        // Rarity is not part of the reward, so it is looked up among the stage's offers: an item
        // is rare if the same type and id is offered there with a rarity other than normal.
        const bool isRare = Any(stageDropItems, [&](const auto& offered) {
            return offered.RarityType != ProduceDropRarityType::normal && offered.ItemType == item->ItemType() &&
                   offered.ItemId == item->id;
        });
        drops.push_back({item->ItemType(), item->id, item->GainedQuantity(), isRare, false});
    }
    for (const auto& item : reward.remake_items)
        drops.push_back({item->ItemType(), item->id, item->GainedQuantity(), false, true});
    // Sorted before money and equipment are added, so that those two stay behind the items
    // whatever their drop order.
    drops = OrderByDescending(drops, [](const ResultDrop& drop) { return DropOrderValue(drop.ItemType); });

    // Added even when the amount is 0, so the list has at least this entry.
    drops.push_back({ItemType::money, 0, reward.GainedMoney()});
    AddEquipment(drops, reward.drop_equipments, false);
    AddEquipment(drops, reward.remake_equipments, true);
    // Moves the rare items to the front. The rest of the order relies on equal elements keeping
    // their places in this sort.
    return OrderByDescending(drops, &ResultDrop::IsRare);
}

class ResultDropItemCell final : public InfiniteGridCell {
public:
    void Setup(const ResultDrop& drop)
    {
        isRare = drop.IsRare;
        // Undoes InitializeEffect, so a cell that is filled again shows its drop without waiting
        // for a reveal.
        canvasGroup->SetAlpha(1);
        commonItemTypeThumbnail->Setup(drop.ItemType, drop.ItemId, drop.Quantity, true, {}, true);
        rareDropItemEffect->SetActive(false);
        remakeIcon->SetActive(drop.IsRemake);
    }

    // Hides the cell until its reveal. It must follow Setup, which notes whether the drop is rare
    // and switches the effect off.
    void InitializeEffect()
    {
        canvasGroup->SetAlpha(0);
        rareDropItemEffect->SetActive(isRare);
    }

    void PlayEffect()
    {
        // Rewound first, because the cell may have played its timeline for an earlier drop.
        playableDirector->SetTime(0);
        playableDirector->Play();
    }

private:
    Handle<CanvasGroup> canvasGroup;
    Handle<TimelineDirector> playableDirector;
    Handle<CommonItemTypeThumbnail> commonItemTypeThumbnail;
    Handle<EngineObject> rareDropItemEffect;
    Handle<EngineObject> remakeIcon;
    FIELDS(canvasGroup, playableDirector, commonItemTypeThumbnail, rareDropItemEffect, remakeIcon)

    bool isRare = false;
};

REGISTER_COMPONENT(ResultDropItemCell);
REGISTER_COMPONENT(ResultDropItemList);

void ResultDropItemList::OnWake()
{
    // The reveal goes on behind the message log, or the list would stay half blank.
    OnCue(animationMessageID).Subscribe(this, [this] {
        // Reveal empties the list, so a repeated cue, or one that comes before Setup, starts
        // nothing.
        if (!effectCells.empty())
            RunRoutine(this, Reveal());
    });
    scroll->Initialize();
}

void ResultDropItemList::Setup(const ProduceReward& reward,
                               const std::vector<ProduceStageBase::ItemInfo>& stageDropItems)
{
    extText->Format(NumberUtility::ToRoundString(reward.GainedExp()));
    ShowDisposals(reward);

    cellParameters = ListDrops(reward, stageDropItems);
    scroll->Bind<ResultDropItemCell>(cellParameters);
    scroll->ScrollToTop();
    // Cells are collected only once the grid is bound and back at the top, so that they are the
    // ones the reveal will be seen on.
    effectCells =
        Select(scroll->GetCellList(), [](const auto& cell) { return cell.template As<ResultDropItemCell>(); });
    // An inactive cell shows no drop, yet it would cost Reveal one interval of waiting.
    std::erase_if(effectCells, [](const auto& cell) { return !cell->IsActiveSelf(); });
    for (const auto& cell : effectCells)
        cell->InitializeEffect();
    tapBlocker->SetActive(true);
}

void ResultDropItemList::ShowDisposals(const ProduceReward& reward)
{
    const int sold = Sum(reward.auto_sales, &EquipmentSaleResponseInfo::sold_count);
    const auto& disposal = reward.disposal_response_info;
    // No disposal record counts as nothing remade. With 3 sold and 0 remade, the root and the sale
    // text show and the remake text is hidden.
    const int remade =
        disposal ? Sum(disposal->auto_remake_response_infos, &EquipmentAutoRemakeResponseInfo::total_count) : 0;
    autoSaleRoot->SetActive(sold > 0 || remade > 0);
    autoSaleText->SetActive(sold > 0);
    autoSaleText->Format(sold);
    autoRemakeText->SetActive(remade > 0);
    autoRemakeText->Format(remade);
}

Routine ResultDropItemList::Reveal()
{
    Broker::Publish(ShowBattleResultDropThumbnails{});
    // The cells are taken out in one go, so IsRevealPending turns false when the reveal begins,
    // not when it ends. The loop keeps the taken list alive across its waits.
    for (const auto& cell : std::exchange(effectCells, {})) {
        cell->PlayEffect();
        // The wait follows the last cell too: with 10 cells and 0.1 s, the blocker goes after
        // about a second.
        co_await WaitSeconds(animationInterval);
    }
    tapBlocker->SetActive(false);
}

} // namespace Orvel::Battle
