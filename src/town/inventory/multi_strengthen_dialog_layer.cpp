/*
 * Confirms a strengthen of several levels without sending it. The view is filled from its
 * properties, and a press of the confirming button goes back through them to the caller as a
 * request. The caller's sent signal then closes the dialog, and the closing pops the view.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "messages/wallet_messages.h"
#include "town/inventory/multi_strengthen_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Asks before a strengthen of several levels: what it spends, and how many levels it gives.
class CommonDialogMultiStrengthenLayer final : public ViewLayerOf<CommonDialogMultiStrengthenProperties> {
    void InitializeOnce() override;
    void OnClickDialog(ButtonType type);

    Handle<CommonUniqueDialog> dialog;
    std::vector<Handle<StrengthenItem>> strengthenItems;
    Handle<UILocalizationText> needMoneyText;
    Handle<UILocalizationText> executableCountMessage;
    FIELDS(dialog, strengthenItems, needMoneyText, executableCountMessage)
};

void CommonDialogMultiStrengthenLayer::InitializeOnce()
{
    const auto& arguments = *GetProperties();
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialog(type); });
    // Stops at the shorter of the two lists: with three parameters and five widgets, the last two
    // widgets are not set up here; with more parameters than widgets, the surplus is not shown.
    for (size_t i = 0; i < arguments.StrengthenItemParameters.size() && i < strengthenItems.size(); ++i)
        strengthenItems[i]->Setup(arguments.StrengthenItemParameters[i]);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // Closing starts here but the view is popped by the closed handler above, so both ways of
    // closing end in the same place.
    arguments.OnSent().Subscribe(this, [this] { dialog->Close(true); });
    dialog->Open();

    needMoneyText->Set(arguments.NeedMoney);
    dialog->GetCommonDialogButton(ButtonType::Normal1)
        ->SetNameText(
            LocalizationText::Format("CommonDialogMultiStrengthenLayer-ButtonStrengthen", arguments.ExecutableCount));
    executableCountMessage->Set(arguments.ExecutableCount);
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {{ItemType::money, 0}},
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true});
}

void CommonDialogMultiStrengthenLayer::OnClickDialog(ButtonType type)
{
    // Without a subscriber nobody would answer the request, so the press publishes nothing. Other
    // button types are ignored here.
    if (type == ButtonType::Normal1 && GetProperties()->IsRequestHeard())
        GetProperties()->TellRequested();
}

} // namespace

REGISTER_COMPONENT(CommonDialogMultiStrengthenLayer);

} // namespace Orvel
