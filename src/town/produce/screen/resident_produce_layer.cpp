/*
 * Runs the produce screen's life on show and in hiding, and passes on what the loop wants drawn.
 * Messages from the broker show and hide it, and each change is announced on the director's own
 * broker as `ProduceActive`. Stage ids are kept up to date even while it is hidden, but most
 * display updates are dropped then, so `OnShow` reads them afresh. The banner, the toast and the
 * schedule share the space: the first two give way while the schedule is open.
 */
#include "town/produce/screen/resident_produce_layer.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/produce_campaign_widgets.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "network/entities/player/produce_entity.h"
#include "stage/offscreen_rendering_camera.h"
#include "town/battle/effects/opening_effects.h"
#include "town/battle/widgets/log.h"
#include "town/member/set_list/set_list_properties.h"
#include "town/produce/battle_challenge_counter.h"
#include "town/produce/loop/produce_director.h"
#include "town/produce/schedule/challenge_controls.h"
#include "town/produce/schedule/schedule.h"
#include "town/produce/schedule/stage_lists.h"
#include "town/produce/schedule/stage_summary.h"
#include "town/produce/screen/result_displays.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The views that leave the screen on show.
constexpr std::string_view ProduceFlowViews[] = {
    ViewNames::CommonAddCountUsingCoinDialog,
    ViewNames::CommonAddCountUsingItemDialog,
    ViewNames::CommonDialog,
    ViewNames::CommonPackItemDetailDialog,
    ViewNames::ScenarioPop,
    ViewNames::TownBulkProduceDialog,
    ViewNames::TownMemberMemoriaDetail,
    ViewNames::TownMemberSetListDialog,
    ViewNames::TownProduce,
    ViewNames::TownProduceBonusDialog,
    ViewNames::TownProduceCampaignDialog,
    ViewNames::TownProduceFriendListDialog,
    ViewNames::TownProduceLiveSkipDialog,
    ViewNames::TownProduceNpcListDialogLayer,
    ViewNames::TownProduceStageDetailDialog,
    ViewNames::TutorialTextDialog,
};

} // namespace

// The test runs when a message arrives, not when the subscription is made. What arrives while the
// screen is hidden is lost and not queued, so whatever such a message would update has to be
// refreshed in `OnShow` too.
template <class Message>
Stream<Message> TownResidentProduceLayer::WhileShown()
{
    return Broker::Receive<Message>().Where([this] { return IsActiveInHierarchy(); });
}

void TownResidentProduceLayer::InitializeOnce()
{
    BattleLayerBase::InitializeOnce();

    // These four take no visibility filter: a request to show comes while the screen is hidden,
    // and a fight that starts unseen must still move `currentStageId` on.
    Broker::Receive<ShowResidentProduceView>().Subscribe(
        this, [this](const ShowResidentProduceView& message) { OnShow(message.IsOpenLesson); });
    Broker::Receive<HideResidentProduceView>().Subscribe(this, [this] { OnHide(); });
    Broker::Receive<ResumeResidentProduceView>().Subscribe(
        this, [this](const ResumeResidentProduceView& message) { OnUncovered(message.ViewName); });
    Broker::Receive<StartProduce>().Subscribe(this,
                                              [this](const StartProduce& message) { OnStartProduce(message.StageId); });

    WhileShown<EndProduce>().Subscribe(this, [this] { SetStageEvaluation(); });
    // The schedule's streams do not come through the broker, so they repeat the filter of
    // `WhileShown` by hand.
    schedule->OnStageChosen()
        .Where([this] { return IsActiveInHierarchy(); })
        .Subscribe(this, [this](const Produce::StageChoice& choice) { OnStageChosen(choice); });
    // This plays the banner that `OnShow` or `ReserveProduceStage` held back because the schedule
    // was open.
    WhileShown<ClosedSchedule>().Subscribe(this, [this] { nextChallenge->Play(); });
    schedule->OnAskForMoreChallenges()
        .Where([this] { return IsActiveInHierarchy(); })
        .Subscribe(this, [this](ProduceType type) { OnSelectAddChallenge(type); });
    WhileShown<UpdateProduceBossMessage>().Subscribe(this, [this](const UpdateProduceBossMessage& message) {
        challengeButton->Setup(message.Boss->RemainingChallengeCount());
    });
    WhileShown<UpdateProduceBulkBattlePlayerStatusMessage>().Subscribe(this, [this] { SetBulkUI(); });

    scheduleButton->OnClickUp().Subscribe(this, [this] { OpenSchedule(false); });
    challengeButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickChallenge(); });
    skipButton->OnClickUp().Subscribe(this, [this] { OnClickSkip(); });
    musicTitleButton->OnClickUp().Subscribe(this, [this] { OnClickMusicTitle(); });

    // The loop outlives the scene, so its first resident layer makes it.
    director = ComponentLocator::Create<ProduceDirector>();
    director->Setup(battleSetting);
}

void TownResidentProduceLayer::OnLayerTransitionEnterName(const std::string& viewName)
{
    // Dialogs in the list open over the screen and leave it running; entering a view with any
    // other name, such as the battle, hides it.
    if (!Contains(ProduceFlowViews, viewName))
        OnHide();
}

void TownResidentProduceLayer::OnShow(bool isOpenLesson)
{
    // A second request while the screen is on show is ignored whole, including its wish to open
    // the lessons.
    if (IsActiveInHierarchy())
        return;
    SetActive(true);
    stageChangeToastRoot->SetActive(false);

    director->Broker.Publish(ProduceActive{this, true});
    Broker::Publish(OffscreenCameraKeepDisplayMessage{true});
    if (const auto offscreenView = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>())
        offscreenView->FadeOut(false);

    // An opened schedule is left open by `OnHide`, which only releases its contents, so it is
    // refreshed here. `isStageListTop` counts for this one showing and is cleared whichever branch
    // ran.
    if (isOpenLesson)
        OpenSchedule(true);
    else if (schedule->IsOpened())
        schedule->Refresh(isStageListTop, true);
    isStageListTop = false;

    if (nextStageId != ProduceStageBase::EmptyStageId && !schedule->IsOpened())
        nextChallenge->Play();
    // The exchange empties the reservation, so a toast kept from a boss's defeat is started once
    // and not at each later showing.
    if (auto model = std::exchange(reservedStageChangeToastModel, std::nullopt))
        StartRoutine(RunStageChange(std::move(*model)));
    // These three make up for the updates that `WhileShown` dropped in the meantime.
    SetBossCount();
    SetBulkUI();
    SetStageEvaluation();
}

void TownResidentProduceLayer::OnHide()
{
    // `OnLayerEnter` and every foreign view lead here, so the call must be harmless when the
    // screen is already hidden; `ProduceActive` with false is then not published again.
    if (!IsActiveInHierarchy())
        return;
    SetActive(false);
    ClearStageChange();
    // The machine draws on the screen only while it shows, and draws the whole field again when it does: the units'
    // slots, the dialogs that she opened over the battle and the schedule's rows are made for her to see.
    ReleaseAvatars();
    ReleaseDialogs();
    schedule->Release();

    director->Broker.Publish(ProduceActive{this, false});
    Broker::Publish(OffscreenCameraKeepDisplayMessage{false});
}

void TownResidentProduceLayer::OnStartProduce(int stageId)
{
    // The reservation ends with the start of any fight. With stage 4 current and 5 reserved, a
    // start of 5 leaves 5 current and nothing reserved. A banner still waiting is dropped with it,
    // since the move it announces is over.
    currentStageId = stageId;
    nextStageId = ProduceStageBase::EmptyStageId;
    nextChallenge->Stop();
    log->Clear();
    if (IsActiveInHierarchy())
        SetStageEvaluation();
}

void TownResidentProduceLayer::OnClickMusicTitle()
{
    const auto arguments = New<TownMemberSetListDialogProperties>();
    arguments->SetIsPushFromProduce(true);
    Director().Push(ViewNames::TownMemberSetListDialog, arguments);
}

void TownResidentProduceLayer::SetBossCount()
{
    challengeButton->Setup(Produce::RemainingChallengeCount(ProduceType::Boss));
}

void TownResidentProduceLayer::SetBulkUI()
{
    bulkBattleBadge->SetActive(EntityRepository::Get<ProduceEntity>()->IsFreeBulkBattle());
    expCampaignTag->Setup(true, true);
}

void TownResidentProduceLayer::SetStageEvaluation()
{
    // Until the first fight has started there is no stage to judge, and the display stays as it
    // was laid out.
    if (currentStageId != ProduceStageBase::EmptyStageId)
        stageEvaluation->Setup(EntityRepository::Get<ProduceEntity>()->CurrentStagePerformanceType());
}

/// The toast would stand over the schedule's rows: it goes when the schedule opens, and one that is asked for while the
/// schedule is open waits for it to close.
void TownResidentProduceLayer::OpenSchedule(bool isOpenLesson)
{
    ClearStageChange();
    schedule->Open(isOpenLesson);
}

void TownResidentProduceLayer::ClearStageChange()
{
    // This asks for the root's own flag. `OnHide` calls here after it has deactivated the layer,
    // when a test of the whole hierarchy would depend on the layer as well.
    if (stageChangeToastRoot->IsActiveSelf())
        stageChangeToast->ForceClear();
}

// The model is taken by value because the routine outlives its caller: it may wait for the
// schedule, and a reference could dangle by then.
Routine TownResidentProduceLayer::RunStageChange(Produce::StageChangeToastModel model)
{
    co_await WaitWhile([this] { return schedule->IsOpened(); });
    // The root has to be active before the toast is requested and stays so until the toast is on
    // standby again; `ClearStageChange` relies on that flag to tell whether there is a toast to
    // clear.
    stageChangeToastRoot->SetActive(true);
    stageChangeToast->RequestDisplay(std::move(model));
    co_await WaitUntil([this] { return stageChangeToast->IsStandby(); });
    stageChangeToastRoot->SetActive(false);
}

void TownResidentProduceLayer::SetStageInformation(const ProduceStageData& stage, int battleMusicId,
                                                   int battleMusicNumber)
{
    musicInformation->Setup(battleMusicId, battleMusicNumber);
    stageNumberText->Set(stage.Number);
}

void TownResidentProduceLayer::SetStart(const std::vector<int>& useCharacterIds)
{
    // Effects of the fight before are removed first, so that they do not run on under the opening
    // of this one.
    ClearEffects();
    startEffect->Play(GameMode::stage, useCharacterIds);
    avatarThumbnailAnimation->In(true);
}

void TownResidentProduceLayer::SetResult(bool isWin, GameMode gameMode, const Battle::VoiceCharacter& voiceCharacter,
                                         const std::string& deckName, const std::optional<RewardRows>& rewards)
{
    // The avatar dialog is closed before the result appears, and the columns that `SetStart` slid
    // in go out again.
    CloseAvatarDialog();
    resultScreen->Setup(isWin, gameMode, voiceCharacter, deckName, 0, rewards);
    avatarThumbnailAnimation->Out(true);
}

void TownResidentProduceLayer::ShowFinishedResult(bool isWin, const std::optional<RewardRows>& rewards)
{
    // This takes the short overload, which needs no voices or deck name, and leaves the unit
    // columns alone; `ShowAvatarThumbnail` places those without an animation.
    resultScreen->Setup(isWin, rewards);
}

void TownResidentProduceLayer::ShowAvatarThumbnail(bool isShow)
{
    isShow ? avatarThumbnailAnimation->In(false) : avatarThumbnailAnimation->Out(false);
}

void TownResidentProduceLayer::ShowCoolTime(bool isShow, bool isAnimation)
{
    isShow ? coolTime->Show(isAnimation) : coolTime->Hide(isAnimation);
}

REGISTER_COMPONENT(TownResidentProduceLayer);

} // namespace Orvel
