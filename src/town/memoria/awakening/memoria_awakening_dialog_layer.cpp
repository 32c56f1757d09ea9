/*
 * Raises one card's awakening count by one, paid for with materials and money. Setup looks the
 * card up, builds the cost model and fills the widgets from it; a press of Normal1 sends a request
 * made from that same model, the answer starts the effect, and the end of the effect closes the
 * dialog. The flag isExecuteAwakening is set by the press and cleared if the request is given up,
 * and while it stands player updates do not refill the widgets. The view is popped once the dialog
 * reports that it has closed, so each way out goes through dialog->Close().
 */
#include "base/log.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/price_widget.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "messages/player_messages.h"
#include "messages/suppress_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/models/memoria_awakening_items_model.h"
#include "network/models/unit_update_difference.h"
#include "town/memoria/awakening/memoria_awakening_properties.h"
#include "town/memoria/awakening/memoria_awakening_widgets.h"
#include "view/view_layer.h"

namespace Orvel::Memoria {
namespace {

/// Awakens one of the player's cards once more, for its fragments or the item that stands in for them, and money; then
/// plays the show of it.
class TownMemoriaAwakeningDialogLayer final : public ViewLayerOf<TownMemoriaAwakeningDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppear() override { Setup(); }
    void OnFinishEnterAnimation() override { dialog->Open(); }

    void Setup();
    void OnAwakening(ButtonType buttonType);
    void OnResponse(const Ref<MemoriaAwakenResponse>& answer);
    void OnStoppedAwakeningEffect();
    void OnClosed();

    std::string toastLocalization;
    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> sufficientObject;
    Handle<EngineObject> insufficientObject;
    Handle<EngineObject> replacementObject;
    Handle<MemoriaAwakeningItem> mainItem;
    Handle<MemoriaAwakeningItem> replacementItem;
    Handle<Price> price;
    Handle<MemoriaAwakeningEffect> awakeningEffect;
    FIELDS(toastLocalization, dialog, sufficientObject, insufficientObject, replacementObject, mainItem,
           replacementItem, price, awakeningEffect)

    Ref<MemoriaMemoria> model;
    std::optional<MemoriaAwakeningItemsModel> itemsModel;
    bool isSufficient = false;
    Ref<MemoriaAwakenResponse> response;
    bool isExecuteAwakening = false;
};

void TownMemoriaAwakeningDialogLayer::InitializeOnce()
{
    // Skipped while an awakening is under way: Setup would replace model and itemsModel and
    // repaint the costs beneath the running effect.
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        if (!isExecuteAwakening)
            Setup();
    });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnAwakening(type); });
    awakeningEffect->OnStopped().Subscribe(this, [this] { OnStoppedAwakeningEffect(); });
}

void TownMemoriaAwakeningDialogLayer::Setup()
{
    // Left null when the card is not held, which OnAwakening checks before it uses model or
    // itemsModel.
    model = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(GetProperties()->MemoriaId());
    if (!model) {
        // A card that is not held cannot be awakened, and the dialog is not to stand with nothing in it.
        LogError("TownMemoriaAwakeningDialog: memoria ({0}) is not held", GetProperties()->MemoriaId());
        dialog->Close();
        return;
    }
    itemsModel.emplace(model);
    isSufficient = itemsModel->IsSufficient();
    sufficientObject->SetActive(isSufficient);
    insufficientObject->SetActive(!isSufficient);
    // With no money cost in the model the material rows are hidden and Setup ends here; the price,
    // the wallet bar and the button's colour stay as they were.
    if (!itemsModel->Money) {
        mainItem->SetActive(false);
        replacementItem->SetActive(false);
        replacementObject->SetActive(false);
        return;
    }

    const MemoriaAwakeningItemModel& money = *itemsModel->Money;
    // Shows the held amount of the currency to be spent. OnClosed switches the bar off again.
    Broker::Publish(ActiveWalletBar{.IsActive = true, .WalletItems = {{money.ItemType, 0}}, .IsEnabledBgImage = true});
    price->Setup(money.Consumption, money.ItemType, money.ItemId, true);
    // True marks the price as too high. Holding 500 against a cost of 800 marks it, while holding
    // exactly 800 does not.
    price->SetPriceColor(money.Possession < money.Consumption);

    const bool isSufficientItem = itemsModel->IsSufficientItem();
    const auto& replacement = itemsModel->ReplacementItem;
    // The replacement gets a row when some of it would be spent and the items suffice. Spending 3
    // of the main item and 2 of the replacement shows both rows, 0 and 5 shows the replacement
    // alone, and 5 and 0 the main item alone. When the items fall short the main row stays and is
    // filled from DisplayItem instead.
    const bool isReplacementShown = replacement && replacement->Consumption > 0 && isSufficientItem;
    const bool isMainShown = !(isReplacementShown && itemsModel->MainItem->Consumption == 0);
    mainItem->SetActive(isMainShown);
    if (isMainShown)
        mainItem->Setup(isSufficientItem ? *itemsModel->MainItem : *itemsModel->DisplayItem);
    // Asks for isSufficient as well, so it can stay hidden while the replacement's own row is
    // shown.
    replacementObject->SetActive(isSufficient && isReplacementShown);
    replacementItem->SetActive(isReplacementShown);
    if (isReplacementShown)
        replacementItem->Setup(*replacement);
    // The button is recoloured but not disabled, so that a press without enough materials still
    // reaches OnAwakening and gets its toast.
    if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
        button->GetButton()->SetColor(isSufficient);
}

void TownMemoriaAwakeningDialogLayer::OnAwakening(ButtonType buttonType)
{
    if (buttonType != ButtonType::Normal1 || !model)
        return;
    if (!isSufficient) {
        ShowLocalizedToast(this, toastLocalization);
        return;
    }
    // Raised before the request is queued, so that no player update from here on refills the
    // dialog.
    isExecuteAwakening = true;
    MemoriaAwakenRequest request;
    request.memoria_id = GetProperties()->MemoriaId();
    // The request names the count to reach, not a step: a card awakened twice sends 3.
    request.awakening_count = model->awakening_count + 1;
    request.use_items = itemsModel->ToEntities();
    // Given up, it sent nothing, and the dialog follows the wallet again.
    QueueRequest(request, this, [this](const Ref<MemoriaAwakenResponse>& answer) {
        OnResponse(answer);
    })->OnGivenUp(this, [this] { isExecuteAwakening = false; });
}

void TownMemoriaAwakeningDialogLayer::OnResponse(const Ref<MemoriaAwakenResponse>& answer)
{
    // Kept until the effect has ended, as the parameter changes are shown after it. The answer is
    // stored and the back button suppressed before Play, because an effect with nothing to play
    // reports its end from inside that call, and OnStoppedAwakeningEffect needs both done by then.
    response = answer;
    Broker::Publish(BackButtonSuppressMessage{{this, true}});
    awakeningEffect->Play(*model);
}

void TownMemoriaAwakeningDialogLayer::OnStoppedAwakeningEffect()
{
    // Lifts the suppression set in OnResponse; it must carry the same key, this layer.
    Broker::Publish(BackButtonSuppressMessage{{this, false}});
    if (response && response->Diff)
        response->Diff->ShowParameterBox();
    dialog->Close();
}

void TownMemoriaAwakeningDialogLayer::OnClosed()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
    PopOwnView();
}

} // namespace

REGISTER_COMPONENT(TownMemoriaAwakeningDialogLayer);

} // namespace Orvel::Memoria
