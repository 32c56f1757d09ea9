/*
 * Shows which item a change of the centre costs, sends the request when the player confirms, and
 * passes on to the rest of the change. The response, kept in the shared CenterTypeChangeParameter,
 * decides the way out. If it brings no costume, the dialog closes and OnDialogClosed goes on to
 * AfterChange. If it brings one, the style dialog is pushed on top and the return from it leads to
 * AfterChange. Closing without a response just pops this view.
 */
#include "base/log.h"
#include "common/arguments/center_change_confirm_properties.h"
#include "common/arguments/center_type_properties.h"
#include "common/center_member/center_type_change_utility.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/unit.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/item_possession.h"
#include "town/profile/center_change_resource.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// What the player holds of an item, as the cost rules read it.
int64_t HeldQuantity(ItemType type, int id)
{
    // Choosing the item and testing for a shortage both count through this function, so they judge
    // by the same holdings.
    return ToPossession(type, id);
}

/// Shows what making another member the centre costs, pays it, and hands over to the rest of the change.
class TownProfileCenterChangeConfirmLayer final : public ViewLayerOf<CenterChangeConfirmProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { ShowCost(); }
    void OnLayerDisappear() override { DeactivateWalletBar(); }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    bool IsShortenItem() const;
    void ShowCost();
    void Confirm();
    void OnDialogClosed();
    void AfterChange();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonItemIcon> itemIcon;
    Handle<UILocalizationText> requiredItemValueText;
    Color requiredItemShortenColor;
    Handle<UILocalizationText> confirmText;
    FIELDS(dialog, itemIcon, requiredItemValueText, requiredItemShortenColor, confirmText)

    Color defaultItemValueColor;
    // Set by ShowCost and null when there is no row to pay with. Confirm charges this row, and so
    // the item that is on display.
    Row<MainUnitChangeResourceData> changeResourceData;
};

void TownProfileCenterChangeConfirmLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Confirm();
    });
    dialog->OnClosed().Subscribe(this, [this] { OnDialogClosed(); });
    dialog->Open();
    // Kept so that ShowCost can take the shortage colour off again once the player holds enough.
    defaultItemValueColor = requiredItemValueText->GetComponent<Text>()->GetColor();
}

// Needs a chosen row, as it dereferences changeResourceData. Both callers return early when that
// is null.
bool TownProfileCenterChangeConfirmLayer::IsShortenItem() const
{
    return Orvel::IsShortenItem(*changeResourceData, HeldQuantity);
}

void TownProfileCenterChangeConfirmLayer::ShowCost()
{
    // Chosen anew on each call, so the item itself can change. If the first row asks for 5 and the
    // player holds 3, a later affordable row is shown; with 2 more of the first item, the first
    // row is chosen again.
    changeResourceData = ChooseCenterChangeResource(HeldQuantity);
    if (!changeResourceData)
        return LogError("There is no item to pay for a change of the centre with");

    const MainUnitChangeResourceData& cost = *changeResourceData;
    itemIcon->Setup(cost.ItemType, cost.ItemId, false);
    requiredItemValueText->Set(cost.RequireQuantity);
    requiredItemValueText->GetComponent<Text>()->SetColor(IsShortenItem() ? requiredItemShortenColor
                                                                          : defaultItemValueColor);
    confirmText->Format(ToName(cost.ItemType, cost.ItemId).value_or(""), cost.RequireQuantity);
    ActivateWalletBar({cost.ItemType, cost.ItemId});
}

void TownProfileCenterChangeConfirmLayer::Confirm()
{
    if (!changeResourceData)
        return;
    const MainUnitChangeResourceData& cost = *changeResourceData;
    // Counted at the click and not taken from the display. With 5 required and 3 held, the
    // shortage dialog is told 2, and no request is sent.
    const int64_t possession = ToPossession(cost.ItemType, cost.ItemId);
    if (IsShortenItem())
        return ShowCoinShortage(cost.RequireQuantity - possession);

    UnitMainunitChangeRequest request;
    request.unit_id = GetProperties()->UnitId();
    // The holding before payment goes in current_item_info, and the price in item_info.
    request.current_item_info = {New<ItemEntity>(ItemEntity{cost.ItemId, possession, ToInt(cost.ItemType)})};
    request.item_info = {New<UnitChangeMainUnitItemInfo>(
        UnitChangeMainUnitItemInfo{cost.ItemId, ToInt(cost.ItemType), cost.RequireQuantity})};
    QueueRequest(request, this, [this](const Ref<UnitMainunitChangeResponse>& response) {
        // Stored before the dialog closes, because OnDialogClosed looks for it. Otherwise a paid
        // change would be treated as a cancelled one.
        GetProperties()->CenterTypeChangeParameter()->UnitMainUnitChangeResponse = response;
        if (response->player_costumes.empty())
            return dialog->Close();
        const auto style = New<CommonGetStyleDialogProperties>();
        // Just the first costume is shown, even if the response lists more.
        style->Costume = response->player_costumes.front();
        Director().Push(ViewNames::CommonGetStyleDialog, style);
    });
}

// The answer in the shared parameter is what tells that the change has happened.
void TownProfileCenterChangeConfirmLayer::OnDialogClosed()
{
    if (GetProperties()->CenterTypeChangeParameter()->UnitMainUnitChangeResponse)
        AfterChange();
    else
        PopOwnView();
}

void TownProfileCenterChangeConfirmLayer::AfterChange()
{
    CenterTypeChangeUtility::ReplaceWithChangeResult(GetProperties()->CenterTypeChangeParameter(), true);
}

// The player may have come by more of the items meanwhile, as from the shortage dialog.
void TownProfileCenterChangeConfirmLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // The confirm dialog was never closed on this path, so OnDialogClosed has not run and the
    // change must be carried on from here.
    if (viewName == ViewNames::CommonGetStyleDialog)
        return AfterChange();
    ShowCost();
}

} // namespace

REGISTER_COMPONENT(TownProfileCenterChangeConfirmLayer);

} // namespace Orvel
