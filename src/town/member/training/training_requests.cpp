// What the training dialog asks of the server: the member's status and seeds, the steps of a run while it goes on, the
// kept or discarded last step, and the runs that the server makes on its own.

#include "common/dialogs/common_dialog_properties.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/unit.h"
#include "messages/wallet_messages.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "network/models/unit_update_difference.h"
#include "town/member/status/member_profile_training.h"
#include "town/member/training/training_auto_buttons.h"
#include "town/member/training/training_dialog_layer.h"
#include "town/member/training/training_item_buttons.h"
#include "town/member/training/training_report.h"
#include "town/member/training/training_status_widgets.h"
#include "view/view_names.h"

namespace Orvel::Training {

// Pending timers go first, so that none goes on with the run being abandoned. subUnitStatus is
// still empty if ReadStatus never got its answer.
void TownMemberTrainingDialogLayer::OnRequestGivenUp()
{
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
    RunRoutine(this, ReadStatus(std::move(request)));
}

// Builds everything the dialog shows from one answer and opens the dialog only then. On failure
// subUnitStatus and the execution models are left as they were.
Routine TownMemberTrainingDialogLayer::ReadStatus(UnitTrainingStatusRequest request)
{
    Ref<UnitTrainingStatusResponse> response;
    try {
        response = co_await AwaitResponse(this, std::move(request));
    } catch (const RequestFailed&) {
        // A dialog that never opens would leave no way back.
        RunAfterFrames(this, 1, [this] { PopView(); });
        co_return;
    }
    trainingExecutionList.clear();
    // Each model gets a clone because GetUnitTrainingSeed later writes the generator's state into
    // the record the model holds.
    for (const Ref<UnitTrainingSeed>& seed : response->training_seeds)
        trainingExecutionList.insert_or_assign(seed->training_id, TrainingExecutionModel(Clone(seed)));
    // Has to precede the widgets below, which read the training value from it.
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
}

Routine TownMemberTrainingDialogLayer::TrySubmitRequest(bool isApply)
{
    // SubmitRequest does not check for a running request itself, so this wait keeps reports from
    // overlapping. The condition is tested again because another request may have started during
    // the waits. The counters are read only afterwards, so steps already sent are not sent twice.
    while (IsExecutedRequest()) {
        co_await passing;
        co_await submitting;
        co_await skipping;
    }
    SubmitRequest(isApply);
}

// Ends a run with the player's choice. Without a due report, a discarded failure is only held
// back: if the next step succeeds and is kept, its report carries false, then true.
void TownMemberTrainingDialogLayer::SubmitRequest(bool isApply)
{
    TrainingExecutionModel* current = Current();
    if (!current || !IsFinalReportDue(*current, isApply, CoversOneUse())) {
        // No success can be lost here, since a single one would have made the report due.
        if (current)
            current->ResetExecutionCount(false);
        subUnitStatus->OnRestore();
        return FinishedTraining(state);
    }
    std::deque<bool> flags = TakeExecutionFlags(*current, true);
    // A report is also due when the item cannot pay for another step, even with no step counted,
    // and back() needs at least one flag.
    if (flags.empty())
        return FinishedTraining(state);
    // The choice concerns only the last step. Two successes and a failure are sent as true, true,
    // true when kept and as true, true, false when discarded.
    flags.back() = isApply;
    UnitTrainingSubmitRequest request;
    request.execution = std::move(flags);
    // The state after the last counted step. The clone keeps the request apart from the record,
    // which the next report overwrites.
    request.training_seed = Clone(current->GetUnitTrainingSeed());
    request.training_type = ToInt(SelectedTrainingType());
    request.use_item_id = CurrentSelectItem()->Id;
    request.use_item_type = ToInt(CurrentSelectItem()->ItemType);
    submitting = RunRoutine(this, Submit(std::move(request), isApply, SelectedTrainingType()));
}

// Settles the shown change only once the server has answered; without an answer it returns and
// touches nothing.
Routine TownMemberTrainingDialogLayer::Submit(UnitTrainingSubmitRequest request, bool isApply, UnitTrainingType type)
{
    const Ref<UnitTrainingSubmitResponse> response = co_await AwaitRunAnswer(std::move(request), false);
    if (!response)
        co_return;
    // Replaces the models of the ranks listed, so a pointer to the counters or generator of the
    // finished run should not be used past this point.
    UpdateTrainingSeeds(response->training_seeds);
    if (isApply) {
        subUnitStatus->OnSave();
        ShowParameterBox();
    } else {
        // A discarded auto run shows no box, but the steps before its last are kept all the same.
        if (type == UnitTrainingType::bulk)
            ShowParameterBox();
        else
            TakeUpdatedSubUnit();
        subUnitStatus->OnRestore();
    }
    FinishedTraining(state);
    // The dialog may have been closed while the answer was on its way.
    if (!isClosed)
        ShowBefore();
}

// Reports the successes so far while a run goes on. The shown change stays open, as neither OnSave
// nor OnRestore is called.
void TownMemberTrainingDialogLayer::PassingRequest()
{
    TrainingExecutionModel* current = Current();
    // When another request is running, the steps simply stay counted for a later report.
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
    passing = RunRoutine(this, Pass(std::move(request), false));
}

// Flushes what the selected rank still holds, failures included. The flags go out as the steps
// ended, with no choice applied to the last one.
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
    // Type and item come from the steps themselves, not from the current selection, which may
    // already be another.
    request.training_type = ToInt(*held.LastSelectedType);
    request.use_item_id = held.LastSelectedTrainingItem->Id;
    request.use_item_type = ToInt(held.LastSelectedTrainingItem->ItemType);
    passing = RunRoutine(this, Pass(std::move(request), true));
}

// Leaves the execution models in place, since the local generator already stands behind the
// reported steps and may have drawn more since.
Routine TownMemberTrainingDialogLayer::Pass(UnitTrainingPassingRequest request, bool isUnsent)
{
    const Ref<UnitTrainingPassingResponse> response = co_await AwaitRunAnswer(std::move(request), false);
    if (!response || !isUnsent)
        co_return;
    // The rank left re-read its stock when another was chosen, before this report spent what its held-back steps
    // used: every rank shows what is left now, unless a step of the new rank already waits.
    if (IsAtRest()) {
        UpdateSelectedItem();
        itemButtons->SetActiveSelectFrame();
    }
    Broker::Publish(ActiveWalletBar{
        .IsActive = true, .WalletItems = {{ItemType::coin, 0}, {ItemType::money, 0}}, .IsEnabledBgImage = true});
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
}

// Sends a count instead of flags and a seed, because the server draws these steps. The item is
// handed on to Skip so that the answer is measured against what was spent, even if the selection
// changes meanwhile.
void TownMemberTrainingDialogLayer::SkipRequest()
{
    if (IsExecutedRequest())
        return;
    const Ref<TrainingItemModel> item = CurrentSelectItem();
    UnitTrainingSkipRequest request;
    request.execution_count = static_cast<int>(autoButtons->ExecutedCount);
    request.training_id = static_cast<int>(selectedTrainingItemRank);
    request.unit_id = subUnit->character->unit_id;
    request.use_item_id = item->Id;
    request.use_item_type = ToInt(item->ItemType);
    skipping = RunRoutine(this, Skip(std::move(request), item));
}

Routine TownMemberTrainingDialogLayer::Skip(UnitTrainingSkipRequest request, Ref<TrainingItemModel> item)
{
    const Ref<UnitTrainingSkipResponse> response = co_await AwaitRunAnswer(std::move(request), true);
    if (!response)
        co_return;
    // Starts the parameter sets afresh from the answer, which also drops any change still on show.
    subUnitStatus.emplace(subUnit->Unit()->Id, *response->before_base_parameter, *response->max_base_parameter);
    UpdateTrainingSeeds(response->training_seeds);
    // Only the spent item says what is left of it; others may come in the same list.
    int64_t remaining = 0;
    // Several entries for the same item are added up. With no matching entry, 0 remains, as if the
    // stock were used up.
    for (const Ref<ItemUpdatedItem>& updated : response->updated_items) {
        if (updated->ItemType() == item->ItemType && updated->id == item->Id)
            remaining += updated->after_quantity;
    }
    // A count chosen for one item says nothing about another, so a changed selection resets it.
    if (IsChangedCurrentItem()) {
        autoButtons->ResetExecutedCount();
    } else if (remaining < static_cast<int64_t>(response->executed_count) * item->UseQuantity) {
        // Lowers the count to what the rest can pay for: at 3 per step, 10 steps need 30, so a
        // rest of 20 leaves 6. A rest of 30 or more keeps the count.
        autoButtons->SetExecutedCount(item->UseQuantity == 0 ? 0 : remaining / item->UseQuantity);
    }
    ShowBefore();
    FinishedTraining(state);
    const auto message = New<CommonDialogProperties>();
    message->SetViewName(std::string(Constants::SkipAutoResultDialog));
    message->SetTitle(LocalizationText::Get("TownMemberTrainingDialogLayer-35"));
    message->SetMessage(response->success_count < 1
                            ? LocalizationText::Get("TownMemberTrainingDialogLayer-37")
                            : LocalizationText::Format("TownMemberTrainingDialogLayer-36", response->success_count,
                                                       response->executed_count));
    message->SetIsMountDialog(true);
    message->SetBackButton(LocalizationText::Get("dialog_button_close"));
    const PushedView shown = Director().Push(ViewNames::CommonDialog, message);
    // The gains are shown after the result dialog has returned, and not at all when no step
    // succeeded.
    if (response->success_count >= 1)
        shown.OnResult(this, [this] { ShowParameterBox(); });
}

// A replaced model starts with all counters at 0, unsent failures included; ranks without a new
// seed keep theirs.
void TownMemberTrainingDialogLayer::UpdateTrainingSeeds(const std::vector<Ref<UnitTrainingSeed>>& seeds)
{
    for (const Ref<UnitTrainingSeed>& seed : seeds)
        trainingExecutionList.insert_or_assign(seed->training_id, TrainingExecutionModel(Clone(seed)));
    currentExecution = static_cast<int>(selectedTrainingItemRank);
}

// The old record must be held before TakeUpdatedSubUnit replaces subUnit, or there would be
// nothing to compare with.
void TownMemberTrainingDialogLayer::ShowParameterBox()
{
    const Ref<UnitPlayerSubUnit> before = subUnit;
    if (TakeUpdatedSubUnit() && before)
        UnitUpdateDifference(before, subUnit).ShowParameterBox();
}

// Moves the baseline of the next parameter box, so gains taken over here without a box do not turn
// up in a later one. If the repository has no such member, the old record stays and the result is
// false.
bool TownMemberTrainingDialogLayer::TakeUpdatedSubUnit()
{
    const Ref<UnitPlayerSubUnit> updated =
        EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(GetProperties()->SubUnitId());
    if (updated)
        subUnit = updated;
    return updated != nullptr;
}

} // namespace Orvel::Training
