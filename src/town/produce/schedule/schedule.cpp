/*
 * Runs the panel that slides over the produce screen. `Open` activates it, plays the tween
 * forwards and fills it through `Refresh`, which hands the produce entity's data to the child
 * widgets and can refill the list of the selected tab. `Close` only starts the tween backwards;
 * the panel is hidden and `ClosedSchedule` published when the rewind is done. `isOpened` therefore
 * turns false before the panel disappears, and the back key is taken and given up according to it.
 * Choices from both lists leave as one merged stream.
 */
#include "town/produce/schedule/schedule.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/back_button_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/player/produce_entity.h"
#include "town/produce/schedule/challenge_controls.h"
#include "town/produce/schedule/stage_lists.h"
#include "town/produce/schedule/stage_summary.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Produce {
namespace {

ProduceEntity& State()
{
    return *EntityRepository::Get<ProduceEntity>();
}

// An id that the table doesn't hold is logged and gives an empty row, which `Refresh` treats as
// having nothing to show.
Row<ProduceStageData> CurrentStage()
{
    return Table<ProduceStageData>().FirstOrDefaultWithErrorLog(State().CurrentStageId);
}

} // namespace

void Schedule::OnWake()
{
    Broker::Receive<StartProduce>().Subscribe(this, [this] { OnStageProgress(); });
    Broker::Receive<EndProduce>().Subscribe(this, [this] { OnStageProgress(); });
    BackKeyPressesFor(this).Subscribe(this, [this] {
        // A key press doesn't go through the button's click, so the sound has to be played here.
        closeButton->Button()->PlaySe();
        Close();
    });

    // The panel listens for the back key itself, so the button's own handling is turned off;
    // otherwise one press could be answered twice.
    closeButton->IsDisableBackButton = true;
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { Close(); });
    closeScheduleButton->OnClickUp().Subscribe(this, [this] { Close(); });
    bonusDetailButton->OnClickUp().Subscribe(this,
                                             [] { ViewDirector::Current().Push(ViewNames::TownProduceBonusDialog); });
    campaignDetailButton->OnClickUp().Subscribe(
        this, [] { ViewDirector::Current().Push(ViewNames::TownProduceCampaignDialog); });
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& tab) {
        // `exchange` stores the new tab and returns the old one, so the list is refilled only on a
        // real change. Going from tab 0 to 1 compares 0 with 1 and refills; choosing 1 again
        // compares 1 with 1 and does nothing.
        if (std::exchange(tabIndex, tab->Index) != tab->Index)
            ShowList(false);
    });
    tweenAnimation->OnRewind().Subscribe(this, [this] { OnClosed(); });

    lessonStageLock->Setup(GetTargetRank(PlayerRankBonusType::unlock_lesson));
    SetActive(isOpened);
}

void Schedule::Open(bool isOpenLesson)
{
    // Set before activating: if `SetActive` wakes the panel, `OnWake` ends with
    // `SetActive(isOpened)` and would hide it again, and `OnEnable` takes the back key only for an
    // open panel.
    isOpened = true;
    SetActive(true);
    tweenAnimation->PlayForward();
    // Taps stay blocked for the length of the slide, counted in real time.
    SetTapsBlocked(this, true);
    RunAfter(this, tweenAnimation->Duration(), [this] { SetTapsBlocked(this, false); }, TimeMode::Real);

    // Stored before the button group is told, so that a selection event for the same tab finds no
    // change and doesn't fill the list a second time. `Refresh` below does the filling.
    tabIndex = isOpenLesson ? LessonTabIndex : StageTabIndex;
    buttonGroup->SelectedIndex(tabIndex);
    Refresh(false, true);
}

void Schedule::Close()
{
    // Cleared first, because `OnClosed` later deactivates the panel and `OnDisable` would
    // otherwise give up the back key again. The key is already free while the panel slides out.
    isOpened = false;
    tweenAnimation->PlayBackwards();
    TakeBackKey(false);
}

void Schedule::OnClosed()
{
    SetActive(false);
    Broker::Publish(ClosedSchedule{});
}

// Together with `OnDisable`, this hands the back key over when an open panel is hidden and shown
// again without being closed.
void Schedule::OnEnable()
{
    if (isOpened)
        TakeBackKey(true);
}

void Schedule::OnDisable()
{
    if (isOpened)
        TakeBackKey(false);
}

void Schedule::TakeBackKey(bool isTaken)
{
    if (!isTaken)
        return Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = this});

    Broker::Publish(BackButtonScreenOverlayMessage{this, true, GetComponentInParent<Canvas>()});
}

void Schedule::OnStageProgress()
{
    if (IsActiveInHierarchy())
        Refresh(false, tabIndex == StageTabIndex && State().CurrentStageId != stageList->SetupCurrentStageId());
}

Stream<StageChoice> Schedule::OnStageChosen() const
{
    return stageList->OnChosen().Merge(lessonStageList->OnChosen());
}

Stream<ProduceType> Schedule::OnAskForMoreChallenges() const
{
    return remainingChallenge->OnAskForMore();
}

void Schedule::Refresh(bool isForceScrollTop, bool isUpdateStageList)
{
    // Until the first stage has started there is nothing to tell.
    const ProduceEntity& produce = State();
    // The stage is looked up only after the first start has been answered, as a failed lookup logs
    // an error.
    const Row<ProduceStageData> stage = produce.IsRespondedFirstProduceStageStart ? CurrentStage() : nullptr;
    if (!stage)
        return;

    stageFigures->Setup(*stage);
    stageEvaluation->Setup(produce.CurrentStagePerformanceType());
    statistics->Setup(*produce.Statistics);
    centerRankExp->Setup(produce.Statistics->Exp);
    expBonusValueText->Set(produce.ExpBonusPercentage());
    moneyBonusValueText->Set(produce.MoneyBonusPercentage());
    remainingChallenge->Setup();
    challengeSkipButton->Setup();
    campaignList->Setup();

    const bool areLessonsLocked = IsLocked(PlayerRankBonusType::unlock_lesson);
    lessonStageLock->SetActive(areLessonsLocked);
    lessonStageFilter->SetActive(areLessonsLocked);

    if (isUpdateStageList) {
        ShowList(isForceScrollTop);
        ShowAutoSettings();
    }
}

// Fills only the list of the selected tab and hides the other, which gets its data when its tab is
// chosen. `UpdateFriends` relies on this to find the list on show.
void Schedule::ShowList(bool isForceScrollTop)
{
    stageList->SetActive(tabIndex == StageTabIndex);
    lessonStageList->SetActive(tabIndex == LessonTabIndex);
    if (tabIndex == StageTabIndex)
        stageList->Setup(CurrentStage(), challengeSkipButton->IsEnableSkip(), State().FriendList(), isForceScrollTop);
    else
        lessonStageList->Setup(challengeSkipButton->IsEnableSkip(), State().FriendList(), isForceScrollTop);
}

void Schedule::ShowAutoSettings()
{
    // One entry switched on, for selling or for remaking, is enough to show the icon as on.
    const bool isOn = Any(State().BulkBattleAutoSales, &EquipmentBulkBattleAutoSaleInfo::is_auto_sale) ||
                      Any(State().BulkBattleAutoRemakes, &EquipmentBulkBattleAutoRemakeInfo::is_auto_remake);
    autoSettingsOnIcon->SetActive(isOn);
    autoSettingsOffIcon->SetActive(!isOn);
}

void Schedule::Release()
{
    stageList->Release();
    lessonStageList->Release();
}

void Schedule::UpdateFriends()
{
    if (stageList->IsActiveSelf())
        stageList->UpdateFriends(State().FriendList());
    else if (lessonStageList->IsActiveSelf())
        lessonStageList->UpdateFriends(State().FriendList());
}

REGISTER_COMPONENT(Schedule);

} // namespace Orvel::Produce
