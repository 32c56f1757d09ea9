/*
 * Fills and runs the ranking part of a battle result on the timeline that the owning live result
 * holds. Setup writes the points, places and next reward once, and sets the flags that the
 * subscriptions made in OnWake read later. The toast cue pauses the timeline and a routine plays
 * it again once the toasts are gone. An update check waits for the timeline and the point counters
 * to finish, then opens the present chance. SkipAnimation picks its step from the pause state, the
 * play state and the toast flags.
 */
#include "town/event/results/game_event_live_result_ranking_event.h"

#include "base/containers/collections.h"
#include "common/toast/item_toast.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/localization_text.h"
#include "messages/timeline_messages.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/player/item_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "town/event/results/game_event_battle_score.h"
#include "town/event/results/game_event_count_ups.h"
#include "town/event/results/game_event_live_result.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/results/game_event_result_rewards.h"
#include "town/event/shared/game_event_utility.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventLiveResultRankingEvent);

namespace {

using RankDiffType = GameEventLiveResultRankingEvent::RankDiffType;

// Lets callers read a ranking that may be empty without a null check. The fallback is static, so
// the returned reference outlives the call; otherwise it is valid only as long as the ranking
// itself.
const GameEventRankingEventMyRanking& OrUnranked(const Ref<GameEventRankingEventMyRanking>& ranking)
{
    static const GameEventRankingEventMyRanking unranked;
    return ranking ? *ranking : unranked;
}

} // namespace

void GameEventLiveResultRankingEvent::GameEventRankingDiffParameter::Setup(
    const Ref<GameEventRankingEventMyRanking>& from, const Ref<GameEventRankingEventMyRanking>& to)
{
    From = from;
    To = to;
    const auto& before = OrUnranked(from);
    const auto& after = OrUnranked(to);
    AbsDiffRank = std::abs(before.rank - after.rank);
    countUpPoint->SetTo(after.score);
    // Without a place before the battle there is nothing to compare, so a first entry counts as
    // Stay. From rank 12 to rank 9 gives Up with an AbsDiffRank of 3.
    DiffType =
        before.is_ranked_in && before.rank != after.rank ? GetRankDiff(before.rank, after.rank) : RankDiffType::Stay;
    // DiffType has one value, so just one of the three objects is active after this.
    diffUpObject->SetActive(DiffType == RankDiffType::Up);
    diffDownObject->SetActive(DiffType == RankDiffType::Down);
    diffStayObject->SetActive(DiffType == RankDiffType::Stay);
}

RankDiffType GameEventLiveResultRankingEvent::GameEventRankingDiffParameter::GetRankDiff(int fromRank, int toRank)
{
    if (fromRank == toRank)
        return RankDiffType::Stay;
    // A smaller number is a better place: 12 to 9 is Up, 9 to 12 is Down.
    return fromRank < toRank ? RankDiffType::Down : RankDiffType::Up;
}

void GameEventLiveResultRankingEvent::GameEventRankingDiffParameter::Complete() const
{
    countUpPoint->Complete();
}

void GameEventLiveResultRankingEvent::OnWake()
{
    // The flag is tested when the cue arrives, not when subscribing, so this can be set up before
    // Setup has run. With no point rewards the cue passes and the timeline plays on.
    OnCue(Director(), std::string(GameEventResultTimelineConstants::ToastId))
        .Where([this](const UITimelineMessage&) { return hasItemToast; })
        .Subscribe(this, [this](const UITimelineMessage&) {
            // IsDone and SkipAnimation treat the cue as passed from here on, even while the toasts
            // are still showing.
            isItemToasted = true;
            Director()->Pause();
            ShowAsToast(response->BattleResult()->overall_point_rewards);
            RunRoutine(this, ResumeWhenToastsAreGone());
        });
    Streams::EveryUpdate().Subscribe(this, [this] {
        if (Director() && appearPresentChance && CanPushPresentChance()) {
            // Cleared before the routine starts, or each later update would start another one
            // during its wait.
            appearPresentChance = false;
            RunRoutine(this, OpenPresentChanceSoon());
        }
    });
}

void GameEventLiveResultRankingEvent::Setup(Ref<GameEventRaidInfo> raid, Ref<IGameEventBattleResponse> battle)
{
    gameEvent = std::move(raid);
    response = std::move(battle);
    // Read through the member, because battle was moved from just above.
    const GameEventBattleResult& result = *response->BattleResult();
    hasItemToast = !result.overall_point_rewards.empty();
    battleScore->Setup(true, static_cast<RaidBattleScore>(result.battle_score));

    clearPointCountUp->SetTo(result.clear_ranking_point);
    scorePointCountUp->SetTo(result.score_ranking_point);
    totalGainPointCountUp->SetTo(result.gained_ranking_point);
    // The rates are fractions and the texts show percentages: 0.25 becomes 25.
    memoriaGainBonusText->Set(result.point_memoria_bonus_rate * 100.0f);
    itemGainBonusText->Set(result.present_bonus_rate * 100.0f);

    const auto entity = EntityRepository::Get<GameEventEntity>();
    // The places come from the stored entity and not from the response, so the entity must already
    // hold the rankings from before and after this battle when Setup runs.
    totalRankParameter.Setup(entity->PrevOverallMyRanking, entity->OverallMyRanking);
    bestCharacterRankParameter.Setup(entity->PrevBestCharacterMyRanking, entity->BestCharacterMyRanking);
    // Has to follow the parameter's own Setup, which works out the DiffType and AbsDiffRank used
    // here.
    SetupRankText(totalRankParameter);
    SetupRankText(bestCharacterRankParameter);

    // A response that is not an IGameEventResponse has no raid id to give, so 0 is passed instead.
    const auto* eventResponse = dynamic_cast<const IGameEventResponse*>(response.Get());
    SetupNextRewards(eventResponse ? eventResponse->RaidId() : 0, OrUnranked(entity->OverallMyRanking).score);
    // Without raid info the chance never opens, which also keeps OpenPresentChanceSoon from
    // running with an empty gameEvent.
    appearPresentChance = gameEvent && gameEvent->IsPresentChanceAppear;
}

void GameEventLiveResultRankingEvent::SetupRankText(const GameEventRankingDiffParameter& parameter) const
{
    // A ranking that leaves her out, as a member's final ranking does short of its entry points, has no rank to tell.
    const auto& to = OrUnranked(parameter.To);
    if (to.is_ranked_in)
        parameter.rankText->Set(to.rank);
    else
        parameter.rankText->Set(LocalizationText::Get("TownGameEventTopLayer-RankNone"));
    parameter.rankDiffText->SetLocalizationKey(ToRankDiffLocalization(parameter.DiffType));
    const bool isChanged = parameter.DiffType != RankDiffType::Stay;
    parameter.rankText->SetColor(isChanged ? rankChangedRankTextColor : rankNotChangedRankTextColor);
    parameter.rankDiffText->SetColor(isChanged ? rankChangedDiffTextColor : rankNotChangedDiffTextColor);
    // Only the Up and Down texts are given a number; the Stay text is left with its key alone.
    if (isChanged)
        parameter.rankDiffText->Set(parameter.AbsDiffRank);
}

std::string_view GameEventLiveResultRankingEvent::ToRankDiffLocalization(RankDiffType diffType) const
{
    switch (diffType) {
    case RankDiffType::Down: return rankDownDiffLocalizationKey;
    case RankDiffType::Stay: return rankStayDiffLocalizationKey;
    default: return rankUpDiffLocalizationKey;
    }
}

void GameEventLiveResultRankingEvent::SetupNextRewards(int rankingEventId, int64_t overallTotalScore)
{
    // Sorting by points makes the first unclaimed cell the nearest one. With a score of 150 and
    // unclaimed cells at 500 and 300, the one at 300 is next and 150 points remain.
    const auto cells = OrderBy(GameEventUtility::RankingEventPointRewardCellModels(rankingEventId, overallTotalScore),
                               [](const auto& cell) { return cell->Point(); });
    const auto next = FirstOrDefault(cells, [](const auto& cell) { return !cell->IsClearOrGet(); });
    nextRewardRoot->SetActive(bool(next));
    noNextRewardRoot->SetActive(!next);
    if (!next) {
        nextRewardPointText->SetLocalizationKey(noNextPointLocalization);
        return;
    }
    ShowRungRewards(nextRewards, *next);
    nextRewardPointText->SetLocalizationKey(nextPointLocalization);
    nextRewardPointText->Set(static_cast<int64_t>(next->Point()) - overallTotalScore);
}

bool GameEventLiveResultRankingEvent::IsPaused() const
{
    return liveResult->IsPaused();
}

Handle<TimelineDirector> GameEventLiveResultRankingEvent::Director() const
{
    return liveResult->Director();
}

bool GameEventLiveResultRankingEvent::IsDone() const
{
    // Being at the end of the timeline is not enough: the result must have reached its pause, and
    // if there are rewards to toast, their cue must have run.
    if (!IsPaused() || (hasItemToast && !isItemToasted))
        return false;
    return Director()->Time() >= Director()->Duration();
}

void GameEventLiveResultRankingEvent::SkipAnimation()
{
    if (!IsPaused()) {
        Broker::Publish(SkipTimelineMessage{});
    } else if (!Director()->IsPlaying()) {
        // A stopped timeline, such as one held for the toasts, is started again at once, without
        // waiting for them to go.
        Director()->Play();
    } else if (hasItemToast && !isItemToasted) {
        // The time is not moved to the end here, because IsDone would stay false until the toast
        // cue has run.
        Broker::Publish(SkipTimelineMessage{});
        Complete();
    } else if (!hasItemToast) {
        // With no toast to wait for, the counters are finished and the timeline jumps straight to
        // its end.
        Complete();
        Director()->SetTime(Director()->Duration());
    } else {
        Director()->SetTime(Director()->Duration());
    }
}

void GameEventLiveResultRankingEvent::Complete()
{
    clearPointCountUp->Complete();
    scorePointCountUp->Complete();
    totalGainPointCountUp->Complete();
    totalRankParameter.Complete();
    bestCharacterRankParameter.Complete();
}

bool GameEventLiveResultRankingEvent::CanPushPresentChance() const
{
    // Waits for the three point counters as well as the timeline, so that the selector does not
    // open over running numbers. The counters of the two places are not checked.
    return IsDone() && clearPointCountUp->IsComplete() && scorePointCountUp->IsComplete() &&
           totalGainPointCountUp->IsComplete();
}

Routine GameEventLiveResultRankingEvent::ResumeWhenToastsAreGone()
{
    // The first check comes a frame after ShowAsToast, not in the same frame as the call.
    co_await NextFrame();
    co_await WaitWhile([] { return IsShowingItemToast(); });
    Director()->Play();
}

Routine GameEventLiveResultRankingEvent::OpenPresentChanceSoon()
{
    const auto blocker = ComponentLocator::Get<TapBlocker>();
    // Block and Unblock take the same owner and must stay paired around the wait.
    blocker->Block(this);
    co_await WaitSeconds(1);
    blocker->Unblock(this);
    GameEventUtility::OpenPresentChanceSelector(gameEvent);
}

} // namespace Orvel
