/*
 * Trades a payment item for the fragments of one exclusive piece, and shows whom the piece is for
 * and its chain of evolutions. InitializeOnce fills the fixed parts first and looks up the
 * exchange rate last. Refresh sets the slider's range from the stock, and UpdateTexts follows the
 * slider. A purchase reads the slider, sends the request and runs Refresh again on the answer. The
 * rate can be missing, so code that reads it must be reached through a null check.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/equipment_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/shop/equipment_utility.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit_types.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/shop/shop.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_unit_entity.h"
#include "town/equipment/equipment_evolution.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Equipment {
namespace {

constexpr int ProduceDeckNumber = 1;

/// Buys an exclusive piece's fragments at its fixed rate, as many times as the stock pays for.
class CommonEquipmentFragmentExchangeDialogLayer final
    : public ViewLayerOf<CommonEquipmentFragmentExchangeDialogProperties> {
public:
    // Shown as the cost when the stock does not cover even one exchange.
    static constexpr int NotExecutableValue = 0;
    // The slider's lower bound, and also the least that its upper bound can be, so the range is
    // never empty.
    static constexpr int UseMin = 1;

private:
    void InitializeOnce() override;
    void SetupAvatarInfo(int equipmentId);
    void SetupSteps(int levelId);
    void Refresh();
    void UpdateTexts();
    void OnClickExchange();
    void OnClickFragmentDetail();
    void OnClickOwnerDetail();
    void RequestShopBuy();

    // Looks the stock up on each call instead of keeping a copy, so nothing here has to be updated
    // after a purchase. exchangeRateData must be set, and the same goes for IsExchangeExecutable.
    int64_t PaymentItemPossession() const
    {
        return ToPossession(exchangeRateData->PaymentItemType, exchangeRateData->PaymentItemId);
    }
    // Asks only whether one exchange can be paid for. The chosen count is kept within the stock by
    // the slider's upper bound, set in Refresh.
    bool IsExchangeExecutable() const { return PaymentItemPossession() >= exchangeRateData->PaymentItemQuantity; }

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> avatarName;
    Handle<UILocalizationText> titleName;
    std::vector<Handle<EvolutionStepEquipmentThumbnail>> stepThumbnails;
    Handle<UILocalizationText> exchangeCountText;
    Handle<UILocalizationText> gainCountText;
    Handle<CommonSlider> countSelectSlider;
    Handle<Text> beforeThumbnailNameText;
    Handle<CommonItemTypeThumbnail> beforeItemThumbnail;
    Handle<Text> afterThumbnailNameText;
    Handle<CommonItemTypeThumbnail> afterItemThumbnail;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<CommonPushButton> detailButton;
    FIELDS(dialog, avatarName, titleName, stepThumbnails, exchangeCountText, gainCountText, countSelectSlider,
           beforeThumbnailNameText, beforeItemThumbnail, afterThumbnailNameText, afterItemThumbnail, unitTypeIcon,
           detailButton)

    Row<ShopEquipmentFragmentExchangeRateData> exchangeRateData;
    Handle<CommonDialogButton> exchangeButton;
    Handle<CommonDialogButton> fragmentDetailButton;
    // Whether the piece has an exclusive effect row; without one, OnClickOwnerDetail opens
    // nothing.
    bool hasOwner = false;
};

void CommonEquipmentFragmentExchangeDialogLayer::InitializeOnce()
{
    const int equipmentId = GetProperties()->EquipmentId();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    SetupAvatarInfo(equipmentId);
    // Only a starting point: the walk in SetupSteps goes both ways along the chain from this
    // level.
    const auto level = Table<EquipmentLevelData>().FirstWhere(&EquipmentLevelData::EquipmentId, equipmentId);
    // Without its level the piece has no chain to show; an unopened frame would leave the player no way out.
    if (!level) {
        LogError("{0} has no equipmentId: {1}.", EquipmentLevelData::TableName, equipmentId);
        return PopView();
    }
    SetupSteps(level->Id);

    fragmentDetailButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
    exchangeButton = dialog->GetCommonDialogButton(ButtonType::Normal2);
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickFragmentDetail();
        else if (type == ButtonType::Normal2)
            OnClickExchange();
    });
    detailButton->OnClickUp().Subscribe(this, [this] { OnClickOwnerDetail(); });
    dialog->Open();
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});

    // Two lookups, from the piece to a rate id and from that to the rate. Either can fail and
    // leave exchangeRateData null; the dialog is already open by then, and its buttons answer with
    // a message instead.
    const auto link = Table<EquipmentIdToExchangeRateIdData>().FirstOrDefaultWithErrorLog(equipmentId);
    exchangeRateData =
        link ? Table<ShopEquipmentFragmentExchangeRateData>().FirstOrDefaultWithErrorLog(link->ExchangeRateId)
             : nullptr;
    // Refresh reads the rate without checking it, so it runs only when there is one. Otherwise the
    // exchange button gets the same colour as when the stock is too small.
    if (exchangeRateData)
        Refresh();
    else if (exchangeButton)
        exchangeButton->GetButton()->SetColor(false);
}

// Only the first exclusive row of the piece decides what is shown. A row for the main unit is
// labelled by its unit type, any other by the name of the sub unit.
void CommonEquipmentFragmentExchangeDialogLayer::SetupAvatarInfo(int equipmentId)
{
    const auto first =
        Table<EquipmentExclusiveEffectData>().FirstWhere(&EquipmentExclusiveEffectData::EquipmentId, equipmentId);
    hasOwner = first != nullptr;
    if (!first)
        return LogError("Could not read the first element of the exclusive weapon effect of equipment ID {0}.",
                        equipmentId);
    const UnitType unitType = first->GetTargetUnitType();
    unitTypeIcon->Setup(unitType);
    if (first->IsTargetMainUnit()) {
        avatarName->SetText(
            LocalizationText::Format("CommonEquipmentFragmentExchangeDialogLayer-07", ToName(unitType)));
        const auto mainUnit = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnitOrNull(ProduceDeckNumber);
        // The title is shown when the player has no main unit here or one of another type. When
        // the types match it is hidden and the name stands alone.
        const bool isOtherType = !mainUnit || mainUnit->UnitType() != unitType;
        titleName->SetActive(isOtherType);
        if (isOtherType)
            titleName->SetLocalizationKey("CommonEquipmentFragmentExchangeDialogLayer-08");
        return;
    }
    const auto avatar = first->GetTargetSubUnitAvatarData();
    // The avatar row may be missing, in which case the name held by the effect row is used.
    avatarName->SetText(avatar ? avatar->Name : first->GetTargetSubUnitName());
    titleName->SetLocalizationKey("CommonEquipmentFragmentExchangeDialogLayer-09");
    titleName->Format(ToName(unitType));
    titleName->SetActive(true);
}

void CommonEquipmentFragmentExchangeDialogLayer::SetupSteps(int levelId)
{
    const EvolutionStepsModel steps(Table<EquipmentEvolutionData>().All(), levelId);
    Rows<EquipmentLevelData> shown;
    // Levels are filtered before slots are given out, so one that is not to be shown leaves no
    // gap. If 20 is left out of 10, 20 and 30, then 10 and 30 take the first two slots.
    for (const int id : steps.AllSteps())
        if (const auto level = Table<EquipmentLevelData>().FirstOrDefault(id); level && level->ShowInEvolutionStep)
            shown.push_back(level);
    for (const auto& slot : stepThumbnails)
        slot->SetActive(false);
    for (int i = 0; i < Count(stepThumbnails) && i < Count(shown); ++i) {
        const auto equipment = Table<EquipmentData>().FirstOrDefault(shown[i]->EquipmentId);
        const auto set = equipment ? Table<EquipmentSetData>().FirstOrDefault(equipment->EquipmentSetId) : nullptr;
        // Here a gap does remain: a level whose piece or set is missing leaves its slot hidden,
        // and later levels keep their own slots.
        if (!equipment || !set)
            continue;
        stepThumbnails[i]->Setup(equipment, shown[i], ToInt(set->GradeType));
        stepThumbnails[i]->SetActive(true);
    }
}

void CommonEquipmentFragmentExchangeDialogLayer::Refresh()
{
    const int quantity = exchangeRateData->PaymentItemQuantity;
    // The number of whole exchanges that the stock pays for: at a price of 10, a stock of 35 gives
    // 3. The check on the price avoids a division by zero.
    const int64_t affordable = quantity > 0 ? PaymentItemPossession() / quantity : 0;
    // With a price of 10 and a stock of 4, `affordable` is 0 and the bound is raised to 1, so the
    // slider still has a valid range. The purchase itself is refused by IsExchangeExecutable.
    countSelectSlider->Initialize(UseMin, std::max<int64_t>(UseMin, affordable), UseMin, [this] { UpdateTexts(); });
    // Called directly too, so the texts are right whether or not Initialize runs the callback.
    UpdateTexts();
    if (exchangeButton)
        exchangeButton->GetButton()->SetColor(IsExchangeExecutable());
    const auto& rate = *exchangeRateData;
    beforeThumbnailNameText->SetText(ToName(rate.PaymentItemType, rate.PaymentItemId).value_or(""));
    beforeItemThumbnail->Setup(rate.PaymentItemType, rate.PaymentItemId, PaymentItemPossession());
    afterThumbnailNameText->SetText(ToName(rate.RewardItemType, rate.RewardItemId).value_or(""));
    afterItemThumbnail->Setup(rate.RewardItemType, rate.RewardItemId,
                              ToPossession(rate.RewardItemType, rate.RewardItemId));
}

void CommonEquipmentFragmentExchangeDialogLayer::UpdateTexts()
{
    const int count = countSelectSlider->Value();
    // Widened to 64 bits before multiplying, so a high price times a high count cannot overflow an
    // int. A price of 10 and a count of 3 show 30.
    exchangeCountText->Set(IsExchangeExecutable() ? int64_t{exchangeRateData->PaymentItemQuantity} * count
                                                  : int64_t{NotExecutableValue});
    gainCountText->Set(int64_t{exchangeRateData->RewardItemQuantity} * count);
}

// Without a rate (or, for the owners, without an exclusive row) these buttons have nothing to act on.
void CommonEquipmentFragmentExchangeDialogLayer::OnClickExchange()
{
    if (!exchangeRateData)
        return ShowLocalizedToast(this, "CommonEquipmentFragmentExchangeDialogLayer-NoRate");
    // The colour set in Refresh is no check in itself, so the stock is looked at again at the
    // moment of the tap.
    if (!IsExchangeExecutable())
        return ShowLocalizedToast(this, "shop_exchange_payment_item_not_enough");
    // Handed to the exclusive check, which decides when it runs, so it tests the rate again for
    // itself.
    const auto buy = [this] {
        if (exchangeRateData)
            RequestShopBuy();
    };
    // A true result buys at once. After a false one, a purchase can come only through `buy`.
    if (EquipmentUtility::CheckEquipmentExclusive(GetProperties()->EquipmentId(), this, buy))
        RequestShopBuy();
}

// Reads the rate without a check; both places that call it test for null first.
void CommonEquipmentFragmentExchangeDialogLayer::RequestShopBuy()
{
    const auto& rate = *exchangeRateData;
    ShopBuyRequest request;
    request.article_id = rate.Id;
    // Sends the whole stock held of the payment item, not the price of the purchase.
    request.current_item_info = {New<ItemEntity>(ItemEntity{
        .id = rate.PaymentItemId, .quantity = PaymentItemPossession(), .type = ToInt(rate.PaymentItemType)})};
    request.needs_menu_response_after_purchase = false;
    // Counts exchanges and not fragments: where one exchange gives 5 fragments, a value of 3
    // stands for 15.
    request.quantity = countSelectSlider->Value();
    QueueRequest(request, this, [this](const Ref<ShopBuyResponse>& response) {
        ShowAsToast(response->updated_items);
        // Looks up the stock again, so the slider's range, the texts and the button colour follow
        // what is left after the purchase.
        Refresh();
    });
}

void CommonEquipmentFragmentExchangeDialogLayer::OnClickFragmentDetail()
{
    if (!exchangeRateData)
        return ShowLocalizedToast(this, "CommonEquipmentFragmentExchangeDialogLayer-NoRate");
    const auto item = New<CommonItemDialogProperties>();
    item->SetItemId(exchangeRateData->RewardItemId);
    item->SetItemType(ItemType::equipment_fragment);
    Director().Push(ViewNames::CommonItemDialog, item);
}

void CommonEquipmentFragmentExchangeDialogLayer::OnClickOwnerDetail()
{
    // A piece without an exclusive row gets the same message as one without a rate.
    if (!exchangeRateData || !hasOwner)
        return ShowLocalizedToast(this, "CommonEquipmentFragmentExchangeDialogLayer-NoRate");
    const auto owners = New<CommonEquipmentTargetMemberDialogProperties>();
    owners->SetEquipmentId(GetProperties()->EquipmentId());
    Director().Push(ViewNames::CommonEquipmentTargetMemberDialog, owners);
}

} // namespace

REGISTER_COMPONENT(CommonEquipmentFragmentExchangeDialogLayer);

} // namespace Orvel::Equipment
