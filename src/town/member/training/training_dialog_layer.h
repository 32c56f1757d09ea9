#pragma once

#include "engine/reactive/timers.h"
#include "engine/routine/routine.h"
#include "network/api_request_task.h"
#include "network/apis/units/unit_records.h"
#include "town/member/training/training_dialog_rules.h"
#include "town/member/training/training_models.h"
#include "town/member/training/training_properties.h"
#include "view/view_layer.h"

#include <functional>
#include <map>
#include <optional>

namespace Orvel {
class CommonUniqueDialog;
class EngineObject;
class MemberProfileTraining;
class PopCommonDialogProperties;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Training {

class TrainingMemberAutoButtons;
class TrainingMemberItemButtons;
class TrainingMemberStatusAfter;
class TrainingMemberStatusBefore;
class TrainingWalletContents;

/// Trains one member: normal steps that the player keeps or discards, auto and quick runs that tick until the first
/// failure, and skips that the server runs. The device draws every step and reports them for the server to replay.
class TownMemberTrainingDialogLayer final : public ViewLayerOf<TownMemberTrainingDialogProperties> {
    void OnDestroy() override { autoTimer.DropAll(); }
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
    /// Whether no step waits to be reported or kept, so that the buttons may show what she holds.
    bool IsAtRest();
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
    Routine ReadStatus(UnitTrainingStatusRequest request);
    Routine TrySubmitRequest(bool isApply);
    void SubmitRequest(bool isApply);
    Routine Submit(UnitTrainingSubmitRequest request, bool isApply, UnitTrainingType type);
    void PassingRequest();
    void UnsentRequest();
    /// A run's steps so far; `isUnsent` for those that the player left without keeping or discarding.
    Routine Pass(UnitTrainingPassingRequest request, bool isUnsent);
    void SkipRequest();
    Routine Skip(UnitTrainingSkipRequest request, Ref<TrainingItemModel> item);
    void UpdateTrainingSeeds(const std::vector<Ref<UnitTrainingSeed>>& seeds);
    void ShowParameterBox();
    /// Takes her record as the last answer left it, for the next box to count from; false where she is not held.
    bool TakeUpdatedSubUnit();
    /// A request that will never be answered ends what waits for it.
    void OnRequestGivenUp();
    /// The answer to a request of a run; empty, after `OnRequestGivenUp`, where it is given up.
    template <class Request>
    RoutineOf<Ref<typename Request::Response>> AwaitRunAnswer(Request request, bool isBlockTap)
    {
        try {
            co_return co_await AwaitResponse(this, std::move(request), isBlockTap);
        } catch (const RequestFailed&) {
            // Given up: the run is let go of below.
        }
        OnRequestGivenUp();
        co_return nullptr;
    }

    bool IsExecutedRequest() const { return passing.IsRunning() || submitting.IsRunning() || skipping.IsRunning(); }
    UnitTrainingType SelectedTrainingType() const;
    Ref<TrainingItemModel> CurrentSelectItem() const;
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
    /// Each of a run's requests, from its sending until it is answered or given up. One at a time.
    RoutineHandle passing, submitting, skipping;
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

} // namespace Orvel::Training
