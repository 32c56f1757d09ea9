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
#include "messages/player_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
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
#include "town/member/training/training_messages.h"
#include "town/member/training/training_models.h"
#include "town/member/training/training_properties.h"
#include "town/member/training/training_report.h"
#include "town/member/training/training_status_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <map>

namespace Orvel::Training {

namespace {

NAMED_ENUM(TrainingState, Select = 0, Auto, Save);

/// The dialog's buttons in each state: start or close while choosing, and discard, keep or stop once trained.
const std::vector<ButtonType>& ActiveDialogButtons(TrainingState state)
{
    static const std::vector<ButtonType> choosing{ButtonType::Back, ButtonType::Normal1};
    static const std::vector<ButtonType> trained{ButtonType::Normal2, ButtonType::Normal3, ButtonType::Alert};
    return state == TrainingState::Select ? choosing : trained;
}

/// Which spend and auto confirmations are still due, per rank, while the dialog stays open.
class ConfirmationDialogModel {
public:
    ConfirmationDialogModel()
    {
        for (int rank = 1; rank <= 4; ++rank)
            needShowDialog[static_cast<TrainingItemRank>(rank)] = true;
    }
    bool IsNeedShow(TrainingItemRank rank) const
    {
        const auto found = needShowDialog.find(rank);
        return found != needShowDialog.end() && found->second;
    }
    void ShowConfirmationDialog(TrainingItemRank rank) { needShowDialog[rank] = false; }
    void ResetConfirmationDialog(TrainingItemRank rank) { needShowDialog[rank] = true; }

private:
    std::map<TrainingItemRank, bool> needShowDialog;
};

bool IsCurrency(ItemType type)
{
    return type == ItemType::coin || type == ItemType::money;
}

/// Trains one member: normal steps that the player keeps or discards, auto and quick runs that tick until the first
/// failure, and skips that the server runs. The device draws every step and reports them for the server to replay.
class TownMemberTrainingDialogLayer final : public ViewLayerOf<TownMemberTrainingDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    void OnClickStart();
    void OnStartTraining();
    void StartTrainingAutoConfirmationDialog(bool isSkip);
    void OnPopConfirmationDialog(const PopCommonDialogProperties& result);
    void StartSelectedType(bool isSkipFlavour);
    void Training(bool isAuto, int bulkCount, bool isBulk);
    void NormalTrainingAfter();
    void AutoTraining(bool isBulk);
    void AutoTick(bool isBulk);
    void AutoTrainingAfter();
    void OnStop();
    void OnSave();
    void OnRestore();
    void FinishedTraining(TrainingState finished);
    void UpdateUsedItem(int count);
    void UpdateDialogButton();
    void UpdateActiveDialogButtons(TrainingState shown);
    void SetActiveDialogButton(ButtonType type, bool isShown);
    void SetInteractableDialogButton(ButtonType type, bool isInteractable);
    void SetActivateGrayoutTrainingOnRuntime(bool isActive);
    void UpdateItemsByUpdatedWallet();
    void OnSelectedTrainingItem();
    void UpdateSelectedTrainingItemRank(TrainingItemRank rank) { selectedTrainingItemRank = rank; }
    void UpdateSelectedTrainingItemId(int id) { selectedTrainingItemId = id; }
    void UpdateSelectedItem();
    bool IsChangedCurrentItem() const;
    bool IsTrainingPossible() const;
    void UpdateStatusAfter(const TrainingMemberParameterModel& after, const TrainingMemberParameterModel& diff);
    void OnClose();
    Routine PopWhenQuiet();
    void UpdateDisplay(TrainingState shown);
    void ShowBefore();

    void StatusRequest();
    Routine TrySubmitRequest(bool isApply);
    void SubmitRequest(bool isApply);
    void PassingRequest();
    void UnsentRequest();
    void SkipRequest();
    void UpdateTrainingSeeds(const std::vector<Ref<UnitTrainingSeed>>& seeds);
    void ShowParameterBox();
    /// A request that will never be answered ends what waits for it.
    void OnRequestGivenUp(bool& flag);
    /// Through the task queue; `onGivenUp` runs instead of `onResponse` when the queue drops the request unanswered.
    template <class Request>
    void Send(Request request, bool isBlockTap, typename RequestTask<Request>::Callback onResponse,
              std::function<void()> onGivenUp)
    {
        const auto task = APIRequestTask::ToTask(std::move(request), isBlockTap);
        AddToTaskQueue(task->OnResponse(this, std::move(onResponse))->OnGivenUp(this, std::move(onGivenUp)));
    }

    bool IsExecutedRequest() const
    {
        return isExecutedPassingRequest || isExecutedSubmitRequest || isExecutedSkipRequest;
    }
    UnitTrainingType SelectedTrainingType() const { return autoButtons->SelectedTrainingType; }
    Ref<TrainingItemModel> CurrentSelectItem() const { return itemButtons->SelectedItem(); }
    bool CoversOneUse() const;

    Handle<CommonUniqueDialog> dialog;
    Handle<TrainingMemberItemButtons> itemButtons;
    Handle<TrainingMemberAutoButtons> autoButtons;
    Handle<MemberProfileTraining> memberProfile;
    Handle<EngineObject> autoButtonGrayoutObject;
    Handle<UILocalizationText> subUnitMemoriaBonusText;
    Handle<TrainingMemberStatusBefore> statusBefore;
    Handle<TrainingMemberStatusAfter> statusAfter;
    Handle<EngineObject> statusMax;
    double trainingSpanMilliseconds = 200;
    Handle<TrainingWalletContents> walletContents;
    FIELDS(dialog, itemButtons, autoButtons, memberProfile, autoButtonGrayoutObject, subUnitMemoriaBonusText,
           statusBefore, statusAfter, statusMax, trainingSpanMilliseconds, walletContents)

    std::map<int, TrainingExecutionModel> trainingExecutionList;
    TrainingState state = TrainingState::Select;
    TrainingItemRank selectedTrainingItemRank = TrainingItemRank::C;
    int selectedTrainingItemId = 0;
    std::optional<TrainingStatusModel> subUnitStatus;
    UnitTrainingStatus maxBaseParameter;
    Ref<UnitPlayerSubUnit> subUnit;
    /// The rank of the running or last run, whose model is in `trainingExecutionList`.
    std::optional<int> currentExecution;
    std::map<UnitTrainingType, ConfirmationDialogModel> needShowConfirmationDialog;
    int passingExecutedCount = Constants::PassingExecutedCount;
    std::function<void()> onClickStart;
    bool isTraining = false;
    bool isNeedWaitTraining = false;
    bool isNextTrainingPossible = false;
    bool isFinishedStatusRequest = false;
    bool isExecutedPassingRequest = false;
    bool isExecutedSubmitRequest = false;
    bool isExecutedSkipRequest = false;
    bool isClosed = false;
    Lifetime autoTimer;

    TrainingExecutionModel* Current()
    {
        if (!currentExecution)
            return nullptr;
        const auto found = trainingExecutionList.find(*currentExecution);
        return found == trainingExecutionList.end() ? nullptr : &found->second;
    }
};

void TownMemberTrainingDialogLayer::InitializeOnce()
{
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        TrainingExecutionModel* current = Current();
        if (!isClosed && isFinishedStatusRequest && !isTraining && state != TrainingState::Save &&
            (!current || current->ExecutionCount() == 0))
            UpdateItemsByUpdatedWallet();
    });
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<TrainingItemSelectedMessage>().Subscribe(this, [this] {
            if (state == TrainingState::Select)
                OnSelectedTrainingItem();
        });
        town->Receive<TrainingSelectedAnyAutoMessage>().Subscribe(this, [this] {
            UnsentRequest();
            UpdateDialogButton();
        });
    }
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });

    dialog->CurrentParameters().title = LocalizationText::Get("TownMemberTrainingDialogLayer-01");
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        switch (type) {
        case ButtonType::Normal1:
            if (!isExecutedSubmitRequest && onClickStart)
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

void TownMemberTrainingDialogLayer::StartSelectedType(bool isSkipFlavour)
{
    if (SelectedTrainingType() == UnitTrainingType::normal)
        OnStartTraining();
    else
        StartTrainingAutoConfirmationDialog(isSkipFlavour);
}

void TownMemberTrainingDialogLayer::OnClickStart()
{
    if (IsExecutedRequest())
        return;
    TownBroker::PublishIfInTown(TrainingConsumptionChangesDialogCloseMessage{});
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    const UnitTrainingType type = SelectedTrainingType();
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
    if (IsExecutedRequest())
        return;
    const UnitTrainingType type = SelectedTrainingType();
    if (type != UnitTrainingType::skip)
        needShowConfirmationDialog[type].ShowConfirmationDialog(CurrentSelectItem()->TrainingRank);
    isTraining = true;
    SetActivateGrayoutTrainingOnRuntime(true);
    currentExecution = static_cast<int>(selectedTrainingItemRank);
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
        state = TrainingState::Select;
        UpdateDisplay(state);
        if (isNextTrainingPossible)
            SkipRequest();
        else
            FinishedTraining(TrainingState::Select);
        break;
    default:
        if (!isNextTrainingPossible || !Current()) {
            state = TrainingState::Select;
            FinishedTraining(TrainingState::Select);
            break;
        }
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
    UpdateStatusAfter(subUnitStatus->AfterBaseParameter, subUnitStatus->DiffBaseParameter);
    FinishedTraining(TrainingState::Save);
}

void TownMemberTrainingDialogLayer::AutoTraining(bool isBulk)
{
    passingExecutedCount = Constants::GetPassingExecutedCount(isBulk);
    autoTimer.DropAll();
    AutoTick(isBulk);
    if (state == TrainingState::Auto)
        RunEvery(autoTimer, trainingSpanMilliseconds / 1000, [this, isBulk] { AutoTick(isBulk); });
}

void TownMemberTrainingDialogLayer::AutoTick(bool isBulk)
{
    if (state != TrainingState::Auto)
        return autoTimer.DropAll();
    if (IsExecutedRequest())
        return;
    if (!IsTrainingPossible())
        return OnStop();
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    const int bulkCount =
        isBulk ? static_cast<int>(std::min<int64_t>(item->MaxExecutableCount(), Constants::QuickAutoExecutedCount))
               : Constants::NormalAutoExecutedCount;
    TrainingExecutionModel* current = Current();
    const int before = current->ExecutionCountExcludingUnsent();
    Training(true, bulkCount, isBulk);
    const int added = current->ExecutionCountExcludingUnsent() - before;
    if (added == 0) {
        // The tables could not draw the step; the run ends with what it has.
        isNeedWaitTraining = false;
        return OnStop();
    }
    AutoTrainingAfter();
    UpdateUsedItem(added);
    isNextTrainingPossible = IsTrainingPossible();
    if (!current->IsSuccess)
        return;
    if (isNeedWaitTraining) {
        isNeedWaitTraining = false;
        return OnStop();
    }
    if (current->ExecutionCountExcludingUnsent() >= passingExecutedCount &&
        CurrentSelectItem()->IsEnoughUseItem(CurrentSelectItem()->UseQuantity) && isNextTrainingPossible)
        PassingRequest();
}

void TownMemberTrainingDialogLayer::AutoTrainingAfter()
{
    UpdateStatusAfter(subUnitStatus->AfterBaseParameter, subUnitStatus->DiffBaseParameter);
    statusBefore->Setup(subUnitStatus->BeforeParameter, maxBaseParameter);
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
    if (isTraining && current && current->ExecutionCount() == 0 && isNextTrainingPossible) {
        isNeedWaitTraining = true;
        return;
    }
    state = TrainingState::Select;
    autoTimer.DropAll();
    statusAfter->SetActivateResultStatus(false);
    statusAfter->ResetColorOfBalloon();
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
    RunRoutine(this, TrySubmitRequest(false));
}

void TownMemberTrainingDialogLayer::FinishedTraining(TrainingState finished)
{
    isTraining = false;
    if (finished == TrainingState::Save) {
        UpdateUsedItem(0);
    } else {
        TrainingExecutionModel* current = Current();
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
    if (IsChangedCurrentItem())
        needShowConfirmationDialog[SelectedTrainingType()].ResetConfirmationDialog(selectedTrainingItemRank);
    OnSelectedTrainingItem();
}

void TownMemberTrainingDialogLayer::OnSelectedTrainingItem()
{
    if (IsChangedCurrentItem()) {
        UnsentRequest();
        autoButtons->ResetExecutedCount();
    }
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    UpdateSelectedTrainingItemRank(item->TrainingRank);
    UpdateSelectedTrainingItemId(item->Id);
    UpdateDialogButton();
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
    return CoversOneUse() && !(IsChangedCurrentItem() && state == TrainingState::Auto) && !statusBefore->IsStatusMax();
}

void TownMemberTrainingDialogLayer::UpdateDialogButton()
{
    const bool isSkip = SelectedTrainingType() == UnitTrainingType::skip;
    const bool isInteractable = !(state == TrainingState::Select && statusBefore->IsStatusMax()) &&
                                !(isSkip && autoButtons->ExecutedCount < 1) && CoversOneUse();
    SetInteractableDialogButton(ButtonType::Normal1, isInteractable);
    dialog->IsDisableBgButton = state == TrainingState::Save;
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
    statusAfter->UpdateTrainingValue(after.TrainingValue, diff.TrainingValue);
}

void TownMemberTrainingDialogLayer::ShowBefore()
{
    memberProfile->SetTotalPower(subUnitStatus->CurrentParameter.TrainingValue);
    statusBefore->Setup(subUnitStatus->CurrentParameter, maxBaseParameter);
    statusMax->SetActive(statusBefore->IsStatusMax());
}

void TownMemberTrainingDialogLayer::OnClose()
{
    isClosed = true;
    if (isTraining)
        OnStop();
    else
        UnsentRequest();
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    RunRoutine(this, PopWhenQuiet());
}

Routine TownMemberTrainingDialogLayer::PopWhenQuiet()
{
    co_await WaitWhile([this] { return isTraining || IsExecutedRequest(); });
    PopView();
}

void TownMemberTrainingDialogLayer::OnRequestGivenUp(bool& flag)
{
    flag = false;
    autoTimer.DropAll();
    state = TrainingState::Select;
    if (subUnitStatus)
        subUnitStatus->OnRestore();
    if (isTraining || !isClosed)
        FinishedTraining(TrainingState::Select);
}

void TownMemberTrainingDialogLayer::StatusRequest()
{
    UnitTrainingStatusRequest request;
    request.unit_id = subUnit->character->unit_id;
    Send(
        std::move(request), true,
        [this](const Ref<UnitTrainingStatusResponse>& response) {
            trainingExecutionList.clear();
            for (const Ref<UnitTrainingSeed>& seed : response->training_seeds)
                trainingExecutionList.insert_or_assign(seed->training_id, TrainingExecutionModel(Clone(seed)));
            subUnitStatus.emplace(subUnit->Unit()->Id, *response->before_base_parameter, *response->max_base_parameter);
            maxBaseParameter = *response->max_base_parameter;
            statusBefore->Setup(*response->before_base_parameter, maxBaseParameter);
            statusMax->SetActive(statusBefore->IsStatusMax());
            statusAfter->Setup(subUnitStatus->CurrentParameter.TrainingValue);
            memberProfile->SetTotalPower(subUnitStatus->CurrentParameter.TrainingValue);
            statusAfter->SetActivateResultStatus(false);
            isFinishedStatusRequest = true;
            dialog->Open();
            UpdateActiveDialogButtons(state);
            UpdateDialogButton();
        },
        [this] { RunAfterFrames(this, 1, [this] { PopView(); }); });
}

Routine TownMemberTrainingDialogLayer::TrySubmitRequest(bool isApply)
{
    co_await WaitWhile([this] { return IsExecutedRequest(); });
    SubmitRequest(isApply);
}

void TownMemberTrainingDialogLayer::SubmitRequest(bool isApply)
{
    TrainingExecutionModel* current = Current();
    if (!current || !IsFinalReportDue(*current, isApply, CoversOneUse())) {
        if (current)
            current->ResetExecutionCount(false);
        subUnitStatus->OnRestore();
        return FinishedTraining(state);
    }
    std::deque<bool> flags = TakeExecutionFlags(*current, true);
    if (flags.empty())
        return FinishedTraining(state);
    flags.back() = isApply;
    UnitTrainingSubmitRequest request;
    request.execution = std::move(flags);
    request.training_seed = Clone(current->GetUnitTrainingSeed());
    request.training_type = ToInt(SelectedTrainingType());
    request.use_item_id = CurrentSelectItem()->Id;
    request.use_item_type = ToInt(CurrentSelectItem()->ItemType);
    isExecutedSubmitRequest = true;
    const UnitTrainingType type = SelectedTrainingType();
    Send(
        std::move(request), false,
        [this, isApply, type](const Ref<UnitTrainingSubmitResponse>& response) {
            UpdateTrainingSeeds(response->training_seeds);
            if (isApply) {
                subUnitStatus->OnSave();
                ShowParameterBox();
            } else {
                if (type == UnitTrainingType::bulk)
                    ShowParameterBox();
                subUnitStatus->OnRestore();
            }
            FinishedTraining(state);
            isExecutedSubmitRequest = false;
            if (!isClosed)
                ShowBefore();
        },
        [this] { OnRequestGivenUp(isExecutedSubmitRequest); });
}

void TownMemberTrainingDialogLayer::PassingRequest()
{
    TrainingExecutionModel* current = Current();
    if (IsExecutedRequest() || !current || current->ExecutionCount() == 0)
        return;
    std::deque<bool> flags = TakeExecutionFlags(*current, false);
    if (flags.empty())
        return;
    UnitTrainingPassingRequest request;
    request.execution = std::move(flags);
    request.training_seed = Clone(current->GetUnitTrainingSeed());
    request.training_type = ToInt(SelectedTrainingType());
    request.use_item_id = CurrentSelectItem()->Id;
    request.use_item_type = ToInt(CurrentSelectItem()->ItemType);
    isExecutedPassingRequest = true;
    Send(
        std::move(request), false,
        [this](const Ref<UnitTrainingPassingResponse>&) { isExecutedPassingRequest = false; },
        [this] { OnRequestGivenUp(isExecutedPassingRequest); });
}

void TownMemberTrainingDialogLayer::UnsentRequest()
{
    const auto found = trainingExecutionList.find(static_cast<int>(selectedTrainingItemRank));
    if (IsExecutedRequest() || found == trainingExecutionList.end())
        return;
    TrainingExecutionModel& held = found->second;
    if (!held.LastSelectedTrainingItem || !held.LastSelectedType || held.ExecutionCount() == 0)
        return;
    std::deque<bool> flags = TakeExecutionFlags(held, true);
    if (flags.empty())
        return;
    UnitTrainingPassingRequest request;
    request.execution = std::move(flags);
    request.training_seed = Clone(held.GetUnitTrainingSeed());
    request.training_type = ToInt(*held.LastSelectedType);
    request.use_item_id = held.LastSelectedTrainingItem->Id;
    request.use_item_type = ToInt(held.LastSelectedTrainingItem->ItemType);
    isExecutedPassingRequest = true;
    Send(
        std::move(request), false,
        [this](const Ref<UnitTrainingPassingResponse>&) {
            isExecutedPassingRequest = false;
            Broker::Publish(ActiveWalletBar{.IsActive = true,
                                            .WalletItems = {{ItemType::coin, 0}, {ItemType::money, 0}},
                                            .IsEnabledBgImage = true});
            Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
        },
        [this] { OnRequestGivenUp(isExecutedPassingRequest); });
}

void TownMemberTrainingDialogLayer::SkipRequest()
{
    if (IsExecutedRequest())
        return;
    isExecutedSkipRequest = true;
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    UnitTrainingSkipRequest request;
    request.execution_count = static_cast<int>(autoButtons->ExecutedCount);
    request.training_id = static_cast<int>(selectedTrainingItemRank);
    request.unit_id = subUnit->character->unit_id;
    request.use_item_id = item->Id;
    request.use_item_type = ToInt(item->ItemType);
    Send(
        std::move(request), true,
        [this, item](const Ref<UnitTrainingSkipResponse>& response) {
            isExecutedSkipRequest = false;
            subUnitStatus.emplace(subUnit->Unit()->Id, *response->before_base_parameter, *response->max_base_parameter);
            UpdateTrainingSeeds(response->training_seeds);
            // Only the spent item says what is left of it; others may come in the same list.
            int64_t remaining = 0;
            for (const Ref<ItemUpdatedItem>& updated : response->updated_items) {
                if (updated->ItemType() == item->ItemType && updated->id == item->Id)
                    remaining += updated->after_quantity;
            }
            if (IsChangedCurrentItem()) {
                autoButtons->ResetExecutedCount();
            } else if (remaining < static_cast<int64_t>(response->executed_count) * item->UseQuantity) {
                autoButtons->SetExecutedCount(item->UseQuantity == 0 ? 0 : remaining / item->UseQuantity);
            }
            ShowBefore();
            FinishedTraining(state);
            const auto message = New<CommonDialogProperties>();
            message->SetViewName(std::string(Constants::SkipAutoResultDialog));
            message->SetTitle(LocalizationText::Get("TownMemberTrainingDialogLayer-35"));
            message->SetMessage(response->success_count < 1
                                    ? LocalizationText::Get("TownMemberTrainingDialogLayer-37")
                                    : LocalizationText::Format("TownMemberTrainingDialogLayer-36",
                                                               response->success_count, response->executed_count));
            message->SetIsMountDialog(true);
            message->SetBackButton(LocalizationText::Get("dialog_button_close"));
            if (response->success_count >= 1)
                message->SetOnClosed([this] { ShowParameterBox(); });
            Director().Push(ViewNames::CommonDialog, message);
        },
        [this] { OnRequestGivenUp(isExecutedSkipRequest); });
}

void TownMemberTrainingDialogLayer::UpdateTrainingSeeds(const std::vector<Ref<UnitTrainingSeed>>& seeds)
{
    for (const Ref<UnitTrainingSeed>& seed : seeds)
        trainingExecutionList.insert_or_assign(seed->training_id, TrainingExecutionModel(Clone(seed)));
    currentExecution = static_cast<int>(selectedTrainingItemRank);
}

void TownMemberTrainingDialogLayer::ShowParameterBox()
{
    const Ref<UnitPlayerSubUnit> updated =
        EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(GetProperties()->SubUnitId());
    if (updated && subUnit)
        UnitUpdateDifference(subUnit, updated).ShowParameterBox();
    if (updated)
        subUnit = updated;
}

} // namespace

REGISTER_COMPONENT(TownMemberTrainingDialogLayer);

} // namespace Orvel::Training
