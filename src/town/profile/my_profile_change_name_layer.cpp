/*
 * Lets the player edit and confirm a proposed name, checks that the coins cover its price, and
 * sends it for saving. The text field writes each finished edit into the layer's properties, and
 * Confirm takes the name from there. How the dialog was left travels in popProperties: a button
 * click creates it, and the closing of the dialog hands it to PopOwnView.
 */
#include "common/dialogs/spend/spend_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "masterdata/item_type.h"
#include "network/api_request_task.h"
#include "network/apis/player/profile.h"
#include "network/entities/player/player_entity.h"
#include "town/profile/change_name_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

int64_t HeldCoins()
{
    return EntityRepository::Get<PlayerEntity>()->Coin->Total();
}

/// Confirms a new name and its price in coins, and saves it at once. The server judges the name itself.
class TownMyProfileChangeNameLayer final : public ViewLayerOf<ChangeNameProperties> {
    void InitializeOnce() override;
    void OnLayerAppear() override;

    void OnClickButton(ButtonType type);
    void Confirm();

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonTextField> confirmNameInputField;
    Handle<UILocalizationText> confirmMessage;
    Handle<Price> priceView;
    FIELDS(dialog, confirmNameInputField, confirmMessage, priceView)

    Ref<PopChangeNameProperties> popProperties;
    int price = 0;
};

void TownMyProfileChangeNameLayer::InitializeOnce()
{
    // Read once here. The message, the price display and the check in Confirm all use this value.
    price = ToValue(CommonSettingType::change_player_name_price);
    confirmMessage->Format(price);
    confirmNameInputField->UpdateInputFieldText(GetProperties()->ChangeName());
    confirmNameInputField->GetInputField()->OnEndEdit().Subscribe(
        this, [this](const std::string& name) { GetProperties()->SetChangeName(name); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    dialog->OnClosed().Subscribe(this, [this] {
        DeactivateWalletBar();
        PopOwnView(popProperties);
    });
    dialog->Open();
}

void TownMyProfileChangeNameLayer::OnLayerAppear()
{
    ActivateWalletBar({ItemType::coin});
    priceView->Setup(price, ItemType::coin, 0, true);
    // True when the coins fall short: at a price of 300, 299 coins give true and 300 give false.
    priceView->SetPriceColor(HeldCoins() < price);
}

void TownMyProfileChangeNameLayer::OnClickButton(ButtonType type)
{
    // Made anew for each click, so that a Primary left by an earlier attempt cannot be reported
    // when the player then goes back.
    popProperties = New<PopChangeNameProperties>();
    if (type == ButtonType::Normal1)
        return Confirm();
    if (type == ButtonType::Back) {
        popProperties->SetClickButtonType(ViewButtonType::Back);
        dialog->Close();
    }
}

void TownMyProfileChangeNameLayer::Confirm()
{
    const int64_t coins = HeldCoins();
    // At a price of 300 with 120 coins, the shortage dialog is told 180. This dialog stays open,
    // so the player can try again.
    if (coins < price)
        return ShowCoinShortage(price - coins);

    // Set before the request, because the response closes the dialog and OnClosed then passes
    // popProperties on.
    popProperties->SetClickButtonType(ViewButtonType::Primary);
    PlayerProfileUpdateRequest request;
    request.current_item_info = {New<ItemEntity>(ItemEntity{0, coins, ToInt(ItemType::coin)})};
    request.update_params = {New<PlayerProfileUpdateParam>(ProfileUpdateType::name, GetProperties()->ChangeName())};
    QueueRequest(request, this, [this](const Ref<PlayerProfileUpdateResponse>&) { dialog->Close(); });
}

} // namespace

REGISTER_COMPONENT(TownMyProfileChangeNameLayer);

} // namespace Orvel
