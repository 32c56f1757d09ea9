/*
 * Declares the component that shows one outcome of an event battle, with handles to its buttons,
 * texts and optional parts. Setup takes the battle response and the win flag, and most of the
 * private setup helpers take no arguments, so they depend on what the members hold by then. Other
 * components work through the accessors: the ranking part reads the pause state and drives the
 * timeline that Director hands out.
 */
#pragma once

#include "engine/scene/component.h"
#include "town/event/results/game_event_live_result_properties.h"

namespace Orvel {

class AreaEventLiveResult;
class CommonPushButton;
class CommonTouchCloseButton;
class CommonTouchNextButton;
class GameEventBattleScore;
class GameEventLiveResultGuildEventCountup;
class GameEventLiveResultRankingEvent;
class GameEventLiveResultRewardIcon;
class TimelineDirector;
class UILocalizationText;
// The fixed underlying type lets raidType be held by value without the full enum, and it must
// match the one in the enum's definition.
enum class RaidType : int32_t;

/// One kind of outcome of an event battle, with its timeline: won, lost, a guild's boss fight or an area's win.
class GameEventLiveResult : public Component {
public:
    static constexpr std::string_view NormalTrackName = "Normal";
    static constexpr std::string_view ScoreTrackName = "Score";
    static constexpr std::string_view NoScoreTrackName = "NoScore";
    static constexpr std::string_view RankingEventTrackName = "RankingEvent";
    static constexpr std::string_view ItemBonusTrackName = "ItemBonus";
    static constexpr std::string_view NoItemBonusTrackName = "NoItemBonus";
    // Unlike the constexpr names above, these vectors need a definition in one source file. Their
    // type is the one that PlayWithMute takes.
    static const std::vector<std::string> NormalNoClearTurnMuteTrackNames;
    static const std::vector<std::string> NormalHasClearTurnMuteTrackNames;
    static const std::vector<std::string> RankingEventHasPresentBonusMuteTrackNames;

    GameEventLiveResultType ResultType() const { return resultType; }
    Handle<EngineObject> Root() const { return rootEngineObject; }
    Handle<CommonPushButton> ScreenButton() const { return screenButton; }
    // The ranking part plays, pauses and moves this same timeline, so a change made through it
    // affects the whole result.
    Handle<TimelineDirector> Director() const { return playableDirector; }
    Handle<CommonTouchCloseButton> CloseButton() const { return closeButton; }
    // May be empty, so callers have to check it before use.
    OptionalHandle<CommonTouchNextButton> NextButton() const { return nextButton; }
    Handle<CommonPushButton> ResultDetailButton() const { return resultDetailButton; }
    // Until this is true, the ranking part's IsDone stays false and its SkipAnimation only
    // publishes the skip message.
    bool IsPaused() const { return isPaused; }
    bool IsDone() const;
    double CurrentTime() const { return currentTime; }

    // The win flag comes separately because a type such as GuildEvent does not tell whether the
    // battle was won.
    void Setup(Ref<IGameEventBattleResponse> response, bool isWin);
    void SetActiveRoot(bool isActive);
    void SkipAnimation();
    void Resume();

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupClearTurnIfNeeded();
    void SetupReward();
    void SetupText();
    void SetupForRaidType();
    void PlayWithMute(const std::vector<std::string>& muteTrackNames);

    GameEventLiveResultType resultType{};
    Handle<EngineObject> rootEngineObject;
    Handle<CommonPushButton> screenButton;
    Handle<TimelineDirector> playableDirector;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> resultDetailButton;
    OptionalHandle<CommonTouchNextButton> nextButton;
    // The ranking part holds a handle back to this component for its pause state and timeline.
    OptionalHandle<GameEventLiveResultRankingEvent> rankingEventResult;
    OptionalHandle<GameEventLiveResultRewardIcon> rewardIcon;
    OptionalHandle<EngineObject> rewardIconRoot;
    OptionalHandle<UILocalizationText> moneyText;
    OptionalHandle<UILocalizationText> centerExpText;
    OptionalHandle<EngineObject> moneyTextRoot;
    OptionalHandle<EngineObject> centerExpTextRoot;
    std::vector<Handle<GameEventBattleScore>> battleScores;
    OptionalHandle<UILocalizationText> clearTurnText;
    OptionalHandle<GameEventLiveResultGuildEventCountup> countUp;
    OptionalHandle<AreaEventLiveResult> areaEventLiveResult;
    FIELDS(resultType, rootEngineObject, screenButton, playableDirector, closeButton, resultDetailButton, nextButton,
           rankingEventResult, rewardIcon, rewardIconRoot, moneyText, centerExpText, moneyTextRoot, centerExpTextRoot,
           battleScores, clearTurnText, countUp, areaEventLiveResult)

    Ref<IGameEventBattleResponse> response;
    RaidType raidType{};
    bool isPaused = false;
    bool isWin = false;
    double currentTime = 0;
    bool isCovered = false;
    bool wasDone = false;
};

} // namespace Orvel
