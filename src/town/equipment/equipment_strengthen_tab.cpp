/*
 * Offers two buttons that raise the grow level of the shown piece, and sends the request with the
 * items it uses up. Setup stores the piece and SetupButtons works out count and cost for each
 * button. The pressed button hands the same parameters back to OnClickStrengthen, which either
 * sends them or explains the refusal in a toast. A player update computes the buttons anew.
 */
#include "town/equipment/equipment_strengthen_tab.h"

#include "common/toast/toast.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/items/items.h"
#include "messages/player_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/player/item_records.h"

namespace Orvel::Equipment {

REGISTER_COMPONENT(EquipmentStrengthenTab);

void EquipmentStrengthenTab::OnWake()
{
    for (const Handle<StrengthenButton>& button : {singleButton, multipleButton})
        button->OnClicked().Subscribe(this,
                                      [this](const StrengthenButtonParameters& chosen) { OnClickStrengthen(chosen); });
    // The subscription is made on waking, so a message can arrive before Setup has supplied a
    // piece.
    Orvel::Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        if (equipment)
            SetupButtons();
    });
}

void EquipmentStrengthenTab::Setup(Ref<EquipmentEquipment> shown)
{
    // Stored first, because SetupButtons reads the member. The piece must not be null.
    equipment = std::move(shown);
    SetupStrengthenParameters(*equipment, *lvParameter, parameters);
    SetupButtons();
}

void EquipmentStrengthenTab::SetupButtons()
{
    // At the rank limit no cost is worked out; the buttons carry only their counts, and a press
    // ends in the rank toast.
    if (equipment->IsReachedPlayerRankGrowLevel()) {
        singleButton->Setup(StrengthenButtonParameters(EquipmentConstants::SingleStrengthenCount));
        multipleButton->Setup(StrengthenButtonParameters(EquipmentConstants::MaxMultipleStrengthenCount));
        return;
    }
    const auto single = CreateMultiStrengthenModel(*equipment, EquipmentConstants::SingleStrengthenCount, true);
    isShortenMoneySingle = single.IsShortenMoney();
    const bool canStrengthen = !single.IsShortenMoney() && !single.IsShortenStone() && !single.IsShortenCrystal();
    singleButton->Setup(StrengthenButtonParameters(single, canStrengthen));
    if (!canStrengthen)
        return multipleButton->Setup(StrengthenButtonParameters::Disabled());
    const auto multiple = CreateMultiStrengthenModel(*equipment, EquipmentConstants::MaxMultipleStrengthenCount, false);
    // If both models come to the same count, say 1, the second button would repeat the first and
    // is disabled. If the stock pays for 7, it offers 7.
    multipleButton->Setup(multiple.MultiExecutableCount == single.MultiExecutableCount
                              ? StrengthenButtonParameters::Disabled()
                              : StrengthenButtonParameters(multiple, true));
}

void EquipmentStrengthenTab::OnClickStrengthen(const StrengthenButtonParameters& clicked)
{
    if (!equipment)
        return;
    if (equipment->IsReachedPlayerRankGrowLevel())
        return ShowLocalizedToast(this, "EquipmentCannotStrengthenBecauseGrowLevelWillOverPlayerRank");
    if (clicked.CanStrengthen)
        return Send(clicked);
    // A lack of money is named first, even when stones or crystals are short as well.
    ShowLocalizedToast(this, clicked.IsShortenMoney ? "EquipmentCannotUnionBecauseShortenMoney"
                                                    : "EquipmentCannotStrengthenBecauseShortenItem");
}

void EquipmentStrengthenTab::Send(const StrengthenButtonParameters& clicked)
{
    EquipmentEnhanceRequest request;
    // Items with no cost are left out: 3 stones, 0 crystals and 500 money make two entries.
    const auto use = [&](ItemType type, int id, int64_t quantity) {
        if (quantity > 0)
            request.use_items.push_back(
                New<ItemEntity>(ItemEntity{.id = id, .quantity = quantity, .type = ToInt(type)}));
    };
    if (const auto stone = ConsumableItemHelper::StoneItem())
        use(ItemType::consumable_item, stone->Id, clicked.NecessaryStone);
    if (const auto crystal = ConsumableItemHelper::CrystalItem())
        use(ItemType::consumable_item, crystal->Id, clicked.NecessaryCrystal);
    use(ItemType::money, 0, clicked.NecessaryMoney);
    request.enhance_count = clicked.StrengthenCount;
    request.player_equipment_id = equipment->player_equipment_id;
    // The level to be reached, not the step: level 12 with a count of 3 sends 15.
    request.enhanced_level = equipment->grow_level + clicked.StrengthenCount;
    QueueRequest(request, this, [this](const auto&) { Broker().Publish(EquipmentEnhancedMessage{}); });
}

} // namespace Orvel::Equipment
