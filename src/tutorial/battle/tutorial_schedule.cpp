/*
 * Fills and opens the schedule panel. It hides itself on wake; Open shows it, starts the opening
 * animation, blocks taps and fills in the figures, and the animation's end calls OnOpened, which
 * lifts the block. OnWake must run before Open, since it makes that subscription.
 */
#include "tutorial/battle/tutorial_schedule.h"

#include "base/containers/collections.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/shop/vip.h"
#include "network/models/produce_models.h"
#include "town/produce/schedule/stage_lists.h"
#include "town/produce/schedule/stage_summary.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel::TutorialBattles {

REGISTER_COMPONENT(TutorialSchedule);

void TutorialSchedule::OnWake()
{
    SetActive(false);
    tweenAnimation->OnComplete().Subscribe(this, [this] { OnOpened(); });
}

void TutorialSchedule::Open(const Orvel::Statistics& lives, int bossChallenges)
{
    SetActive(true);
    tweenAnimation->PlayForward();
    // Paired with Unblock(this) in OnOpened. Where there is no TapBlocker, the panel opens without
    // a block.
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Block(this);

    statistics->Setup(lives);
    lessonStageLock->Setup(GetTargetRank(PlayerRankBonusType::unlock_lesson_stage));
    // With no such row the lock is left as it was.
    if (const auto skip = Table<VipBonusData>().FirstWhere(&VipBonusData::VipBonusType,
                                                           VipBonusType::produce_skip_limited_battle_unlock))
        produceSkipLock->Setup(skip->VipLevel);
    for (const Handle<UILocalizationText>& text : {expBonusText, moneyBonusText})
        text->Set(0);
    remainingChallengeCountText->Set(bossChallenges);

    // The first stage is the one with the lowest Order, whatever its id. The lines below need a
    // row, so the table must hold at least one stage.
    const Row<ProduceStageData> stage = MinBy(Table<ProduceStageData>().All(), &ProduceStageData::Order);
    stageNumberText->Set(stage->Number);
    averageExpText->Set(stage->AverageExp());
    averageMoneyText->Set(stage->AverageMoney());
    targetTimeText->Set(stage->TargetBattleSeconds());
    stageList->Setup(stage, false, {}, true);
}

void TutorialSchedule::OnOpened()
{
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Unblock(this);
}

} // namespace Orvel::TutorialBattles
