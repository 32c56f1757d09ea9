/*
 * Starts feature tutorials one at a time and holds parts of the screen while one plays. OnWake
 * ties screen, pop-up and condition changes to StartPlaySequence, which runs PlaySequence as a
 * routine; that picks the first listed sequence that may start, awaits it, gives the screen back
 * and looks again. Nothing starts until Initialize has loaded the list and CheckStartSequence has
 * set isInitialized. isPlaying covers the search as well as the play, so a second run cannot begin
 * beside the first.
 */
#include "tutorial/sequence/tutorial_sequence_manager.h"

#include "base/containers/collections.h"
#include "common/notices/rank_up.h"
#include "common/notices/resume_result.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "messages/application_messages.h"
#include "messages/chat_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "messages/player_messages.h"
#include "messages/suppress_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_error_supervisor.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/produce_entity.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/sequence/tutorial_sequence.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

bool IsViewStable()
{
    return !ViewDirector::Current().AreViewsLoading() && !ViewDirector::Current().IsTransitionRunning();
}

/// A pop-up that is not there yet counts as showing.
bool IsShowingFrontUI()
{
    const auto results = ComponentLocator::GetOrNull<ResumeResult>();
    const auto rankUp = ComponentLocator::GetOrNull<RankUp>();
    return !results || results->IsShow() || results->IsWaitUntilShow() || !rankUp || rankUp->IsShow() ||
           rankUp->IsStandbyShow();
}

/// Whether the home is the screen that she sees, under any dialogs over it. A screen opened over the home, as the
/// Award Live's top that takes up a cut-off challenge, has no home menu of its own.
bool IsHomeTheScreen()
{
    const auto& views = ViewDirector::Current().Views();
    // Searched from the back of the list, so the last General view decides: with TownHome, another
    // General view and a dialog, in that order, the answer is false. With no General view it is
    // false too.
    const auto screen =
        std::find_if(views.rbegin(), views.rend(), [](const Ref<View>& view) { return view->Is(ViewType::General); });
    return screen != views.rend() && (*screen)->Name() == ViewNames::TownHome;
}

void CloseGlobalMenu()
{
    const bool isHome = IsHomeTheScreen();
    Broker::Publish(OpenBattleListMessage{false});
    Broker::Publish(OpenPreparationListMessage{false});
    Broker::Publish(OpenOtherListMessage{false});
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = isHome});
    Broker::Publish(OpenChatMessage{.IsOpen = false});
}

} // namespace

REGISTER_COMPONENT(TutorialSequenceManager);

void TutorialSequenceManager::OnWake()
{
    const auto look = [this] { StartPlaySequence(); };
    // These four sources share one handler that ignores what they carry. StartPlaySequence tests
    // the state again through CanPlay, so a call made while a view still loads does nothing.
    Streams::Watch(IsViewStable).Subscribe(this, look);
    Broker::Receive<HideResumeResultMessage>().Subscribe(this, look);
    Broker::Receive<HidePlayerRankUpMessage>().Subscribe(this, look);
    Broker::Receive<TriggerCheckConditionsMessage>().Subscribe(this, look);

    Broker::Receive<SetTapBlockMessage>().Subscribe(this, [this](const auto& block) { SetTapBlock(block.IsEnable); });
    // A sequence holds the back key on the screen of its step only: the player may be anywhere else, finding her way
    // to it or having gone away from it, and there the key must take her back.
    Broker::Receive<TutorialStepScreenMessage>().Subscribe(
        this, [this](const TutorialStepScreenMessage& step) { stepScreen = step.ViewName; });
    // With stepScreen at TownHome and a dialog on top the names differ, so the key is free until
    // the dialog has gone.
    Streams::Watch([this] {
        const Ref<View> top = ViewDirector::Current().TopView();
        return isPlaying && !stepScreen.empty() && top && top->Name() == stepScreen;
    }).Subscribe(this, [this](bool isHeld) { PublishBackButtonSuppress(isHeld); });
    Streams::Watch([] {
        return IApiErrorSupervisor::Instance()->IsHandlingError();
    }).Subscribe(this, [this](bool hasErrorHandling) { OnUpdateApiTaskErrorHandling(hasErrorHandling); });
    Broker::Receive<UpdatePlayerTutorialEntityMessage>().Subscribe(
        this, [this](const auto& finished) { OnUpdatePlayerTutorialEntity(finished.TutorialId); });

    // Nothing sets isReboot back to false, so CanPlay refuses every start for the rest of this
    // component's life.
    Broker::Receive<PreparationRebootMessage>().Subscribe(this, [this] {
        OnApiErrorHandling();
        isReboot = true;
    });
    Broker::Receive<ApiErrorHandlingGoHomeMessage>().Subscribe(this, [this] { OnApiErrorHandling(); });
    // Clear is called here as well because StopSequence returns early when nothing is playing; a
    // guide or a tap block is taken away in that case too.
    Broker::Receive<TutorialSequenceCancelMessage>().Subscribe(this, [this] {
        Clear();
        StopSequence();
    });
}

void TutorialSequenceManager::OnDestroy()
{
    for (const Ref<TutorialSequence>& sequence : sequenceList)
        sequence->Cleanup();
}

void TutorialSequenceManager::Initialize(Owner owner, std::function<void()> done)
{
    SetTapBlock(true);
    const std::string path = ResourcePaths::Get(PathType::TutorialSequenceList);
    const std::function<void()> finish = owner.Guard(std::move(done));
    AssetBundleSpawner::LoadAsync<TutorialSequenceList>(path, this, [=, this](const Ref<TutorialSequenceList>& list) {
        // The game can be played without them.
        modelList = list;
        // A null list adds no sequences, but CheckStartSequence still runs: it is what frees the
        // taps and calls `done`.
        if (list)
            AddSequences(list->models);
        RunRoutine(this, CheckStartSequence(finish));
    });
}

void TutorialSequenceManager::AddSequences(const std::vector<Ref<TutorialSequence>>& sequences)
{
    const auto progress = EntityRepository::Get<PlayerTutorialEntity>();
    // Priorities 10, 30 and 20 are listed as 30, 20, 10, which lets PlaySequence take the first
    // match. The sorting is within one call; a second call appends behind what is already there.
    for (const auto& sequence : OrderBy(sequences, Descending(&TutorialSequence::priority))) {
        if (progress->IsSequenceFinished(ToInt(sequence->tutorialType)))
            continue;
        sequenceList.push_back(sequence);
        sequence->Initilize();
    }
}

Routine TutorialSequenceManager::CheckStartSequence(std::function<void()> done)
{
    co_await WaitUntil([] {
        const auto produce = EntityRepository::GetOrNull<ProduceEntity>();
        return produce && produce->IsRespondedFirstProduceStageStart;
    });
    isInitialized = true;
    // Freed before StartPlaySequence, which sets a block of its own: in the other order this line
    // would lift it.
    SetTapBlock(false);
    StartPlaySequence();
    done();
}

bool TutorialSequenceManager::CanPlay() const
{
    return isInitialized && !isPlaying && IsViewStable() && !isReboot;
}

void TutorialSequenceManager::StartPlaySequence()
{
    // With nothing to look for, no tap need be lost to the looking.
    if (!CanPlay() || sequenceList.empty())
        return;
    SetTapBlock(true);
    isPlaying = true;
    runPlaySequence = RunRoutine(this, PlaySequence());
}

Routine TutorialSequenceManager::PlaySequence()
{
    co_await NextFrame();
    SetTapBlock(false);

    // Read once for the whole search. While a pop-up shows, a sequence of priority 30 that must
    // wait is passed over without its conditions being asked, and one of priority 20 that need not
    // wait can start.
    const bool isShowingFrontUI = IsShowingFrontUI();
    currentSequence = FirstOrDefault(sequenceList, [&](const Ref<TutorialSequence>& sequence) {
        return !(sequence->isNeedToWaitWhileShowing && isShowingFrontUI) && sequence->IsMeetAllCondition();
    });
    if (!currentSequence) {
        isPlaying = false;
        co_return;
    }

    TakeOverScreen(true);
    if (currentSequence->isCloseGlobalMenu)
        CloseGlobalMenu();
    co_await currentSequence->PlayEvents();

    // StartPlaySequence has to come last: CanPlay refuses while isPlaying holds, and Clear would
    // lift the new tap block. A sequence that is still listed and still meets its conditions can
    // be picked again.
    Clear();
    EndSequence();
    StartPlaySequence();
}

void TutorialSequenceManager::StopSequence()
{
    if (!isPlaying)
        return;
    // Stopped first, so that the routine cannot take anything again after Clear. No new search is
    // begun here; that is left to the next trigger.
    runPlaySequence.Stop();
    // What the sequence held of the screen is the player's again, whoever stopped it: else the back key and the
    // pop-ups would stay held for the rest of her session.
    Clear();
    EndSequence();
}

void TutorialSequenceManager::EndSequence()
{
    // The exchange empties currentSequence before Cleanup, so a second call finds none to clean.
    // isPlaying stays true during Cleanup and keeps a new search out.
    if (const Ref<TutorialSequence> sequence = std::exchange(currentSequence, nullptr))
        sequence->Cleanup();
    isPlaying = false;
}

void TutorialSequenceManager::TakeOverScreen(bool isTaken)
{
    PublishFrontUISuppress(isTaken);
    // The back key is held by the step's screen, above; a sequence taken off gives it back.
    if (!isTaken) {
        stepScreen.clear();
        PublishBackButtonSuppress(false);
    }
    PublishUpdateWalletPartsCharge(isTaken);
}

void TutorialSequenceManager::PublishFrontUISuppress(bool isSuppress)
{
    Broker::Publish(ResumeResultSuppressMessage{{this, isSuppress}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, isSuppress}});
}

void TutorialSequenceManager::PublishBackButtonSuppress(bool isSuppress)
{
    Broker::Publish(BackButtonSuppressMessage{{this, isSuppress}});
}

void TutorialSequenceManager::PublishUpdateWalletPartsCharge(bool isForceDisable)
{
    Broker::Publish(UpdateWalletPartsChargeButtonMessage{.IsForceDisable = isForceDisable});
}

void TutorialSequenceManager::Clear()
{
    Broker::Publish(HideTutorialGuideMessage{});
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{false});
    TakeOverScreen(false);
    SetTapBlock(false);
}

void TutorialSequenceManager::SetTapBlock(bool isBlock)
{
    isCurrentTapBlock = isBlock;
    SetTapsBlocked(this, isBlock);
}

void TutorialSequenceManager::OnUpdateApiTaskErrorHandling(bool hasErrorHandling)
{
    // The wish in isCurrentTapBlock is left as it is. With a block wanted, an error gives true &&
    // !true and the taps are free; once the error is over, true && !false blocks them again.
    SetTapsBlocked(this, isCurrentTapBlock && !hasErrorHandling);
}

void TutorialSequenceManager::OnApiErrorHandling()
{
    // Needed apart from StopSequence, which leaves the taps alone when no sequence plays, as
    // during the block that Initialize sets.
    SetTapBlock(false);
    StopSequence();
}

void TutorialSequenceManager::OnUpdatePlayerTutorialEntity(int tutorialId)
{
    if (!isInitialized)
        return;
    std::erase_if(sequenceList, [&](const Ref<TutorialSequence>& sequence) {
        const bool isFinished = ToInt(sequence->tutorialType) == tutorialId;
        // Only the conditions are cleaned, since the finished sequence may be the one playing:
        // currentSequence still refers to it after the erasure, and EndSequence gives it the full
        // Cleanup.
        if (isFinished)
            sequence->CleanupConditions();
        return isFinished;
    });
}

} // namespace Orvel
