/*
 * Drives the training dialog through the states Select, Auto and Save. A start passes through
 * OnClickStart and its confirmations to OnStartTraining, which runs one step, a timed run or a
 * skip. Steps are worked out by the execution model against subUnitStatus and submitted
 * afterwards. FinishedTraining clears isTraining and rebuilds the buttons from `state`, so `state`
 * has to be set before it is called. isTraining, `state` and IsExecutedRequest together decide
 * whether refreshes, ticks and closing may go ahead.
 */
#include "town/member/training/training_dialog_layer.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/se_type_extensions.h"
#include "masterdata/units/unit.h"
#include "messages/item_messages.h"
#include "messages/player_messages.h"
#include "messages/suppress_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "network/models/unit_update_difference.h"
#include "town/member/status/member_profile_training.h"
#include "town/member/training/training_auto_buttons.h"
#include "town/member/training/training_item_buttons.h"
#include "town/member/training/training_report.h"
#include "town/member/training/training_status_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Training {

void TownMemberTrainingDialogLayer::InitializeOnce()
{
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        // During a run the wallet shows what UpdateUsedItem has left of the selected currency, and
        // a refresh from this message would overwrite it.
        if (IsAtRest())
            UpdateItemsByUpdatedWallet();
    });
    // Another answer may bring her drinks while the dialog is open (a live of the idle produce drops one): every rank
    // shows what she holds then, unless a step waits, whose ranks count from what it has spent.
    Broker::Receive<UpdateItemEntityMessage>().Subscribe(this, [this] {
        if (IsAtRest()) {
            UpdateSelectedItem();
            itemButtons->SetActiveSelectFrame();
        }
    });
    itemButtons->OnItemSelected().Subscribe(this, [this] {
        // Outside Select the remembered rank and id stay as they were, so that IsTrainingPossible
        // sees the difference during an auto run and the next tick stops it.
        if (state == TrainingState::Select)
            OnSelectedTrainingItem();
        // Another item closes the skip count's slider.
        autoButtons->CloseConsumptionChangesDialog();
    });
    autoButtons->OnChanged().Subscribe(this, [this] {
        UnsentRequest();
        UpdateDialogButton();
    });
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });

    dialog->CurrentParameters().title = LocalizationText::Get("TownMemberTrainingDialogLayer-01");
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        switch (type) {
        case ButtonType::Normal1:
            // SetInteractableDialogButton replaces onClickStart, so the same button either starts
            // a training or shows a toast. Presses during a submission are dropped.
            if (!submitting.IsRunning() && onClickStart)
                onClickStart();
            break;
        case ButtonType::Normal3: OnSave(); break;
        case ButtonType::Normal2: OnRestore(); break;
        case ButtonType::Alert:
            if (state == TrainingState::Auto)
                OnStop();
            break;
        default: break;
        }
    });
    onClickStart = [this] { OnClickStart(); };
    for (const UnitTrainingType type :
         {UnitTrainingType::normal, UnitTrainingType::auto_, UnitTrainingType::bulk, UnitTrainingType::skip})
        needShowConfirmationDialog[type] = ConfirmationDialogModel();

    const float bonus = EntityRepository::Get<SubUnitMemoriaEntity>()->GetBonusValue(
        SubUnitMemoriaLevelUpBonusEffectType::train_sub_unit_limit_up_ratio);
    subUnitMemoriaBonusText->Set(static_cast<double>(bonus));

    subUnit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(GetProperties()->SubUnitId());
    if (!subUnit) {
        // A frame that never opens would leave no way back.
        LogError("The training dialog was opened for sub unit {}, which the player does not have.",
                 GetProperties()->SubUnitId());
        // Set early because IsAtRest is then false and UpdateUsedItem and UpdateSelectedItem
        // return at once, so no message refreshes a dialog without a sub unit. The pop waits one
        // frame, so it happens outside this initialization.
        isClosed = true;
        RunAfterFrames(this, 1, [this] { PopView(); });
        return;
    }
    memberProfile->Setup(*subUnit);
    // The header shows her training value where other dialogs show her total power.
    memberProfile->SetTotalPowerTitle("TownMemberTrainingDialogLayer-TrainingValue");
    StatusRequest();
}

void TownMemberTrainingDialogLayer::OnLayerAppearOnce()
{
    if (!subUnit)
        return;
    itemButtons->Setup(subUnit->Unit()->CharacterId);
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    // Remembers the first item so that IsChangedCurrentItem starts out false. Otherwise the first
    // OnSelectedTrainingItem would take it for a new item and reset the skip count.
    UpdateSelectedTrainingItemRank(item->TrainingRank);
    UpdateSelectedTrainingItemId(item->Id);
    autoButtons->Setup();
    UpdateDisplay(state);
}

void TownMemberTrainingDialogLayer::OnLayerAppear()
{
    walletContents->UpdateWallets(
        true, {{ItemType::coin, ToPossession(ItemType::coin, 0)}, {ItemType::money, ToPossession(ItemType::money, 0)}},
        false);
}

// Reached after a currency confirmation. A normal training starts at once, while the other types
// still ask the auto question; isSkipFlavour only picks its text.
void TownMemberTrainingDialogLayer::StartSelectedType(bool isSkipFlavour)
{
    if (SelectedTrainingType() == UnitTrainingType::normal)
        OnStartTraining();
    else
        StartTrainingAutoConfirmationDialog(isSkipFlavour);
}

// Asks up to two questions before a start. Currency is asked about first, and its answer leads
// through StartSelectedType to the auto question for a type other than normal. With a consumable
// item only the auto question can appear, and a normal training starts straight away.
void TownMemberTrainingDialogLayer::OnClickStart()
{
    if (IsExecutedRequest())
        return;
    autoButtons->CloseConsumptionChangesDialog();
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    const UnitTrainingType type = SelectedTrainingType();
    // A skip paid with currency asks at every press, whatever its confirmation model says.
    if (item->ItemType != ItemType::consumable_item &&
        (needShowConfirmationDialog[type].IsNeedShow(item->TrainingRank) || type == UnitTrainingType::skip)) {
        if (IsCoin(item->ItemType)) {
            const auto confirm = New<CommonCoinConfirmDialogProperties>();
            confirm->SetConfirmMessage(LocalizationText::Format("TownMemberTrainingDialogLayer-ConfirmMessage",
                                                                item->UseQuantity,
                                                                itemButtons->SelectedTrainingName()));
            confirm->SetQuantity(item->UseQuantity);
            confirm->SetAddCommentLocalization(
                type == UnitTrainingType::normal ? "" : "TownMemberTrainingDialogLayer-CommentMessage");
            Director()
                .Push(ViewNames::CommonCoinConfirmDialog, confirm)
                .OnResult(this, [this](const PopCommonCoinConfirmDialogProperties& answer) {
                    if (answer.IsOk())
                        StartSelectedType(SelectedTrainingType() == UnitTrainingType::skip);
                });
            return;
        }
        const auto message = New<CommonDialogProperties>();
        // OnPopConfirmationDialog tells the two answers apart by this name and
        // AutoConfirmationDialog, as both dialogs are pushed as ViewNames::CommonDialog.
        message->SetViewName(std::string(Constants::MoneyOrCoinConfirmationDialog));
        message->SetTitle(LocalizationText::Get("TownMemberTrainingDialogLayer-33"));
        message->SetMessage(
            LocalizationText::Format("TownMemberTrainingDialogLayer-29", ToName(item->ItemType, 0).value_or("")));
        message->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
        message->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
        message->SetIsMountDialog(true);
        message->SetPrimaryButtonSeCue(ToCueName(SeType::UseCoinConfirm));
        Director()
            .Push(ViewNames::CommonDialog, message)
            .OnResult(this, [this](const PopCommonDialogProperties& answer) { OnPopConfirmationDialog(answer); });
        return;
    }
    if (type != UnitTrainingType::normal && needShowConfirmationDialog[type].IsNeedShow(item->TrainingRank))
        return StartTrainingAutoConfirmationDialog(type == UnitTrainingType::skip);
    OnStartTraining();
}

void TownMemberTrainingDialogLayer::StartTrainingAutoConfirmationDialog(bool isSkip)
{
    const auto message = New<CommonDialogProperties>();
    message->SetViewName(std::string(Constants::AutoConfirmationDialog));
    message->SetTitle(LocalizationText::Get("TownMemberTrainingDialogLayer-34"));
    message->SetMessage(
        LocalizationText::Get(isSkip ? "TownMemberTrainingDialogLayer-41" : "TownMemberTrainingDialogLayer-30"));
    message->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    message->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    message->SetIsMountDialog(true);
    Director().Push(ViewNames::CommonDialog, message).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        OnPopConfirmationDialog(answer);
    });
}

void TownMemberTrainingDialogLayer::OnPopConfirmationDialog(const PopCommonDialogProperties& result)
{
    if (result.ClickButtonType() != ViewButtonType::Primary)
        return;
    if (result.ViewName() == Constants::MoneyOrCoinConfirmationDialog)
        StartSelectedType(SelectedTrainingType() == UnitTrainingType::skip);
    else if (result.ViewName() == Constants::AutoConfirmationDialog)
        OnStartTraining();
}

void TownMemberTrainingDialogLayer::OnStartTraining()
{
    // Checked again because a request may have begun while a confirmation was open.
    if (IsExecutedRequest())
        return;
    const UnitTrainingType type = SelectedTrainingType();
    // Called only once the questions are answered, so a cancelled one leaves the model as it was.
    // A skip reports nothing to its model here.
    if (type != UnitTrainingType::skip)
        needShowConfirmationDialog[type].ShowConfirmationDialog(CurrentSelectItem()->TrainingRank);
    isTraining = true;
    SetActivateGrayoutTrainingOnRuntime(true);
    currentExecution = static_cast<int>(selectedTrainingItemRank);
    // Read before `state` becomes Auto, so a changed item does not count against the start; the
    // ticks apply that check.
    isNextTrainingPossible = IsTrainingPossible();
    state = TrainingState::Auto;

    switch (type) {
    case UnitTrainingType::auto_:
    case UnitTrainingType::bulk:
        statusAfter->SetActivateResultStatus(true);
        UpdateDisplay(TrainingState::Auto);
        AutoTraining(type == UnitTrainingType::bulk);
        break;
    case UnitTrainingType::skip:
        // A skip has no ticks, so `state` returns to Select, while isTraining stays true and keeps
        // IsAtRest false.
        state = TrainingState::Select;
        UpdateDisplay(state);
        if (isNextTrainingPossible)
            SkipRequest();
        else
            FinishedTraining(TrainingState::Select);
        break;
    default:
        // Training dereferences Current(), so a null one has to be turned away here.
        if (!isNextTrainingPossible || !Current()) {
            state = TrainingState::Select;
            FinishedTraining(TrainingState::Select);
            break;
        }
        // Save rather than Auto, so that Training does not disable the Normal2 and Normal3
        // buttons.
        state = TrainingState::Save;
        Training(false, 1, false);
        NormalTrainingAfter();
        break;
    }
}

void TownMemberTrainingDialogLayer::Training(bool isAuto, int bulkCount, bool isBulk)
{
    if (isTraining && state == TrainingState::Auto) {
        SetInteractableDialogButton(ButtonType::Normal2, false);
        SetInteractableDialogButton(ButtonType::Normal3, false);
    }
    TrainingExecutionModel* current = Current();
    current->SetIsAuto(isAuto);
    current->Training(*subUnitStatus, bulkCount, isBulk, SelectedTrainingType(), CurrentSelectItem());
}

void TownMemberTrainingDialogLayer::NormalTrainingAfter()
{
    if (Current()->ExecutionCountExcludingUnsent() == 0) {
        // The tables could not draw the step: nothing ran, so there is nothing to keep.
        state = TrainingState::Select;
        return FinishedTraining(TrainingState::Select);
    }
    UpdateUsedItem(Constants::MinExecutedCount);
    statusAfter->SetActivateResultStatus(true);
    // UpdateStatusAfter does nothing once isTraining is false, so it has to come before
    // FinishedTraining, which clears the flag.
    UpdateStatusAfter(subUnitStatus->AfterBaseParameter, subUnitStatus->DiffBaseParameter);
    FinishedTraining(TrainingState::Save);
}

void TownMemberTrainingDialogLayer::AutoTraining(bool isBulk)
{
    // This is 10 counted steps for an auto run and 100 for a quick one.
    passingExecutedCount = Constants::GetPassingExecutedCount(isBulk);
    autoTimer.DropAll();
    // The first tick runs at once. It may already end the run, for example on a failed step, and
    // then no timer is started.
    AutoTick(isBulk);
    if (state == TrainingState::Auto)
        RunEvery(autoTimer, trainingSpanMilliseconds / 1000, [this, isBulk] { AutoTick(isBulk); });
}

void TownMemberTrainingDialogLayer::AutoTick(bool isBulk)
{
    // A tick left over after the run has ended only drops the timers. A tick during a request does
    // nothing but keeps its timer, so the run goes on once the request is over.
    if (state != TrainingState::Auto)
        return autoTimer.DropAll();
    if (IsExecutedRequest())
        return;
    if (!IsTrainingPossible())
        return OnStop();
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    // With 25 uses left, a quick run asks for 10, 10 and then 5 steps.
    const int bulkCount =
        isBulk ? static_cast<int>(std::min<int64_t>(item->MaxExecutableCount(), Constants::QuickAutoExecutedCount))
               : Constants::NormalAutoExecutedCount;
    TrainingExecutionModel* current = Current();
    const int before = current->ExecutionCountExcludingUnsent();
    Training(true, bulkCount, isBulk);
    // The items are charged for the steps that were counted, not for bulkCount, which is only what
    // was asked for.
    const int added = current->ExecutionCountExcludingUnsent() - before;
    if (added == 0) {
        // The tables could not draw the step; the run ends with what it has.
        isNeedWaitTraining = false;
        return OnStop();
    }
    AutoTrainingAfter();
    UpdateUsedItem(added);
    isNextTrainingPossible = IsTrainingPossible();
    // After a failed step AutoTrainingAfter has already moved to Save. Going on to OnStop would
    // put `state` back to Select and take the choice away from the player.
    if (!current->IsSuccess)
        return;
    // A stop that was asked for before the first step is carried out here, now that a step has
    // been counted.
    if (isNeedWaitTraining) {
        isNeedWaitTraining = false;
        return OnStop();
    }
    // A report is made only when another step can follow; otherwise the next tick reaches OnStop,
    // which submits what has been run. Counting from 0, a quick run at 10 steps a tick gets here
    // on its tenth tick.
    if (current->ExecutionCountExcludingUnsent() >= passingExecutedCount &&
        CurrentSelectItem()->IsEnoughUseItem(CurrentSelectItem()->UseQuantity) && isNextTrainingPossible)
        PassingRequest();
}

void TownMemberTrainingDialogLayer::AutoTrainingAfter()
{
    UpdateStatusAfter(subUnitStatus->AfterBaseParameter, subUnitStatus->DiffBaseParameter);
    statusBefore->Setup(subUnitStatus->BeforeParameter, maxBaseParameter);
    // A success is taken over at once and the run goes on, while a failure halts it in Save until
    // the player saves or restores.
    if (Current()->IsSuccess) {
        subUnitStatus->OnSave();
        return;
    }
    state = TrainingState::Save;
    // A stop asked for before this failed first step would otherwise end the next run after its first tick.
    isNeedWaitTraining = false;
    autoTimer.DropAll();
    FinishedTraining(TrainingState::Save);
}

void TownMemberTrainingDialogLayer::OnStop()
{
    TrainingExecutionModel* current = Current();
    // With no step counted yet and one still possible, the stop is put off: `state` stays Auto,
    // the ticks go on, and AutoTick calls here again once a step has been counted.
    if (isTraining && current && current->ExecutionCount() == 0 && isNextTrainingPossible) {
        isNeedWaitTraining = true;
        return;
    }
    state = TrainingState::Select;
    autoTimer.DropAll();
    statusAfter->SetActivateResultStatus(false);
    statusAfter->ResetColorOfBalloon();
    // During a run isTraining stays true here, which holds PopWhenQuiet back. FinishedTraining is
    // called directly only when no run is active.
    if (isTraining)
        RunRoutine(this, TrySubmitRequest(true));
    else
        FinishedTraining(TrainingState::Select);
}

void TownMemberTrainingDialogLayer::OnSave()
{
    state = TrainingState::Select;
    UpdateDisplay(state);
    statusAfter->SetActivateResultStatus(false);
    statusAfter->ResetColorOfBalloon();
    RunRoutine(this, TrySubmitRequest(true));
}

void TownMemberTrainingDialogLayer::OnRestore()
{
    state = TrainingState::Select;
    UpdateActiveDialogButtons(state);
    statusAfter->SetActivateResultStatus(false);
    statusAfter->ResetColorOfBalloon();
    // Restoring submits as well; the flag is what tells it from OnSave.
    RunRoutine(this, TrySubmitRequest(false));
}

// `finished` only picks how the items are refreshed; the buttons and the grayout follow the member
// `state`.
void TownMemberTrainingDialogLayer::FinishedTraining(TrainingState finished)
{
    isTraining = false;
    if (finished == TrainingState::Save) {
        UpdateUsedItem(0);
    } else {
        TrainingExecutionModel* current = Current();
        // A failed step that is still unsent has already spent its items, so the counts that
        // include this are kept instead of being renewed by UpdateSelectedItem.
        if (!current || current->UnsentFailedExecutionCount == 0)
            UpdateSelectedItem();
        else
            UpdateUsedItem(0);
        itemButtons->SetActiveSelectFrame();
    }
    OnSelectedTrainingItem();
    UpdateActiveDialogButtons(state);
    UpdateDialogButton();
    SetActivateGrayoutTrainingOnRuntime(state == TrainingState::Save);
}

void TownMemberTrainingDialogLayer::UpdateUsedItem(int count)
{
    if (isClosed)
        return;
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    // Read before UpdateItems, while `lowered` is read after it. If that call takes the selected
    // coins from 300 to 250, the wallet is given 250 coins and the unchanged money. A negative
    // remainder is shown as 0.
    const int64_t coin = item->ItemType == ItemType::coin ? item->Possession : ToPossession(ItemType::coin, 0);
    const int64_t money = item->ItemType == ItemType::money ? item->Possession : ToPossession(ItemType::money, 0);
    itemButtons->UpdateItems(selectedTrainingItemRank, count);
    if (IsCurrency(item->ItemType)) {
        const int64_t lowered = std::max<int64_t>(item->Possession, 0);
        walletContents->UpdateWallets(true,
                                      {{ItemType::coin, item->ItemType == ItemType::coin ? lowered : coin},
                                       {ItemType::money, item->ItemType == ItemType::money ? lowered : money}},
                                      true);
    }
    itemButtons->UpdateItemsTexts();
    UpdateDialogButton();
}

void TownMemberTrainingDialogLayer::UpdateSelectedItem()
{
    if (isClosed)
        return;
    itemButtons->UpdateSelectedItem();
    itemButtons->UpdateItemsTexts();
    // Has to come before OnSelectedTrainingItem, which stores the new rank and id. Here
    // selectedTrainingItemRank still names the old rank, so that is the one whose confirmation is
    // reset.
    if (IsChangedCurrentItem())
        needShowConfirmationDialog[SelectedTrainingType()].ResetConfirmationDialog(selectedTrainingItemRank);
    OnSelectedTrainingItem();
}

void TownMemberTrainingDialogLayer::OnSelectedTrainingItem()
{
    if (IsChangedCurrentItem()) {
        // Both calls run before the new rank and id are stored, so IsChangedCurrentItem is still
        // true during them. ResetExecutedCount also publishes `changed`, whose handler calls
        // UnsentRequest and UpdateDialogButton again.
        UnsentRequest();
        autoButtons->ResetExecutedCount();
    }
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    UpdateSelectedTrainingItemRank(item->TrainingRank);
    UpdateSelectedTrainingItemId(item->Id);
    UpdateDialogButton();
}

// True when no run is active, no result awaits a choice and no step is counted; a null execution
// counts as no steps. It stays false until the status request has finished, and again after
// closing.
bool TownMemberTrainingDialogLayer::IsAtRest()
{
    TrainingExecutionModel* current = Current();
    return !isClosed && isFinishedStatusRequest && !isTraining && state != TrainingState::Save &&
           (!current || current->ExecutionCount() == 0);
}

void TownMemberTrainingDialogLayer::UpdateItemsByUpdatedWallet()
{
    itemButtons->UpdateItemByUpdatedWallet();
    itemButtons->UpdateItemsTexts();
    itemButtons->SetActiveSelectFrame();
    OnSelectedTrainingItem();
    SetActivateGrayoutTrainingOnRuntime(state == TrainingState::Save);
    UpdateDialogButton();
    walletContents->UpdateWallets(
        true, {{ItemType::coin, ToPossession(ItemType::coin, 0)}, {ItemType::money, ToPossession(ItemType::money, 0)}},
        true);
}

bool TownMemberTrainingDialogLayer::IsChangedCurrentItem() const
{
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    return item->Id != selectedTrainingItemId || item->TrainingRank != selectedTrainingItemRank;
}

bool TownMemberTrainingDialogLayer::CoversOneUse() const
{
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    return itemButtons->MarkedIndex() >= 0 && item->IsEnoughUseItem(item->UseQuantity);
}

bool TownMemberTrainingDialogLayer::IsTrainingPossible() const
{
    // A changed item matters only in Auto, where the run must not go on with an item other than
    // the one it began with. In Select it is simply the next item to train with.
    return CoversOneUse() && !(IsChangedCurrentItem() && state == TrainingState::Auto) && !statusBefore->IsStatusMax();
}

void TownMemberTrainingDialogLayer::UpdateDialogButton()
{
    const bool isSkip = SelectedTrainingType() == UnitTrainingType::skip;
    // A full status blocks the start only in Select, and a skip also needs a count of at least 1.
    // One use must be covered in any state.
    const bool isInteractable = !(state == TrainingState::Select && statusBefore->IsStatusMax()) &&
                                !(isSkip && autoButtons->ExecutedCount < 1) && CoversOneUse();
    SetInteractableDialogButton(ButtonType::Normal1, isInteractable);
    dialog->IsDisableBgButton = state == TrainingState::Save;
    // The skip slider takes its limit from this field, so the limit is only as recent as the last
    // call here.
    autoButtons->MaxExecutableCount = CurrentSelectItem()->MaxExecutableCount();
    autoButtons->SetGrayoutExecutedCount(autoButtons->MaxExecutableCount < 1);
}

void TownMemberTrainingDialogLayer::SetActiveDialogButton(ButtonType type, bool isShown)
{
    if (const Handle<CommonDialogButton> button = dialog->GetCommonDialogButton(type))
        button->SetActive(isShown);
}

void TownMemberTrainingDialogLayer::SetInteractableDialogButton(ButtonType type, bool isInteractable)
{
    const Handle<CommonDialogButton> button = dialog->GetCommonDialogButton(type);
    if (!button)
        return;
    // The start button stays pressable when it is blocked: only its colour and onClickStart
    // change, so that a press can say why. The other buttons are given the interactable state
    // itself.
    if (type != ButtonType::Normal1) {
        button->SetInteractable(isInteractable);
        return;
    }
    button->GetButton()->SetColor(isInteractable);
    if (isInteractable) {
        onClickStart = [this] { OnClickStart(); };
        return;
    }
    onClickStart = [this] {
        // Worked out at the press, not when the button was blocked. A full status comes first: a
        // skip without a count then gets the text ending in 31, not the one ending in 40.
        const bool isSkipWithoutCount =
            SelectedTrainingType() == UnitTrainingType::skip && autoButtons->ExecutedCount < 1;
        ShowLocalizedToast(this, isSkipWithoutCount && !statusBefore->IsStatusMax()
                                     ? "TownMemberTrainingDialogLayer-40"
                                     : "TownMemberTrainingDialogLayer-31");
    };
}

void TownMemberTrainingDialogLayer::UpdateActiveDialogButtons(TrainingState shown)
{
    for (const ButtonType type : {ButtonType::Back, ButtonType::Normal1, ButtonType::Normal2, ButtonType::Normal3,
                                  ButtonType::Alert, ButtonType::Any})
        SetActiveDialogButton(type, false);
    // This enables the shown buttons, the start button included, whatever the items allow.
    // UpdateDisplay and FinishedTraining call UpdateDialogButton afterwards to apply the real
    // condition to the start.
    for (const ButtonType type : ActiveDialogButtons(shown)) {
        SetActiveDialogButton(type, true);
        SetInteractableDialogButton(type, true);
    }
    if (shown == TrainingState::Auto) {
        SetInteractableDialogButton(ButtonType::Normal2, false);
        SetInteractableDialogButton(ButtonType::Normal3, false);
    } else if (shown == TrainingState::Save) {
        SetInteractableDialogButton(ButtonType::Alert, false);
    }
}

void TownMemberTrainingDialogLayer::UpdateDisplay(TrainingState shown)
{
    UpdateActiveDialogButtons(shown);
    UpdateDialogButton();
}

void TownMemberTrainingDialogLayer::SetActivateGrayoutTrainingOnRuntime(bool isActive)
{
    autoButtonGrayoutObject->SetActive(isActive);
    itemButtons->SetGrayoutMaskOfItems(isActive);
    itemButtons->SetInteractableItems(!isActive);
}

void TownMemberTrainingDialogLayer::UpdateStatusAfter(const TrainingMemberParameterModel& after,
                                                      const TrainingMemberParameterModel& diff)
{
    if (!isTraining || isClosed)
        return;
    statusAfter->SetupResultParameter(after, diff);
    // The change beside the value is the value less the one that she holds: the value of the parameters' changes
    // alone is rounded down on its own, and could read one off it.
    statusAfter->UpdateTrainingValue(after.TrainingValue,
                                     after.TrainingValue - subUnitStatus->BeforeParameter.TrainingValue);
}

void TownMemberTrainingDialogLayer::ShowBefore()
{
    memberProfile->SetTotalPower(subUnitStatus->CurrentParameter.TrainingValue);
    statusBefore->Setup(subUnitStatus->CurrentParameter, maxBaseParameter);
    statusMax->SetActive(statusBefore->IsStatusMax());
}

void TownMemberTrainingDialogLayer::OnClose()
{
    // Set first so that UpdateUsedItem, UpdateSelectedItem and UpdateStatusAfter leave the widgets
    // alone while the run winds down. OnStop may only put the stop off, so a step can still run
    // after this.
    isClosed = true;
    if (isTraining)
        OnStop();
    else
        UnsentRequest();
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    RunRoutine(this, PopWhenQuiet());
}

// Waits out the run and a request that is still under way, so that the view is not popped in the
// middle of a submission.
Routine TownMemberTrainingDialogLayer::PopWhenQuiet()
{
    co_await WaitWhile([this] { return isTraining || IsExecutedRequest(); });
    PopOwnView();
}

UnitTrainingType TownMemberTrainingDialogLayer::SelectedTrainingType() const
{
    return autoButtons->SelectedTrainingType;
}

Ref<TrainingItemModel> TownMemberTrainingDialogLayer::CurrentSelectItem() const
{
    return itemButtons->SelectedItem();
}

REGISTER_COMPONENT(TownMemberTrainingDialogLayer);

} // namespace Orvel::Training
