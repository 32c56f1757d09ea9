/*
 * Shows what one more awakening of a card costs and changes. Setup stores the card and, unless it
 * is a preview, builds the items model; UpdateUI draws from both, so Setup has to come first. A
 * wallet update rebuilds only the items model and redraws. Pressing the button just publishes the
 * card's id for a subscriber to act on.
 */
#include "town/memoria/detail/memoria_awakening_page.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/models/memoria_awakening_items_model.h"
#include "town/memoria/awakening/memoria_awakening_widgets.h"
#include "town/memoria/detail/memoria_enhancement.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Memoria::DetailDialog {

// Defined here and not in the header, because the unique_ptr member needs the full
// MemoriaAwakeningItemsModel type to destroy it.
MemoriaAwakening::MemoriaAwakening() = default;
MemoriaAwakening::~MemoriaAwakening() = default;

void MemoriaAwakening::OnWake()
{
    awakeningButton->OnClickUp().Subscribe(this, [this] {
        if (model)
            awakeningTapped.Publish(model->id);
    });
}

bool MemoriaAwakening::IsBadge() const
{
    return itemsModel && itemsModel->IsSufficientForBadge();
}

bool MemoriaAwakening::CanAwakening() const
{
    return itemsModel && itemsModel->IsSufficient();
}

void MemoriaAwakening::Setup(const Ref<MemoriaMemoria>& memoria, bool isFragmentShown, bool isBonus, int targetUnitId)
{
    model = memoria;
    // Both kinds of preview leave the items model null, which makes IsBadge and CanAwakening
    // answer false.
    isFragment = isFragmentShown || isBonus;
    equipmentTargetUnitId = targetUnitId;
    itemsModel = isFragment ? nullptr : std::make_unique<MemoriaAwakeningItemsModel>(model);
}

void MemoriaAwakening::UpdateItemsByUpdatedWallet()
{
    if (model && !isFragment)
        itemsModel = std::make_unique<MemoriaAwakeningItemsModel>(model);
    UpdateUI();
}

void MemoriaAwakening::ActivateContent()
{
    // Without a money item the bar is switched off with an empty list, and Money is not
    // dereferenced.
    const bool hasMoney = itemsModel && itemsModel->Money;
    Broker::Publish(ActiveWalletBar{.IsActive = hasMoney,
                                    .WalletItems = hasMoney ? std::vector<WalletItem>{{itemsModel->Money->ItemType, 0}}
                                                            : std::vector<WalletItem>{},
                                    .IsEnabledBgImage = true});
}

void MemoriaAwakening::UpdateUI()
{
    if (!model)
        return;
    const bool isMax = model->IsMaxAwakening();
    informationObject->SetActive(!isMax);
    materialsObject->SetActive(!isMax);
    awakeningButtonObject->SetActive(!isMax);
    emptyMessageObject->SetActive(isMax);
    // At the maximum there is no next count to preview, so the rest is skipped.
    if (isMax)
        return;

    awakeningButton->SetColor(CanAwakening());
    if (itemsModel && itemsModel->Money && itemsModel->DisplayItem) {
        awakeningItem->Setup(*itemsModel->DisplayItem);
        const MemoriaAwakeningItemModel& money = *itemsModel->Money;
        price->Setup(money.Consumption, money.ItemType, money.ItemId, true);
        // True marks a shortage: 300 held against a cost of 500 gives true, and exactly 500 gives
        // false.
        price->SetPriceColor(money.Possession < money.Consumption);
    }
    const int64_t remaining = itemsModel ? itemsModel->GetRemainingConsumption() : 0;
    if (remaining < 1)
        remainingText->SetLocalizationKey(sufficientLocalization);
    else
        remainingText->SetFormat(LocalizationText::Get(insufficientLocalization), remaining);

    // The next count is set on a clone, so the card itself keeps its count. With a count of 2, the
    // clone gets 3 and the skills are compared between 2 and 3.
    const auto after = model->Clone();
    after->SetAwakeningCount(model->awakening_count + 1);
    const std::string title = LocalizationText::Get("TownMemoriaDetailDialogLayer-13");
    const auto skills = MemoriaSkillMappingModel::Create(model->id, model->awakening_count, after->awakening_count);
    memoriaInformation->Setup({model, title, false}, {after, title, false},
                              Select(skills, &MemoriaSkillMappingModel::MemoriaSkillMapping), equipmentTargetUnitId,
                              Select(skills, &MemoriaSkillMappingModel::SkillBadgeType));
}

// Its type's name is also that of the awakening marks of a thumbnail.
REGISTER_COMPONENT_AS(MemoriaAwakening, "MemoriaAwakeningPage");

} // namespace Orvel::Memoria::DetailDialog
