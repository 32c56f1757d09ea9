/*
 * Turns the player's choices on the produce screen into reservations, requests and views. Each tap
 * records the stage in `selectStageId` and starts one routine through `Choose`, which replaces the
 * routine before it. The routine awaits its dialogs in turn and ends quietly at the first refusal.
 * A plain stage is only reserved for the loop, while bosses and lessons send a request and then
 * show a battle or a skip result. What a won battle changes is left in members that `OnShow` reads
 * when the screen returns.
 */
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/tutorial/tutorial_messages.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/tables/items/items.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/produce.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/produce_entity.h"
#include "town/produce/battle_challenge_counter.h"
#include "town/produce/loop/produce_director.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/challenge_controls.h"
#include "town/produce/schedule/schedule.h"
#include "town/produce/schedule/stage_lists.h"
#include "town/produce/screen/resident_produce_layer.h"
#include "town/produce/screen/result_displays.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// The tags by which the message box's answers are told apart.
constexpr std::string_view ResetStatisticsConfirmationDialog = "ResetStatisticsConfirmationDialog";
constexpr std::string_view EquipmentMaxConfirmationDialog = "EquipmentMaxConfirmationDialog";
constexpr std::string_view StageConfirmationDialog = "StageConfirmationDialog";

// An unknown id is logged and gives an empty row, so an id passed here should come from the master
// data.
Row<ProduceStageData> StageOf(int stageId)
{
    return Table<ProduceStageData>().FirstOrDefaultWithErrorLog(stageId);
}

Row<ProduceLessonStageData> LessonOf(int stageId)
{
    return Table<ProduceLessonStageData>().FirstOrDefaultWithErrorLog(stageId);
}

// The box has only a cancel button at this point; each caller adds the buttons that its question
// needs. The name tells apart questions that share the same dialog view.
Ref<CommonDialogProperties> NewQuestion(std::string_view dialogName, std::string message)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(dialogName));
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    box->SetMessage(std::move(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    return box;
}

PushedView OpenEquipmentMaxConfirmationDialog()
{
    const auto box =
        NewQuestion(EquipmentMaxConfirmationDialog,
                    LocalizationText::Get("TownResidentProduceLayer-EquipmentMaxConfirmationDialog-Message"));
    // The order of the buttons carries meaning: `IsInventoryReady` takes the primary one as a wish
    // to go to the inventory and the secondary one as consent to go on.
    box->SetPrimaryButton(
        LocalizationText::Get("TownResidentProduceLayer-EquipmentMaxConfirmationDialog-InventoryButton"));
    box->SetSecondaryButton(LocalizationText::Get("dialog_button_ok"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

PushedView OpenStageChangeDialog(std::string_view dialogName, int fromStageId, int toStageId)
{
    // The name picks the text too: `StageConfirmationDialog` has its own message, and any other
    // name gets the one about resetting the statistics.
    const std::string_view key = dialogName == StageConfirmationDialog
                                     ? "TownResidentProduceLayer-StageConfirmationDialog-Message"
                                     : "TownResidentProduceLayer-ResetStatisticsConfirmationDialog-Message";
    const auto box = NewQuestion(
        dialogName, LocalizationText::Format(key, StageOf(fromStageId)->Number, StageOf(toStageId)->Number));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

PushedView OpenSkipDialog(ProduceType type)
{
    const auto arguments = New<TownProduceLiveSkipDialogProperties>();
    arguments->SetProduceType(type);
    return ViewDirector::Current().Push(ViewNames::TownProduceLiveSkipDialog, arguments);
}

void ShowBattle(const Ref<ProduceSingleBattleResponse>& response, int stageNumber, const std::string& stageName)
{
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(response);
    arguments->SetReward(response->reward);
    arguments->SetRightPlayerName(
        LocalizationText::Format("CommonLiveResultDetailLayer-StageName", stageNumber, stageName));
    // The battle takes the place of the current view instead of lying over it.
    ViewDirector::Current().Replace(ViewNames::Battle, arguments);
}

} // namespace

void TownResidentProduceLayer::OnStageChosen(const Produce::StageChoice& choice)
{
    const ProduceType type = choice.Type;
    // Another type is refused before anything is recorded, so a choice already under way keeps its
    // stage and goes on.
    if (type != ProduceType::Stage && type != ProduceType::Boss && type != ProduceType::Lesson)
        return LogError("Unsupported ProduceTypeType ({0})", ToString(type));
    selectStageId = choice.StageId;
    selectProduceType = type;
    Choose(RunStageChoice(choice));
}

void TownResidentProduceLayer::OnClickChallenge()
{
    if (currentStageId == ProduceStageBase::EmptyStageId)
        return;

    // The challenge goes to the stage after the highest cleared one. With 12 cleared that is 13 if
    // it exists and is open, or else 12 again. This counts on consecutive ids. The lookup logs no
    // error, because having no next row is normal after the last stage.
    const int clearedId = EntityRepository::Get<ProduceEntity>()->ClearedMaxStageId;
    const Row<ProduceStageData> next = Table<ProduceStageData>().FirstOrDefault(clearedId + 1);
    selectStageId = next && next->IsOpened(CurrentProduceProgress()) ? next->Id : clearedId;
    Choose(RunChallenge());
}

void TownResidentProduceLayer::OnClickSkip()
{
    Choose(RunBulkProduce());
}

void TownResidentProduceLayer::OnSelectAddChallenge(ProduceType type)
{
    // Challenges bought from here lead to no skip dialog. A flag left over from an earlier skip
    // would make `OnUncovered` hold back the tutorial's next step.
    isNextSkipDialogFromAddChallenge = false;
    Produce::OpenAddChallengeDialog(type);
}

void TownResidentProduceLayer::Choose(Routine steps)
{
    // A new choice gives up the questions of the one before.
    choosing.Stop();
    choosing = StartRoutine(std::move(steps));
}

// The choice is copied into the routine, since the caller's reference may be gone after the first
// wait.
Routine TownResidentProduceLayer::RunStageChoice(Produce::StageChoice choice)
{
    const ProduceType type = choice.Type;
    // Moving to a stage uses up no challenges and brings in no equipment here, so the one question
    // is whether to leave the present stage.
    if (type == ProduceType::Stage) {
        if (co_await IsStageChangeAgreed(ResetStatisticsConfirmationDialog))
            ReserveProduceStage();
        co_return;
    }
    if (!co_await AreChallengesReady(type, choice.IsSkip))
        co_return;
    try {
        if (!choice.IsSkip) {
            co_await (type == ProduceType::Boss ? BossChallenge() : LessonStageChallenge());
            co_return;
        }
        // Closing the dialog without an answer and choosing a count of 0 both end the choice
        // without a request.
        const auto skip = co_await OpenSkipDialog(type).Answer<PopTownProduceLiveSkipDialogProperties>(this);
        if (!skip || skip->SkipCount <= 0)
            co_return;
        co_await (type == ProduceType::Boss ? BossSkip(selectStageId, skip->SkipCount)
                                            : LessonStageSkip(selectStageId, skip->SkipCount));
    } catch (const RequestFailed&) {
        // The supervisor has shown the error, and the choice ends with it.
    }
}

Routine TownResidentProduceLayer::RunChallenge()
{
    // The short circuit keeps the questions in order: the player is asked about leaving the stage
    // only after challenges and inventory room are settled.
    if (!co_await AreChallengesReady(ProduceType::Boss, false) ||
        !co_await IsStageChangeAgreed(StageConfirmationDialog))
        co_return;
    try {
        co_await BossChallenge();
    } catch (const RequestFailed&) {
        // The supervisor has shown the error, and the choice ends with it.
    }
}

Routine TownResidentProduceLayer::RunBulkProduce()
{
    // Only the inventory is checked, not the number of challenges left.
    if (co_await IsInventoryReady())
        Director().Push(ViewNames::TownBulkProduceDialog);
}

RoutineOf<bool> TownResidentProduceLayer::AreChallengesReady(ProduceType type, bool isSkip)
{
    // With none left, a player who buys two on the way to a skip goes on to the inventory check;
    // on the way to a plain challenge the answer is false in spite of the purchase. The flag is
    // set before the dialog opens, because `OnUncovered` reads it when the dialog has gone.
    if (Produce::RemainingChallengeCount(type) < 1) {
        // Bought on the way to a skip, the challenges lead on to its dialog; a challenge itself is tapped again.
        isNextSkipDialogFromAddChallenge = isSkip;
        co_await Produce::OpenAddChallengeDialog(type).Answer<Properties>(this);
        // The count is read again instead of trusting the answer, so closing the dialog without
        // buying ends the choice.
        if (!isSkip || Produce::RemainingChallengeCount(type) < 1)
            co_return false;
    }
    co_return co_await IsInventoryReady();
}

RoutineOf<bool> TownResidentProduceLayer::IsInventoryReady()
{
    if (!EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull())
        co_return true;
    // Going to the inventory gives up the choice, so the primary button yields false as well as
    // opening the menu. Only the secondary button goes on with a full inventory, and a dialog
    // closed without an answer counts as a refusal.
    const auto answer = co_await OpenEquipmentMaxConfirmationDialog().Answer<PopCommonDialogProperties>(this);
    if (answer && answer->ClickButtonType() == ViewButtonType::Primary)
        Broker::Publish(GlobalMenuTransition{std::string(ViewNames::TownInventory)});
    co_return answer && answer->ClickButtonType() == ViewButtonType::Secondary;
}

// The name is a view that is held while the routine runs, so its text must outlive the call, as
// the constants above do.
RoutineOf<bool> TownResidentProduceLayer::IsStageChangeAgreed(std::string_view dialogName)
{
    // Staying on the stage being fought raises no question.
    if (currentStageId == selectStageId)
        co_return true;
    const auto answer = co_await OpenStageChangeDialog(dialogName, currentStageId, selectStageId)
                            .Answer<PopCommonDialogProperties>(this);
    co_return answer && answer->ClickButtonType() == ViewButtonType::Primary;
}

void TownResidentProduceLayer::OnUncovered(const std::string& viewName)
{
    // Closing the skip dialog leads the tutorial no further: its answer starts the skip. Nor does buying challenges on
    // the way to the skip dialog, which opens next.
    if (viewName == ViewNames::TownProduceLiveSkipDialog)
        return;
    const bool isAddCount =
        viewName == ViewNames::CommonAddCountUsingItemDialog || viewName == ViewNames::CommonAddCountUsingCoinDialog;
    // The short circuit matters: the flag is read and cleared only when one of the two purchase
    // dialogs closes. If it was set, that closing publishes nothing; another dialog closing
    // publishes the event and leaves the flag for its purchase.
    if (!isAddCount || !std::exchange(isNextSkipDialogFromAddChallenge, false))
        director->Broker.Publish(NextTutorialEvent{});
}

void TownResidentProduceLayer::ReserveProduceStage()
{
    // The toast compares with what was planned so far, not with the stage being fought. With 4
    // being fought and nothing reserved, choosing 6 compares 4 with 6; choosing 4 afterwards
    // compares 6 with 4 and takes the reservation back. Choosing 6 twice shows no second toast.
    const int plannedId = nextStageId == ProduceStageBase::EmptyStageId ? currentStageId : nextStageId;
    if (plannedId != selectStageId)
        StartRoutine(RunStageChange({StageOf(plannedId), StageOf(selectStageId), false}));

    // Returning to the present stage needs no move, so its banner is stopped. Choosing the
    // reserved stage again skips `Setup`, and a banner that has already played stays silent.
    if (selectStageId == currentStageId) {
        nextStageId = ProduceStageBase::EmptyStageId;
        nextChallenge->Stop();
    } else if (selectStageId != nextStageId) {
        nextStageId = selectStageId;
        nextChallenge->Setup(nextStageId, {});
    }
    // The loop is told in every case, also when the choice cancels a reservation.
    director->Broker.Publish(NextChallengeProduce{selectStageId});

    // The banner would play unseen behind the schedule, and so waits for it to close.
    schedule->IsOpened() ? schedule->Close() : nextChallenge->Play();
}

Routine TownResidentProduceLayer::BossChallenge()
{
    if (challengeCounter && challengeCounter->IsStopChallengeBoss(selectStageId))
        co_return;

    const Ref<ProduceEntity> produce = EntityRepository::Get<ProduceEntity>();
    // The highest cleared number is taken before the request, so that a rise after the response
    // reveals a first defeat. Read any later, both sides of the comparison would be the same.
    const int clearedBefore = produce->ClearedMaxStageNumber;
    const Row<ProduceStageData> stage = StageOf(selectStageId);
    ProduceBossStartRequest request;
    request.stage_id = selectStageId;
    const auto response = co_await AwaitResponse(this, std::move(request));
    ShowBattle(response, stage->Number, stage->Name);
    if (produce->ClearedMaxStageNumber > clearedBefore)
        ReserveStageAfterBoss();
}

/// A boss that falls for the first time opens the next stage, and the deck moves on to it.
void TownResidentProduceLayer::ReserveStageAfterBoss()
{
    // With stage number 12 now cleared, the row numbered 13 is wanted. The search goes by number
    // and not by id, and after the last stage it finds nothing and changes nothing.
    const int number = EntityRepository::Get<ProduceEntity>()->ClearedMaxStageNumber + 1;
    const Row<ProduceStageData> next = Table<ProduceStageData>().FirstWhere(&ProduceStageData::Number, number);
    if (!next)
        return;
    // The list is to start at the top even if the next stage is still locked; only the move to
    // that stage needs it unlocked.
    isStageListTop = true;
    if (!next->IsUnlocked(CurrentProduceProgress()))
        return;

    nextStageId = next->Id;
    nextChallenge->Setup(nextStageId, {});
    director->Broker.Publish(NextChallengeProduce{nextStageId});
    // The battle is taking over the view, so the toast is kept for the next `OnShow`. A
    // reservation that is still waiting is replaced.
    reservedStageChangeToastModel.emplace(StageOf(currentStageId), next, true);
}

Routine TownResidentProduceLayer::LessonStageChallenge()
{
    if (challengeCounter && challengeCounter->IsStopChallengeLesson(selectStageId))
        co_return;

    const Ref<LessonStage> lessons = EntityRepository::Get<ProduceEntity>()->LessonStage;
    // As with a boss, the number before the request is kept for comparison with the one after it.
    const int clearedBefore = lessons->ClearedMaxLessonStageNumber();
    const Row<ProduceLessonStageData> lesson = LessonOf(selectStageId);
    ProduceLessonStageStartRequest request;
    request.lesson_stage_id = selectStageId;
    const auto response = co_await AwaitResponse(this, std::move(request));
    ShowBattle(response, lesson->Number, lesson->Name);
    // From 7 to 8 cleared lessons this gives true, and for a lesson repeated at 7 false, which
    // also overwrites an earlier true. A lesson does not move the deck to another stage, so
    // nothing is reserved.
    isStageListTop = clearedBefore < lessons->ClearedMaxLessonStageNumber();
}

// No battle is shown: the reward is displayed over the produce screen, with the stage's row
// supplying its drop items. A failed request leaves through `AwaitResponse` and ends in the catch
// of `RunStageChoice`, before any result is played.
Routine TownResidentProduceLayer::BossSkip(int stageId, int count)
{
    ProduceBossSkipRequest request;
    request.challenge_count = count;
    request.stage_id = stageId;
    const auto response = co_await AwaitResponse(this, std::move(request));
    skipResult->Play(GameMode::boss, response->reward, StageOf(stageId));
}

Routine TownResidentProduceLayer::LessonStageSkip(int stageId, int count)
{
    ProduceLessonStageSkipRequest request;
    request.challenge_count = count;
    request.lesson_stage_id = stageId;
    const auto response = co_await AwaitResponse(this, std::move(request));
    // The id belongs to the lesson table, so the row must come from `LessonOf`; the same number in
    // the stage table would be a different stage.
    skipResult->Play(GameMode::lesson, response->reward, LessonOf(stageId));
}

} // namespace Orvel
