/*
 * Lets the player choose a number of copies on a slider and then opens, converts or sells them.
 * The shared base loads the item, wires the dialog and calls Refresh, and the confirm button leads
 * to OnConfirm, which queues a request with the slider's value. When the answer arrives, the layer
 * either refreshes itself from the new possession or closes the dialog, and closing the dialog
 * pops the layer. Limits are therefore worked out again after each successful request.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/inventory_constants.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_panels.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/items/items.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_making.h"
#include "network/apis/player/item.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using Effect = ConsumableItemEffectType;

/// A dialog in which the player picks how many copies of a consumable item to part with.
class ItemQuantityLayer : public ViewLayer {
protected:
    // Called before itemData is loaded, so it must take the id from the view's properties and not
    // from the row.
    virtual int ItemId() const = 0;
    // Runs once on opening and again after a request that leaves the dialog open, so it must set
    // everything that depends on the count held. The base calls it with itemData present.
    virtual void Refresh() = 0;
    virtual void OnConfirm() = 0;

    // Asked for at each call and not kept, so that a refresh after an answer works with the
    // current count.
    int64_t Possession() const { return ToPossession(ItemType::consumable_item, itemData->Id); }

    Handle<CommonUniqueDialog> dialog;
    Handle<ItemSummary> summary;
    Handle<UILocalizationText> useCountText;
    Handle<UILocalizationText> maxCountText;
    Handle<CommonSlider> slider;
    FIELDS(dialog, summary, useCountText, maxCountText, slider)

    Row<ConsumableItemData> itemData;

private:
    void OnLayerAppearOnce() override
    {
        itemData = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(ItemId());
        // An unknown id leaves before the dialog is opened, and so neither Refresh nor OnConfirm
        // meets an empty itemData.
        if (!itemData)
            return PopView();

        // Both subscriptions are made before Open. The layer goes away through this one, also when
        // a derived class calls dialog->Close().
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                OnConfirm();
        });
        dialog->Open();
        Refresh();
    }
};

bool IsInventoryFull()
{
    return EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull();
}

int FreeInventorySlots()
{
    const auto inventory = EntityRepository::Get<PlayerEquipmentEntity>();
    // Equipped pieces take up no slot. With room for 100 and 103 loose pieces the result is 0 and
    // not -3.
    const int stored = Count(inventory->Equipments(), [](const auto& piece) { return !piece->IsEquipped(); });
    return std::max(0, inventory->MaxEquipmentCount() - stored);
}

/// Opens boxes, or turns items into equipment, many at a time.
class CommonItemDialogSliderLayer final : public ItemQuantityLayer {
    static constexpr int UseMin = 1;
    static constexpr int MakeEquipmentMax = 10;

    int ItemId() const override { return PropertiesAs<CommonItemDialogSliderProperties>(ViewProperties())->ItemId(); }
    void Refresh() override;
    void OnConfirm() override;

    bool MakesEquipment() const
    {
        return Contains(std::array{Effect::make_ace_aura, Effect::make_legend_aura}, itemData->EffectType);
    }
    bool IsPlainBox() const
    {
        // lottery_box_ex is left out on purpose of this test: it is opened by the same request,
        // but OpenBoxMax does not cap it.
        return Contains(std::array{Effect::lottery_box, Effect::hybrid_box, Effect::fixed_box}, itemData->EffectType);
    }
    // How many copies one use costs. The floor of one also keeps MaxUses from dividing by zero
    // when EffectValue is 0.
    int UseNeedItemCount() const { return MakesEquipment() ? std::max(itemData->EffectValue, UseMin) : UseMin; }
    int64_t MaxUses() const;

    void ExplainRefusal();
    void OpenBoxes();
    void MakeEquipment();
    void OnUsed();

    Handle<ItemUseLimits> limits;
    FIELDS_WITH_BASE(ItemQuantityLayer, limits)

    ItemUseLimits::Verdict verdict;
};

int64_t CommonItemDialogSliderLayer::MaxUses() const
{
    // With 25 copies at 10 a use this is 2. With 4 copies the division gives 0, which is raised to
    // 1 to give the slider a value to stand on; Refresh then refuses the use.
    const int64_t affordable = std::max<int64_t>(UseMin, Possession() / UseNeedItemCount());
    // The tightest of three bounds wins. If 25 uses are affordable and 40 slots are free, the
    // fixed limit gives 10; with 3 free slots it is 3.
    if (MakesEquipment())
        return std::min<int64_t>({MakeEquipmentMax, affordable, FreeInventorySlots()});
    return IsPlainBox() ? std::min<int64_t>(affordable, InventoryConstants::OpenBoxMax) : affordable;
}

void CommonItemDialogSliderLayer::Refresh()
{
    summary->Setup(*itemData);
    const int64_t max = MaxUses();
    // The slider starts at the most that can be used. Its callback keeps the count in step with
    // later moves, and the text for the starting value is set below.
    slider->Initialize(UseMin, max, max, [this] { useCountText->Set(slider->Value()); });
    maxCountText->Set(max);
    useCountText->Set(max);

    verdict = limits->Setup(*itemData);
    // Narrows canUse alone. canUsePeriod stays as the limits panel found it, which lets
    // ExplainRefusal tell a wrong time from a lack of items or space.
    if (Possession() < UseNeedItemCount() || (MakesEquipment() && IsInventoryFull()))
        verdict.canUse = false;
    // This changes the button's colour and nothing else, so OnConfirm has to test the verdict
    // itself. A press on a greyed button is what brings up the explanation.
    dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->SetColor(verdict.canUse);
}

void CommonItemDialogSliderLayer::OnConfirm()
{
    if (!verdict.canUse)
        ExplainRefusal();
    else if (IsPlainBox() || itemData->EffectType == Effect::lottery_box_ex)
        OpenBoxes();
    else if (MakesEquipment())
        MakeEquipment();
    else
        LogUnusableEffect(*itemData);
}

void CommonItemDialogSliderLayer::ExplainRefusal()
{
    // The period is named first, whatever the effect. For equipment a full inventory then goes
    // before the remaining reasons, so a player who lacks both space and items hears about the
    // space.
    if (!verdict.canUsePeriod)
        ShowLocalizedToast(this, "CommonItemDialogLayer-UseStartError");
    else if (MakesEquipment())
        ShowLocalizedToast(this, IsInventoryFull() ? "InventoryMaxMessage" : "CommonItemDialogSliderLayer-10");
}

void CommonItemDialogSliderLayer::OpenBoxes()
{
    ItemOpenBoxRequest request;
    request.item_id = itemData->Id;
    request.quantity = slider->Value();
    QueueRequest(request, this, [this](const Ref<ItemOpenBoxResponse>& response) {
        ShowAsToast(response->updated_items);
        OnUsed();
    });
}

void CommonItemDialogSliderLayer::MakeEquipment()
{
    EquipmentDesignMakeByItemRequest request;
    // Equipment is requested by effect type, whereas boxes are requested by item id.
    request.consumable_item_effect_type = ToInt(itemData->EffectType);
    // Counts uses and not copies: at 10 copies a use, a slider at 3 sends 3 and not 30.
    request.quantity = slider->Value();
    QueueRequest(request, this, [this](const Ref<EquipmentDesignMakeByItemResponse>& response) {
        ShowItemToast(ToCommonItemListContent(response->equipments));
        OnUsed();
    });
}

void CommonItemDialogSliderLayer::OnUsed()
{
    // What is left must pay for one more use. At 10 copies a use, 5 left close the dialog, while
    // 12 left refresh it with a new maximum of 1.
    if (Possession() < UseNeedItemCount())
        dialog->Close();
    else
        Refresh();
}

/// Sells an item for money.
class CommonItemSellDialogLayer final : public ItemQuantityLayer {
    int ItemId() const override
    {
        return PropertiesAs<CommonItemSellDialogLayerProperties>(ViewProperties())->ItemId();
    }
    void Refresh() override;
    void OnConfirm() override;

    // The money for one copy. An item without redeem data counts as 1.
    int64_t RedeemQuantity() const { return itemData->RedeemItemData() ? itemData->RedeemItemData()->Quantity : 1; }
    void ShowProceeds();

    Handle<EngineObject> timeLimitRoot;
    Handle<UILocalizationText> timeLimitText;
    Handle<UILocalizationText> moneyText;
    FIELDS_WITH_BASE(ItemQuantityLayer, timeLimitRoot, timeLimitText, moneyText)
};

void CommonItemSellDialogLayer::Refresh()
{
    using namespace ItemSellConstants;

    summary->Setup(*itemData);
    // Reached after the last copy is sold, and also on opening with none held. The base opens the
    // dialog before its first Refresh, so there is an open dialog to close.
    if (Possession() < 1)
        return dialog->Close();

    const int64_t max = std::min<int64_t>(Possession(), SellMax);
    // Selling starts from the smallest number, unlike using, which starts from the largest.
    slider->Initialize(SellMin, max, SellMin, [this] { ShowProceeds(); });
    maxCountText->Set(max);
    ShowProceeds();

    timeLimitRoot->SetActive(itemData->HasEndTime());
    if (itemData->HasEndTime())
        timeLimitText->Set(itemData->EndAt);
}

void CommonItemSellDialogLayer::ShowProceeds()
{
    useCountText->Set(slider->Value());
    // Three copies at a Quantity of 50 show 150. This runs on each move of the slider and once
    // from Refresh.
    moneyText->Set(slider->Value() * RedeemQuantity());
}

void CommonItemSellDialogLayer::OnConfirm()
{
    ItemDisposeRequest request;
    request.item_id = itemData->Id;
    request.quantity = slider->Value();
    // Either closes the dialog, if nothing is left, or sets a new maximum and puts the slider back
    // to SellMin.
    QueueRequest(request, this, [this](const auto&) { Refresh(); });
}

REGISTER_COMPONENT(CommonItemDialogSliderLayer);
REGISTER_COMPONENT(CommonItemSellDialogLayer);

} // namespace
} // namespace Orvel
