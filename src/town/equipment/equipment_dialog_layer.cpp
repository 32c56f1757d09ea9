/*
 * Runs the dialog for one owned piece, from filling its pages to sending the requests behind its
 * buttons. Refresh looks the piece up by id, keeps it as the shared model and passes it to the
 * pages; update messages from elsewhere lead back to Refresh. The name of the calling view decides
 * what the two dialog buttons do. Changes are noted in the exit properties along the way, and
 * Close hands these to the caller when the view is popped.
 */
#include "base/containers/collections.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/repeat_click_locker.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/equipment_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/cards/equipment_disposal.h"
#include "network/apis/units/unit.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "sound/se_playback.h"
#include "town/equipment/customize_tab.h"
#include "town/equipment/equipment_dialog.h"
#include "town/equipment/recycle_tab.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/equipment_change_properties.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Equipment {
namespace {

/// One owned piece with every operation on it, in pages. Opened from the inventory, where it sells the piece, and from
/// a member's slot, where it takes the piece off, changes it for another and locks it.
class CommonEquipmentDialogLayer final : public ViewLayerOf<CommonEquipmentDialogProperties> {
public:
    // Stands for no piece: TakeOff sends it as the destination, and updates that carry it are
    // ignored.
    static constexpr int EmptyPlayerEquipmentId = EquipmentConstants::EmptyEquipmentPlayerId;

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Refresh(int playerEquipmentId, bool resetCustomizeTab, bool ignoreCustomizeTab);
    void OnUpdated(const IUpdatePlayerEquipmentMessage& update);
    void UpdateButtonColors();
    void UpdateWalletBar() const;
    void OnClickButton(ButtonType type);
    void TakeOff();
    void Sell();
    void ToggleLock();
    void Close();

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentDialog> equipmentDialog;
    Handle<CommonPushButton> lockButton;
    FIELDS(dialog, equipmentDialog, lockButton)

    Ref<EquipmentEquipment> model;
    Handle<CommonDialogButton> normal1Button;
    Handle<CommonDialogButton> normal2Button;
    // Kept between taps so that the next one can ask whether the button is still locked.
    Ref<RepeatClickLocker::LockerHandle> lockButtonClickLocker;
    // Lives as long as the layer, since several callbacks may mark it as updated before Close
    // passes it on.
    Ref<CommonEquipmentDialogExitProperties> exitProperties = New<CommonEquipmentDialogExitProperties>();
};

// The order matters. The dialog buttons are fetched before Refresh, which colours them, and
// Refresh runs before the lock button reads the model. The wallet bar comes last, because it
// depends on the page that is active.
void CommonEquipmentDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    Broker::Receive<IUpdatePlayerEquipmentMessage>().Subscribe(
        this, [this](const IUpdatePlayerEquipmentMessage& update) {
            if (update.UpdatedPlayerEquipmentId() != EmptyPlayerEquipmentId)
                OnUpdated(update);
        });
    TownBroker::CurrentOrGlobal().Receive<UpdateEquimentTabMessage>().Subscribe(this, [this] { UpdateWalletBar(); });
    TownBroker::CurrentOrGlobal().Receive<EquipmentEnhancedMessage>().Subscribe(
        this, [this] { exitProperties->SetIsUpdated(true); });

    // The answer is stored in the layer's properties because Refresh writes the flag back into the
    // tab from there. Without this, the refresh after a customisation would restore the old value.
    if (const auto customize = equipmentDialog->GetTab<CustomizeTab>())
        customize->OnCoinConfirmAnswered().Subscribe(
            this, [this](bool isOk) { GetProperties()->SetIsCheckedCustomize(isOk); });
    normal1Button = dialog->GetCommonDialogButton(ButtonType::Normal1);
    normal2Button = dialog->GetCommonDialogButton(ButtonType::Normal2);
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1 || type == ButtonType::Normal2)
            OnClickButton(type);
    });

    Refresh(arguments->PlayerEquipmentId(), false, false);

    lockButton->SetActive(arguments->LockButtonEnable());
    if (arguments->LockButtonEnable()) {
        lockButton->SetIsOn(model && model->IsLocked);
        lockButton->OnClickUp().Subscribe(this, [this] { ToggleLock(); });
    }

    dialog->OnClosed().Subscribe(this, [this] { Close(); });
    // Starts from the dialog's current parameters and replaces just the title, the buttons and the
    // first tab, so its configured contents are kept.
    CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
    parameters.title = LocalizationText::Get("CommonEquipmentDialogLayer-Title");
    parameters.buttonParameters = arguments->ButtonParameters;
    parameters.startTabIndex = 0;
    dialog->Open(parameters);
    // A single page needs no tabs.
    if (parameters.contentParameters.size() < 2)
        dialog->HideTabGroup();
    UpdateWalletBar();
}

// Makes the given piece the one on show and fills all pages from it. The id may differ from the
// piece shown before. When the entity has no such piece, the model becomes null and the pages keep
// their earlier contents; the button handlers therefore check the model first.
void CommonEquipmentDialogLayer::Refresh(int playerEquipmentId, bool resetCustomizeTab, bool ignoreCustomizeTab)
{
    const auto arguments = GetProperties();
    model = EntityRepository::Get<PlayerEquipmentEntity>()->Get(playerEquipmentId);
    if (!model)
        return;

    std::vector<Ref<MemoriaMemoria>> memorias;
    // A deck number without a deck leaves the memoria list empty, and the piece is still shown.
    if (const auto deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(arguments->DeckNumber())) {
        // Sorted by slot type, so the panel gets the memorias in a fixed order whatever order the
        // deck holds them in. Empty slots are skipped and leave no gap: with slots 1 and 3 filled,
        // the list has two entries.
        const auto slots = OrderBy(deck->BasePlayerDeck()->Memorias(),
                                   [](const Ref<IDeckMemoria>& slot) { return ToInt(slot->SlotType()); });
        for (const auto& slot : slots)
            if (auto memoria = slot->Memoria())
                memorias.push_back(std::move(memoria));
    }
    EquipmentPanel::Parameter parameter(model, std::move(memorias), true, arguments->EquipmentTargetUnitId());
    parameter.ResetCustomizeTab = resetCustomizeTab;
    parameter.IgnoreCustomizeTab = ignoreCustomizeTab;
    if (parameter.EquipmentSetParameter)
        parameter.EquipmentSetParameter->DisableDisassembleButtonColor = arguments->DisableColorDisassembleButton();
    equipmentDialog->Setup(parameter);
    if (const auto customize = equipmentDialog->GetTab<CustomizeTab>())
        customize->SetIsCheckedCustomize(arguments->IsCheckedCustomize());
    UpdateButtonColors();
}

// Decides by cause whether to follow the updated piece and how the customise page is treated. The
// two flags passed to Refresh are reset and ignore, in that order, and no case sets both.
void CommonEquipmentDialogLayer::OnUpdated(const IUpdatePlayerEquipmentMessage& update)
{
    const int updated = update.UpdatedPlayerEquipmentId();
    const bool isShown = model && updated == model->player_equipment_id;
    switch (update.Cause) {
    case EquipmentUpdateCause::UnitEquipmentSet:
        // With piece 12 on show, an update for 12 changes nothing here, while one for 15 switches
        // the dialog to 15.
        if (!isShown)
            Refresh(updated, true, false);
        return;
    case EquipmentUpdateCause::Evolution: return Refresh(updated, true, false);
    case EquipmentUpdateCause::Customize: return Refresh(updated, false, false);
    case EquipmentUpdateCause::AuraUnion:
    case EquipmentUpdateCause::AuraAbsorption:
        // Unlike the cases that follow the update to another piece, these refresh only when the
        // piece on show is the one that changed.
        if (isShown)
            Refresh(updated, false, true);
        return;
    case EquipmentUpdateCause::Other: return Refresh(updated, false, true);
    }
}

// Mirrors the conditions that OnClickButton and Sell check again at the tap, so a change to one
// needs the same change in the other. From the member view both buttons depend on the lock; from
// the inventory the first depends on whether the piece can be sold. Other views leave the colours
// alone.
void CommonEquipmentDialogLayer::UpdateButtonColors()
{
    if (!model)
        return;
    const std::string viewName = GetProperties()->ViewName();
    if (viewName == ViewNames::TownMember) {
        for (const auto& button : {normal1Button, normal2Button})
            if (button)
                button->GetButton()->SetColor(!model->IsLocked);
    } else if (viewName == ViewNames::TownInventory && normal1Button) {
        normal1Button->GetButton()->SetColor(model->IsSalable());
    }
}

void CommonEquipmentDialogLayer::UpdateWalletBar() const
{
    ActiveWalletBar bar{.IsActive = true, .IsEnabledBgImage = true, .IsInteractableChargeButton = true};
    // The strengthen page puts its stone and crystal items ahead of coin and money; an item that
    // does not exist is left out. With no active page the comparison is false, and the bar shows
    // coin and money alone.
    if (equipmentDialog->ActiveTabType() == EquipmentDialogTabType::Strengthen) {
        for (const auto& item : {ConsumableItemHelper::StoneItem(), ConsumableItemHelper::CrystalItem()})
            if (item)
                bar.WalletItems.push_back({ItemType::consumable_item, item->Id});
    }
    bar.WalletItems.push_back({ItemType::coin, 0});
    bar.WalletItems.push_back({ItemType::money, 0});
    Broker::Publish(bar);
}

void CommonEquipmentDialogLayer::OnClickButton(ButtonType type)
{
    if (!model)
        return;
    const auto arguments = GetProperties();
    const std::string viewName = arguments->ViewName();
    if (viewName == ViewNames::TownMember) {
        // The lock blocks both taking off and changing, so it is checked before the two buttons
        // part ways.
        if (model->IsLocked)
            return ShowLocalizedToast(this, "EquipmentLockingMessage");
        if (type == ButtonType::Normal1)
            return TakeOff();
        // Only the second button gets here, since the subscription lets just two types through and
        // the first has returned. The next dialog needs the unit and slot of the current piece as
        // well as its id.
        const auto change = New<TownMemberEquipmentChangeDialogProperties>();
        change->SetIsMainUnit(model->is_main_unit);
        change->SetEquipmentTargetUnitId(model->unit_id);
        change->SetEquipableUnitType(arguments->EquipableUnitType());
        change->SetEquipmentType(model->EquipmentData()->EquipmentType);
        change->SetSelectedPlayerEquipmentId(model->player_equipment_id);
        Director()
            .Push(ViewNames::TownMemberEquipmentChangeDialog, change)
            .OnResult(this, [this](const TownMemberEquipmentChangeExitProperties& changed) {
                // Set only on true, so a change dialog closed without an update does not erase an
                // earlier mark.
                if (changed.IsUpdated())
                    exitProperties->SetIsUpdated(true);
            });
    } else if (viewName == ViewNames::TownInventory && type == ButtonType::Normal1) {
        Sell();
    }
}

// Taking off is sent as an equipment change whose destination is the empty id. The caller has
// already made sure that the model exists and is not locked.
void CommonEquipmentDialogLayer::TakeOff()
{
    UnitEquipmentSetRequest request;
    request.dest_player_equipment_id = EmptyPlayerEquipmentId;
    request.is_inheritance = false;
    request.is_main_unit = model->is_main_unit;
    request.source_player_equipment_id = model->player_equipment_id;
    request.unit_id = model->unit_id;
    QueueRequest(request, this, [this](const auto&) {
        // Must precede closing the dialog, because closing leads to Close, which hands over the
        // exit properties.
        exitProperties->SetIsUpdated(true);
        PlaySe(SeType::EquipmentAttaching);
        dialog->Close(true);
    });
}

void CommonEquipmentDialogLayer::Sell()
{
    // The button's colour alone does not stop the sale, so the condition is tested again here and
    // a refusal is explained by a toast.
    if (!model->IsSalable())
        return ShowLocalizedToast(this, "EquipmentCannotSaleMessage");
    EquipmentSalePlayerEquipmentIdsRequest request;
    request.player_equipment_ids = {model->player_equipment_id};
    QueueRequest(request, this, [this](const auto&) { dialog->Close(true); });
}

void CommonEquipmentDialogLayer::ToggleLock()
{
    if (lockButtonClickLocker && lockButtonClickLocker->IsLockClick())
        return;
    // The toggle turned itself at the tap; the piece's flag says what it shows until the server answers.
    lockButton->SetIsOn(model && model->IsLocked);
    if (!model)
        return;
    // Taken before the request is sent and held in the member, so the check at the top can drop
    // repeated taps while a toast is showing.
    lockButtonClickLocker =
        ComponentLocator::Get<RepeatClickLocker>()->Lock(lockButton)->Until([] { return !IsShowingToast(); });
    EquipmentChangeLockRequest request;
    // Asks for the opposite of the stored flag, not of what the toggle shows: an unlocked piece
    // sends true.
    request.is_lock = !model->IsLocked;
    request.player_equipment_id = model->player_equipment_id;
    QueueRequest(request, this, [this](const Ref<EquipmentChangeLockResponse>& response) {
        // Looks the piece up again so that the button colours and the next tap work from the
        // entity's present state. The toggle and the toast use the flag in the response.
        model = EntityRepository::Get<PlayerEquipmentEntity>()->Get(response->player_equipment_id);
        lockButton->SetIsOn(response->is_lock);
        UpdateButtonColors();
        ShowLocalizedToast(this, response->is_lock ? "EquipmentLockedMessage" : "EquipmentUnlockedMessage");
    });
}

// Runs when a view that covered this one goes away, whatever its result. The wallet bar is
// published again for the page now active, and the recycle page, if there is one, updates its
// selection.
void CommonEquipmentDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    UpdateWalletBar();
    if (const auto recycle = equipmentDialog->GetTab<RecycleTab>())
        recycle->OnSelectionChange();
}

// Reached through the dialog's closed event, so a button that closes the dialog after its request
// and a plain dismissal share this path. It returns the collected result and then turns the wallet
// bar off.
void CommonEquipmentDialogLayer::Close()
{
    PopOwnView(exitProperties);
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

} // namespace

REGISTER_COMPONENT(CommonEquipmentDialogLayer);

} // namespace Orvel::Equipment
