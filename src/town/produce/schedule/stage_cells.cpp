/*
 * Fills the rows of the stage and lesson lists and passes on their clicks. Each `Setup` stores its
 * own typed row and then calls the shared `Refresh`, which sets the common widgets and calls back
 * into the derived class for the name and the lock. Clicks either push a dialog about the row's
 * stage or go out through `ReportAction`. A row can be set up again for another stage, so both
 * outcomes of a condition have to be written, such as showing and hiding the lock.
 */
#include "town/produce/schedule/stage_cells.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/tables/player/missions.h"
#include "network/apis/guild/friend_records.h"
#include "network/entities/player/produce_entity.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/stage_contents.h"
#include "ui/effects/color_amount.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Produce {

void StageCellBase::OnWake()
{
    // Subscribed once, but the stage is read at the click, so the dialog matches whichever stage
    // the row holds by then.
    avatarThumbnailButton->OnClickUp().Subscribe(this, [this] {
        const auto arguments = New<TownProduceNpcListDialogProperties>();
        arguments->SetNpcDeckId(stageBase->LoadNpcDeckId());
        ViewDirector::Current().Push(ViewNames::TownProduceNpcListDialogLayer, arguments);
    });
    challengeButton->OnClickUp().Subscribe(this, [this] { ReportAction(ChallengeAction); });
    skipButton->OnClickUp().Subscribe(this, [this] { ReportAction(SkipAction); });
    friendButton->OnClickUp().Subscribe(this, [this] { ReportAction(FriendAction); });
}

void StageCellBase::Refresh(Row<ProduceStageBase> stage, bool isEnableSkip, const Ref<FriendFriend>& strongestFriend)
{
    stageBase = std::move(stage);
    if (const Row<ProduceNpcData> leader = stageBase->TopNpcData()) {
        avatarThumbnail->Setup(leader->ThumbnailId, leader->UnitType);
        lvText->Set(leader->Level);
    }
    stageNumberText->Set(StageNumber());
    stageTitleText->SetText(StageName());

    // Being unlocked depends on the player's progress; it decides both whether the drops can be
    // tapped and whether the lock is shown.
    const bool isUnlocked = stageBase->IsUnlocked(CurrentProduceProgress());
    SetChallengeButton(isEnableSkip);
    drops->SetupClearDrops(*stageBase, isUnlocked);
    SetLock(!isUnlocked);
    SetFriend(strongestFriend);
}

// Exactly one of the two buttons is active afterwards. With skipping on, an uncleared stage still
// shows the challenge button. It needs a stage from an earlier `Refresh`, and lets the skip mode
// change without setting up the whole row.
void StageCellBase::SetChallengeButton(bool isEnableSkip)
{
    const bool isSkip = isEnableSkip && stageBase->IsCleared(CurrentProduceProgress());
    skipButton->SetActive(isSkip);
    challengeButton->SetActive(!isSkip);
}

void StageCellBase::SetLock(bool isLocked)
{
    lockObjectRoot->SetActive(isLocked);
    // An unlocked row gets the full amount of 1 and leaves the lock widget alone, since its root
    // is hidden. A locked row uses the default amount of `SetAmount`.
    if (!isLocked)
        return colorAmount->SetAmount(1);
    SetCommonLock();
    colorAmount->SetAmount();
}

void StageCellBase::SetCommonLock()
{
    commonLock->Setup();
}

void StageCellBase::SetFriend(const Ref<FriendFriend>& strongestFriend)
{
    friendRoot->SetActive(strongestFriend != nullptr);
    if (!strongestFriend)
        return;
    friendProfileThumbnail->SetupProfile(strongestFriend, GameMode::stage);
    friendName->SetText(strongestFriend->name);
}

void StageCell::OnWake()
{
    // This override replaces the base version, so without the call the shared buttons would have
    // no handlers.
    StageCellBase::OnWake();
    selectButton->OnClickUp().Subscribe(this, [this] { ReportAction(SelectAction); });
    detailButton->OnClickUp().Subscribe(this, [this] {
        const auto arguments = New<TownProduceStageDetailDialogProperties>();
        arguments->SetStageId(StageId());
        ViewDirector::Current().Push(ViewNames::TownProduceStageDetailDialog, arguments);
    });
}

void StageCell::Setup(Row<ProduceStageData> stage, bool isSelect, bool isEnableSkip,
                      const Ref<FriendFriend>& strongestFriend)
{
    // Must come before `Refresh`, which asks `StageName` for the title, and that reads this row.
    stageData = stage;
    Refresh(stage, isEnableSkip, strongestFriend);
    rareDropLabel->SetActive(
        AnyEquals(stage->DropItems(), &ProduceStageBase::ItemInfo::RarityType, ProduceDropRarityType::high));
    selectOnObject->SetActive(isSelect);
    selectOffObject->SetActive(!isSelect);

    // A cleared stage has no reward to show, even if its mission has one.
    const Row<MissionRewardData> reward = stage->IsCleared(CurrentProduceProgress()) ? nullptr : stage->MissionReward();
    missionRewardRoot->SetActive(reward != nullptr);
    if (reward) {
        missionRewardThumbnail->SetTooltipOffset(Index() == 0 ? topTooltipOffset : defaultTooltipOffset);
        missionRewardThumbnail->Setup(reward->ItemType, reward->ItemId);
        // The animation may have left another alpha from an earlier use of the row.
        missionCanvasGroup->SetAlpha(1);
    }

    // The two take turns only if both exist. With a friend and a reward the friend starts at alpha
    // 0 and the reward at 1; with a friend alone the friend stays at 1 and the animation is
    // paused.
    isAnimation = strongestFriend && reward;
    friendProfileCanvasGroup->SetAlpha(isAnimation ? 0 : 1);
    isAnimation ? changeAnimation->Restart() : changeAnimation->Pause();
}

// The animation is paused while the row is disabled and starts from the beginning when it returns.
// Before the first `Setup` the flag is false, so nothing plays.
void StageCell::OnEnable()
{
    if (isAnimation)
        changeAnimation->Restart();
}

void StageCell::OnDisable()
{
    if (isAnimation)
        changeAnimation->Pause();
}

void StageCell::OnUpdate()
{
    // Checked every frame because the alpha changes during the animation. At 0.6 the reward takes
    // taps; at 0.5 or below it lets them through, so a faded reward doesn't catch taps meant for
    // the friend.
    constexpr float LeastTappableAlpha = 0.5f;
    missionCanvasGroup->SetBlocksRaycasts(missionCanvasGroup->Alpha() > LeastTappableAlpha);
}

void LessonStageCell::Setup(Row<ProduceLessonStageData> stage, bool isEnableSkip,
                            const Ref<FriendFriend>& strongestFriend)
{
    // Set before `Refresh`, since both the title and the lock's reason are read from this row.
    lessonStageData = stage;
    Refresh(stage, isEnableSkip, strongestFriend);
}

void LessonStageCell::SetCommonLock()
{
    const Row<ProduceLessonAreaData> area = lessonStageData->LessonArea();
    // This runs only for a locked stage. If the area itself is open, something other than the area
    // holds the stage back, so the general lock is shown; otherwise the lock names the rank that
    // the area requires.
    if (area->IsUnlocked(CurrentProduceProgress()))
        commonLock->Setup(CommonLock::LockType::Other);
    else
        commonLock->Setup(CommonLock::LockType::PlayerRank, area->MinRequiredRank);
}

REGISTER_COMPONENT(StageCell);
REGISTER_COMPONENT(LessonStageCell);

} // namespace Orvel::Produce
