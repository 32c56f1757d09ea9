#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/tutorial/tutorial_messages.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/tables/items/items.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/produce.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/produce_entity.h"
#include "town/produce/battle_challenge_counter.h"
#include "town/produce/loop/produce_director.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/challenge_controls.h"
#include "town/produce/schedule/schedule.h"
#include "town/produce/screen/resident_produce_layer.h"
#include "town/produce/screen/result_displays.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// The tags by which the message box's answers are told apart.
constexpr std::string_view ResetStatisticsConfirmationDialog = "ResetStatisticsConfirmationDialog";
constexpr std::string_view EquipmentMaxConfirmationDialog = "EquipmentMaxConfirmationDialog";
constexpr std::string_view StageConfirmationDialog = "StageConfirmationDialog";

Row<ProduceStageData> StageOf(int stageId)
{
    return Table<ProduceStageData>().FirstOrDefaultWithErrorLog(stageId);
}

Row<ProduceLessonStageData> LessonOf(int stageId)
{
    return Table<ProduceLessonStageData>().FirstOrDefaultWithErrorLog(stageId);
}

/// Offers tickets to a player who has any, and coins otherwise.
void OpenAddChallengeDialog(ProduceType type)
{
    const bool isBoss = type == ProduceType::Boss;
    const auto ticket = Table<ConsumableItemData>().FirstWhere(
        &ConsumableItemData::EffectType, isBoss ? ConsumableItemEffectType::produce_boss_challenge_ticket
                                                : ConsumableItemEffectType::produce_lesson_stage_challenge_ticket);
    if (ticket && ToPossession(ItemType::consumable_item, ticket->Id) > 0) {
        const auto arguments = New<CommonAddCountUsingItemDialogProperties>();
        arguments->SetDialogType(isBoss ? AddCountItemDialogType::ProduceBoss
                                        : AddCountItemDialogType::ProduceLessonStage);
        arguments->SetIsMountDialog(true);
        ViewDirector::Current().Push(ViewNames::CommonAddCountUsingItemDialog, arguments);
    } else {
        const auto arguments = New<CommonAddCountUsingCoinDialogProperties>();
        arguments->SetDialogType(isBoss ? AddCountCoinDialogType::ProduceBoss
                                        : AddCountCoinDialogType::ProduceLessonStage);
        arguments->SetIsMountDialog(true);
        ViewDirector::Current().Push(ViewNames::CommonAddCountUsingCoinDialog, arguments);
    }
}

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
    box->SetPrimaryButton(
        LocalizationText::Get("TownResidentProduceLayer-EquipmentMaxConfirmationDialog-InventoryButton"));
    box->SetSecondaryButton(LocalizationText::Get("dialog_button_ok"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

PushedView OpenStageChangeDialog(std::string_view dialogName, int fromStageId, int toStageId)
{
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
    ViewDirector::Current().Replace(ViewNames::Battle, arguments);
}

} // namespace

void TownResidentProduceLayer::OnSelectStageCell(const SelectStageCell& choice)
{
    const ProduceType type = choice.ProduceType;
    selectStageId = choice.StageId;
    selectProduceType = type;
    selectProduceActionQueue.clear();

    if (type == ProduceType::Stage) {
        QueueStageChangeCheck(ResetStatisticsConfirmationDialog);
        selectProduceActionQueue.push_back([this] { ReserveProduceStage(); });
    } else if (type == ProduceType::Boss || type == ProduceType::Lesson) {
        if (Produce::RemainingChallengeCount(type) < 1)
            isNextSkipDialogFromAddChallenge = choice.IsSkip;
        QueueChallengeChecks(type);
        if (choice.IsSkip)
            selectProduceActionQueue.push_back([this, type] {
                OpenSkipDialog(type).OnResult(
                    this, [this](const PopTownProduceLiveSkipDialogProperties& skip) { OnSkipAnswer(skip); });
            });
        else
            selectProduceActionQueue.push_back(
                [this, type] { type == ProduceType::Boss ? BossChallenge() : LessonStageChallenge(); });
    } else {
        LogError("Unsupported ProduceTypeType ({0})", ToString(type));
    }
    InvokeSelectProduceAction();
}

void TownResidentProduceLayer::OnClickChallenge()
{
    if (currentStageId == ProduceStageBase::EmptyStageId)
        return;

    const int clearedId = EntityRepository::Get<ProduceEntity>()->ClearedMaxStageId;
    const Row<ProduceStageData> next = Table<ProduceStageData>().FirstOrDefault(clearedId + 1);
    selectStageId = next && next->IsOpened(CurrentProduceProgress()) ? next->Id : clearedId;

    selectProduceActionQueue.clear();
    QueueChallengeChecks(ProduceType::Boss);
    QueueStageChangeCheck(StageConfirmationDialog);
    selectProduceActionQueue.push_back([this] { BossChallenge(); });
    InvokeSelectProduceAction();
}

void TownResidentProduceLayer::OnClickSkip()
{
    selectProduceActionQueue.clear();
    QueueInventoryCheck();
    selectProduceActionQueue.push_back([] { Director().Push(ViewNames::TownBulkProduceDialog); });
    InvokeSelectProduceAction();
}

void TownResidentProduceLayer::OnSelectAddChallenge(ProduceType type)
{
    isNextSkipDialogFromAddChallenge = false;
    OpenAddChallengeDialog(type);
}

void TownResidentProduceLayer::QueueChallengeChecks(ProduceType type)
{
    if (Produce::RemainingChallengeCount(type) < 1)
        selectProduceActionQueue.push_back([type] { OpenAddChallengeDialog(type); });
    QueueInventoryCheck();
}

void TownResidentProduceLayer::QueueInventoryCheck()
{
    if (EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull())
        selectProduceActionQueue.push_back([this] {
            OpenEquipmentMaxConfirmationDialog().OnResult(
                this, [this](const PopCommonDialogProperties& answer) { OnCommonDialogAnswer(answer); });
        });
}

void TownResidentProduceLayer::QueueStageChangeCheck(std::string_view dialogName)
{
    if (currentStageId != selectStageId)
        selectProduceActionQueue.push_back([this, dialogName] {
            OpenStageChangeDialog(dialogName, currentStageId, selectStageId)
                .OnResult(this, [this](const PopCommonDialogProperties& answer) { OnCommonDialogAnswer(answer); });
        });
}

void TownResidentProduceLayer::InvokeSelectProduceAction()
{
    if (selectProduceActionQueue.empty())
        return;
    const Step step = std::move(selectProduceActionQueue.front());
    selectProduceActionQueue.pop_front();
    step();
}

void TownResidentProduceLayer::OnSkipAnswer(const PopTownProduceLiveSkipDialogProperties& skip)
{
    if (skip.SkipCount > 0 && selectProduceType == ProduceType::Lesson)
        LessonStageSkip(selectStageId, skip.SkipCount);
    else if (skip.SkipCount > 0 && selectProduceType == ProduceType::Boss)
        BossSkip(selectStageId, skip.SkipCount);
}

void TownResidentProduceLayer::OnUncovered(const std::string& viewName)
{
    // Closing the skip dialog leads the tutorial no further: its answer, heard on the push, starts the skip.
    if (viewName == ViewNames::TownProduceLiveSkipDialog)
        return;

    const bool isAddCount =
        viewName == ViewNames::CommonAddCountUsingItemDialog || viewName == ViewNames::CommonAddCountUsingCoinDialog;
    if (!isAddCount || !std::exchange(isNextSkipDialogFromAddChallenge, false))
        director->Broker.Publish(NextTutorialEvent{});
    else if (Produce::RemainingChallengeCount(selectProduceType) > 0)
        InvokeSelectProduceAction();
}

void TownResidentProduceLayer::OnCommonDialogAnswer(const PopCommonDialogProperties& answer)
{
    const std::string dialogName = answer.ViewName();
    const ViewButtonType button = answer.ClickButtonType();
    if (dialogName == EquipmentMaxConfirmationDialog) {
        if (button == ViewButtonType::Secondary)
            InvokeSelectProduceAction();
        else if (button == ViewButtonType::Primary)
            Broker::Publish(GlobalMenuTransition{std::string(ViewNames::TownInventory)});
    } else if (dialogName == ResetStatisticsConfirmationDialog || dialogName == StageConfirmationDialog) {
        if (button == ViewButtonType::Primary)
            InvokeSelectProduceAction();
    }
}

void TownResidentProduceLayer::ReserveProduceStage()
{
    const int plannedId = nextStageId == ProduceStageBase::EmptyStageId ? currentStageId : nextStageId;
    if (plannedId != selectStageId)
        StartRoutine(RunStageChange({StageOf(plannedId), StageOf(selectStageId), false}));

    if (selectStageId == currentStageId) {
        nextStageId = ProduceStageBase::EmptyStageId;
        nextChallenge->Stop();
    } else if (selectStageId != nextStageId) {
        nextStageId = selectStageId;
        nextChallenge->Setup(nextStageId, {});
    }
    director->Broker.Publish(NextChallengeProduce{selectStageId});

    // The banner would play unseen behind the schedule, and so waits for it to close.
    schedule->IsOpened() ? schedule->Close() : nextChallenge->Play();
}

void TownResidentProduceLayer::BossChallenge()
{
    if (challengeCounter && challengeCounter->IsStopChallengeBoss(selectStageId))
        return;

    const Ref<ProduceEntity> produce = EntityRepository::Get<ProduceEntity>();
    const int clearedBefore = produce->ClearedMaxStageNumber;
    const Row<ProduceStageData> stage = StageOf(selectStageId);
    ProduceBossStartRequest request;
    request.stage_id = selectStageId;
    QueueRequest(request, this, [=, this](const Ref<ProduceBossStartResponse>& response) {
        ShowBattle(response, stage->Number, stage->Name);
        if (produce->ClearedMaxStageNumber > clearedBefore)
            ReserveStageAfterBoss();
    });
}

/// A boss that falls for the first time opens the next stage, and the deck moves on to it.
void TownResidentProduceLayer::ReserveStageAfterBoss()
{
    const int number = EntityRepository::Get<ProduceEntity>()->ClearedMaxStageNumber + 1;
    const Row<ProduceStageData> next = Table<ProduceStageData>().FirstWhere(&ProduceStageData::Number, number);
    if (!next)
        return;
    isStageListTop = true;
    if (!next->IsUnlocked(CurrentProduceProgress()))
        return;

    nextStageId = next->Id;
    nextChallenge->Setup(nextStageId, {});
    director->Broker.Publish(NextChallengeProduce{nextStageId});
    reservedStageChangeToastModel.emplace(StageOf(currentStageId), next, true);
}

void TownResidentProduceLayer::LessonStageChallenge()
{
    if (challengeCounter && challengeCounter->IsStopChallengeLesson(selectStageId))
        return;

    const Ref<LessonStage> lessons = EntityRepository::Get<ProduceEntity>()->LessonStage;
    const int clearedBefore = lessons->ClearedMaxLessonStageNumber();
    const Row<ProduceLessonStageData> lesson = LessonOf(selectStageId);
    ProduceLessonStageStartRequest request;
    request.lesson_stage_id = selectStageId;
    QueueRequest(request, this, [=, this](const Ref<ProduceLessonStageStartResponse>& response) {
        ShowBattle(response, lesson->Number, lesson->Name);
        isStageListTop = clearedBefore < lessons->ClearedMaxLessonStageNumber();
    });
}

void TownResidentProduceLayer::BossSkip(int stageId, int count)
{
    ProduceBossSkipRequest request;
    request.challenge_count = count;
    request.stage_id = stageId;
    QueueRequest(request, this, [this, stageId](const Ref<ProduceBossSkipResponse>& response) {
        skipResult->Play(GameMode::boss, response->reward, StageOf(stageId));
    });
}

void TownResidentProduceLayer::LessonStageSkip(int stageId, int count)
{
    ProduceLessonStageSkipRequest request;
    request.challenge_count = count;
    request.lesson_stage_id = stageId;
    QueueRequest(request, this, [this, stageId](const Ref<ProduceLessonStageSkipResponse>& response) {
        skipResult->Play(GameMode::lesson, response->reward, LessonOf(stageId));
    });
}

} // namespace Orvel
