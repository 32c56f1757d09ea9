/*
 * Presents the outcome of an event battle and lets the player skip through it and leave. When the
 * layer first appears, it derives a result type from the raid type and the win, shows the matching
 * GameEventLiveResult and hides the others. That component's Setup fills in rewards and texts from
 * the response, then starts what suits the raid type. IsDone tells whether the show has ended:
 * before that a tap on close only skips, and after it the same tap leaves.
 */
#include "town/event/results/game_event_live_result.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/live_result/live_result_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/item_type.h"
#include "masterdata/text_utility.h"
#include "messages/timeline_messages.h"
#include "messages/tooltip_messages.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/quests.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "sound/se_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/event/area/area_event_live_result.h"
#include "town/event/results/game_event_battle_score.h"
#include "town/event/results/game_event_guild_event_countup.h"
#include "town/event/results/game_event_live_result_ranking_event.h"
#include "town/event/results/game_event_result_rewards.h"
#include "town/event/top/game_event_rankup_suppressor.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

// These lists name the tracks to leave out. A normal win without a clear turn drops the score
// track, and one with a clear turn drops the no-score track instead.
const std::vector<std::string> GameEventLiveResult::NormalNoClearTurnMuteTrackNames{
    std::string(RankingEventTrackName), std::string(ItemBonusTrackName), std::string(ScoreTrackName)};
const std::vector<std::string> GameEventLiveResult::NormalHasClearTurnMuteTrackNames{
    std::string(RankingEventTrackName), std::string(ItemBonusTrackName), std::string(NoScoreTrackName)};
const std::vector<std::string> GameEventLiveResult::RankingEventHasPresentBonusMuteTrackNames{
    std::string(NormalTrackName), std::string(NoScoreTrackName), std::string(NoItemBonusTrackName)};

namespace {

void AllowTooltips(bool isAllowed)
{
    Broker::Publish(EnableCommonTooltipOpenFlagMessage{isAllowed});
}

// A response that is not an event response gives the zero value, which callers handle like any
// other type.
RaidType RaidTypeOf(const IGameEventBattleResponse& response)
{
    const auto* eventResponse = dynamic_cast<const IGameEventResponse*>(&response);
    return eventResponse ? eventResponse->RaidType() : RaidType{};
}

Ref<GameEventRaidInfo> FindRaid(const IGameEventBattleResponse& response)
{
    const auto* eventResponse = dynamic_cast<const IGameEventResponse*>(&response);
    if (!eventResponse)
        return nullptr;
    return EntityRepository::Get<GameEventEntity>()->Find(eventResponse->RaidId(), eventResponse->RaidType(),
                                                          eventResponse->RaidMode());
}

} // namespace

REGISTER_COMPONENT(GameEventLiveResult);

void GameEventLiveResult::OnWake()
{
    // Reaching this cue is what makes IsDone true for a win that has no result component of its
    // own.
    OnCue(playableDirector, std::string(GameEventResultTimelineConstants::PauseId))
        .Subscribe(this, [this](const UITimelineMessage&) {
            isPaused = true;
            playableDirector->Pause();
        });
    // A ranking event stops on the way with its rewards on screen, so tooltips are allowed at the
    // pause and not only at the end.
    playableDirector->OnPaused().Subscribe(this, [this] {
        if ((resultType == GameEventLiveResultType::Win || resultType == GameEventLiveResultType::Lose) &&
            raidType == RaidType::ranking_event)
            AllowTooltips(true);
    });
    // Done is polled each frame because its sources differ by result type. Comparing with wasDone
    // publishes the message once, on the frame where the state turns from not done to done.
    Streams::EveryUpdate().Subscribe(this, [this] {
        const bool isDone = rootEngineObject->IsActiveSelf() && IsDone();
        if (isDone && !wasDone)
            AllowTooltips(true);
        wasDone = isDone;
    });
    // The icon in the scene is only a template that SetupReward copies.
    if (rewardIcon)
        rewardIcon->SetActive(false);
}

void GameEventLiveResult::OnEnable()
{
    wasDone = false;
}

void GameEventLiveResult::OnDisable()
{
    // The time is kept for Resume, which restores it and uses isCovered to tell a real hiding from
    // a mere pop-up.
    currentTime = playableDirector->Time();
    isCovered = true;
    // Tooltips were turned off by Setup and must not stay off for the screens that follow.
    AllowTooltips(true);
}

// The first matching case decides. A missing component falls through to the later checks, which
// end with the timeline: a win waits for its pause cue, anything else for the timeline's end.
bool GameEventLiveResult::IsDone() const
{
    if (resultType == GameEventLiveResultType::AreaEventWin && areaEventLiveResult)
        return areaEventLiveResult->IsDone();
    if (resultType == GameEventLiveResultType::GuildEvent && countUp)
        return countUp->IsDone();
    if (raidType == RaidType::ranking_event && rankingEventResult)
        return rankingEventResult->IsDone();
    if (isWin)
        return isPaused;
    return playableDirector->Time() >= playableDirector->Duration();
}

void GameEventLiveResult::SetActiveRoot(bool isActive)
{
    rootEngineObject->SetActive(isActive);
}

void GameEventLiveResult::Resume()
{
    // A pop-up over the result leaves it playing, and it goes on as it was.
    if (!std::exchange(isCovered, false))
        return;
    // Must precede IsDone, which may compare this very time with the duration.
    playableDirector->SetTime(currentTime);
    if (!IsDone())
        return playableDirector->Play();
    // Being shown again may have started it.
    playableDirector->Pause();
    // Draws the restored moment while the timeline stays paused.
    playableDirector->Evaluate();
}

// Tests the cases in the same order as IsDone, so that the part being skipped is the one whose end
// is awaited. Once that is done, a further call changes nothing.
void GameEventLiveResult::SkipAnimation()
{
    if (IsDone())
        return;
    if (resultType == GameEventLiveResultType::AreaEventWin && areaEventLiveResult)
        areaEventLiveResult->SkipAnimation();
    else if (resultType == GameEventLiveResultType::GuildEvent && countUp)
        countUp->SkipAnimation();
    else if (raidType == RaidType::ranking_event && rankingEventResult)
        rankingEventResult->SkipAnimation();
    else if (isWin)
        Broker::Publish(SkipTimelineMessage{});
    else
        playableDirector->SetTime(playableDirector->Duration());
}

// The battle must not be null. The response and raid type are stored first because the steps below
// read them, and playback starts only after rewards and texts are filled in.
void GameEventLiveResult::Setup(Ref<IGameEventBattleResponse> battle, bool won)
{
    response = std::move(battle);
    isWin = won;
    raidType = RaidTypeOf(*response);
    if (isWin)
        SetupClearTurnIfNeeded();
    SetupReward();
    SetupText();
    SetupForRaidType();
    AllowTooltips(false);
}

void GameEventLiveResult::SetupClearTurnIfNeeded()
{
    // Without a clear turn the grades and the turn text are left as they are.
    const GameEventBattleResult& result = *response->BattleResult();
    if (!result.has_clear_turn)
        return;
    for (const Handle<GameEventBattleScore>& score : battleScores)
        score->Setup(true, static_cast<RaidBattleScore>(result.battle_score));
    if (clearTurnText)
        clearTurnText->Set(result.clear_turn);
}

void GameEventLiveResult::SetupReward()
{
    if (!rewardIcon)
        return;
    const GameEventBattleResult& result = *response->BattleResult();
    // Each call makes a new visible copy of the template under the icon root, so running
    // SetupReward twice would add a second set of icons.
    const auto place = [this] {
        const Handle<GameEventLiveResultRewardIcon> copy = Instantiate(rewardIcon, rewardIconRoot->GetTransform());
        copy->SetActive(true);
        return copy;
    };
    for (const Ref<ItemUpdatedItem>& item : result.drop_items)
        place()->SetupForDrop(*item, result.item_gain_bonus_rates);
    // The score bonus gets an icon of its own after the drops, if there is a valid one.
    if (result.score_reward && result.score_reward->IsValid())
        place()->SetupForScoreBonus(*result.score_reward, result.item_gain_bonus_rates);
}

void GameEventLiveResult::SetupText()
{
    const GameEventBattleResult& result = *response->BattleResult();
    // A result whose quests pay no gold (an area's) has no gold row.
    if (moneyText) {
        // Takes the first money item only and does not add up several. Without one the row shows
        // 0.
        const auto money = FirstOrDefault(
            result.drop_items, [](const Ref<ItemUpdatedItem>& item) { return item->ItemType() == ItemType::money; });
        moneyText->SetDirectText(NumberUtility::ToRoundString(money ? money->GainedQuantity() : 0));
    }
    if (!centerExpText)
        return;
    const int64_t centerExp = result.GainedExp();
    // The whole row is hidden when no experience was gained, not just the number.
    centerExpTextRoot->SetActive(centerExp > 0);
    centerExpText->Set(centerExp);
}

void GameEventLiveResult::SetupForRaidType()
{
    const GameEventBattleResult& result = *response->BattleResult();
    switch (raidType) {
    case RaidType::ranking_event:
        // Only logged: the ranking result is still set up and played.
        if (!result.has_clear_turn)
            LogError("A ranking_event is expected to have a clear turn.");
        rankingEventResult->Setup(FindRaid(*response), response);
        PlayWithMute(RankingEventHasPresentBonusMuteTrackNames);
        break;
    case RaidType::area_event:
        if (areaEventLiveResult)
            areaEventLiveResult->Setup(FindRaid(*response), response.As<GameEventAreaEventQuickStartResponse>());
        // A lost area battle starts no playback here.
        if (isWin)
            PlayWithMute({});
        break;
    case RaidType::guild_event: {
        // Init has to build its paused sequence before the timeline plays, since the timeline's
        // message is what starts it. Stopping and going back to 0 makes the timeline run from its
        // beginning.
        playableDirector->Stop();
        if (const auto* guild = dynamic_cast<const IGameEventGuildEventBattleResponse*>(response.Get()))
            countUp->Init(guild->DamageRate(), guild->HpMaxRate(), guild->EventPoint());
        playableDirector->SetTime(0);
        playableDirector->Play();
        break;
    }
    default:
        if (isWin)
            PlayWithMute(result.has_clear_turn ? NormalHasClearTurnMuteTrackNames : NormalNoClearTurnMuteTrackNames);
        break;
    }
}

// Turns the list of muted names into the list of root groups to play, which is what TimelinePlayer
// is given. Tracks that are not groups are left out of it, and an empty mute list keeps every
// group.
void GameEventLiveResult::PlayWithMute(const std::vector<std::string>& muteTrackNames)
{
    std::vector<std::string> played;
    for (const Ref<Track>& track : playableDirector->Asset()->rootTracks) {
        if (track->IsGroup() && !Contains(muteTrackNames, track->name))
            played.push_back(track->name);
    }
    TimelinePlayer::PlayWithMute(playableDirector, played);
}

namespace {

/// The outcome of an event battle, until the player has seen all of it and taps to leave.
class TownGameEventLiveResultLayer final : public ViewLayerOf<GameEventLiveResultProperties> {
public:
    // The guild event is tested first because it uses one result for both win and loss. A lost
    // area event gets the common Lose result.
    static GameEventLiveResultType GetResultType(RaidType raidType, bool isWin)
    {
        if (raidType == RaidType::guild_event)
            return GameEventLiveResultType::GuildEvent;
        if (!isWin)
            return GameEventLiveResultType::Lose;
        return raidType == RaidType::area_event ? GameEventLiveResultType::AreaEventWin : GameEventLiveResultType::Win;
    }

    static SeType ToSeType(GameEventLiveResultType resultType)
    {
        switch (resultType) {
        case GameEventLiveResultType::Lose: return SeType::GameEventFailedResult;
        case GameEventLiveResultType::GuildEvent: return SeType::GameEventGuildEventResult;
        case GameEventLiveResultType::AreaEventWin: return SeType::AreaEventLiveResultWin;
        default: return SeType::GameEventSuccessResult;
        }
    }

    void OnClickSkip() { resultObj->SkipAnimation(); }
    void OnClickNext() { resultObj->SkipAnimation(); }

    void OnClickClose()
    {
        // The first tap during the show only skips, and a later one, once IsDone is true, closes
        // the view.
        if (!resultObj->IsDone())
            return resultObj->SkipAnimation();
        // Releases what OnLayerAppearOnce suppressed. The suppressor is optional, so both places
        // test for it.
        if (const auto suppressor = ComponentLocator::GetOrNull<GameEventRankupSuppressor>())
            suppressor->Unsuppress();
        PopOwnView(GetProperties());
    }

    void OnResultDetailButton()
    {
        // Ignored while the timeline is still running, but allowed at a pause, even one before the
        // end.
        if (!resultObj->IsDone() && resultObj->Director()->IsPlaying())
            return;
        const auto properties = GetProperties();
        const auto detail = New<CommonLiveResultDetailProperties>();
        detail->SetBattleResult(properties->BattleResponse.As<IBattleResult>());
        detail->SetOverrideLeftPlayerName(properties->OverridePlayerName());
        detail->SetOverrideLeftPlayerProfile(properties->OverridePlayerProfile());
        detail->SetRightPlayerName(properties->QuestName());
        detail->SetOverrideThumbnailInfo(properties->OverrideThumbnailInfo());
        Director().Push(ViewNames::CommonLiveResultDetail, detail);
    }

private:
    void OnLayerAppearOnce() override
    {
        if (const auto suppressor = ComponentLocator::GetOrNull<GameEventRankupSuppressor>())
            suppressor->Suppress();
        const Ref<IGameEventBattleResponse> response = GetProperties()->BattleResponse;
        const Ref<GameEventBattleResult> result = response ? response->BattleResult() : nullptr;
        // A missing response, result or battle log counts as a loss instead of failing.
        const bool isWin = result && result->battle_log && result->battle_log->IsWin();
        const RaidType raidType = response ? RaidTypeOf(*response) : RaidType{};
        const GameEventLiveResultType resultType = GetResultType(raidType, isWin);

        for (const Handle<GameEventLiveResult>& candidate : resultObjects) {
            // Runs for each candidate before the type check, so that the results that do not match
            // are switched off.
            candidate->SetActiveRoot(candidate->ResultType() == resultType);
            if (candidate->ResultType() != resultType)
                continue;
            // Set before the buttons are connected, because their handlers all work through it.
            resultObj = candidate;
            candidate->ScreenButton()->OnClickUp().Subscribe(this, [this] { OnClickSkip(); });
            candidate->CloseButton()->Button()->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
            if (const auto next = candidate->NextButton())
                next->Button()->OnClickUp().Subscribe(this, [this] { OnClickNext(); });
            // A battle that the server did not finish has nothing to show but its timeline.
            if (result && (raidType == RaidType::guild_event || isWin))
                candidate->Setup(response, isWin);
            candidate->ResultDetailButton()->OnClickUp().Subscribe(this, [this] { OnResultDetailButton(); });
        }
        Orvel::PlaySe(ToSeType(resultType));
    }

    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) override
    {
        // Stays empty when no result object matches the type.
        if (resultObj)
            resultObj->Resume();
    }

    std::vector<Handle<GameEventLiveResult>> resultObjects;
    FIELDS(resultObjects)

    Handle<GameEventLiveResult> resultObj;
};

REGISTER_COMPONENT(TownGameEventLiveResultLayer);

} // namespace
} // namespace Orvel
