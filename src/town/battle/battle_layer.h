#pragma once

#include "engine/reactive/stream.h"
#include "town/battle/battle_layer_base.h"
#include "town/battle/playback/battle_states.h"

namespace Orvel {

class MarqueeText;
class ScrollRect;
class TweenAnimation;

namespace Effects {
class MusicTitleEffect;
} // namespace Effects

namespace Battle {

class ResultEffect;
class ResultEffectBase;
class ResultFailedTipsEffect;
class SpeedButton;

/// The view "Battle", on which a log is replayed from its opening to its result. The public operations are for its
/// states.
class BattleLayer final : public BattleLayerBase {
public:
    const StateContext& Context() const { return *fsm->GetContext(); }

    void SetStart(const std::vector<int>& useCharacterIds);
    void SetMusicTitle(int musicId, const std::vector<int>& useCharacterIds);
    bool IsLoopingMusicTitleEffect() const;
    void ReleaseLoopMusicTitle();
    /// Blocks taps. Lifting it also applies the stored speed.
    void SetFilter(bool isEnable);
    /// The one button of the fight: skip where it may be skipped, and otherwise close.
    void ShowButton();
    /// Each tap on the skip button, which the fight's actions hear to go to its end.
    Stream<> OnSkipTapped() const { return skipTapped; }
    void SetResult(const VoiceCharacter& voiceCharacter);
    void FadeOut();
    void FadeIn();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void InitializeOnce() override;
    void OnLayerExit() override;

    void Listen();
    void SubscribeGuildWar();
    void CreateMachine();
    void ArrangeScreen();
    void AnnounceActive(bool isActive);
    Ref<IBattleResult> Result() const { return GetProperties()->BattleResult(); }
    bool IsBossOrLesson() const;
    /// The one of the results that the battle's outcome and kind will show.
    Handle<ResultEffectBase> ResultToShow() const;
    void KeepTheResultToShow();
    void SetButton(bool isClose, bool isSkip);
    void PlayResultWithTips(const VoiceCharacter& voiceCharacter);
    void PlayResultWithoutTips(const VoiceCharacter& voiceCharacter);
    void ShowResultParts(bool isShow);
    void OnClickClose();
    void CloseRaid(const RaidBattleProperties& raid);
    void OnClickResultDetail();

    Handle<TweenAnimation> buttonBaseAnimation;
    Handle<EngineObject> closeButtonRoot;
    Handle<EngineObject> skipButtonRoot;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> skipButton;
    Handle<ResultEffect> successEffect;
    Handle<ResultEffect> bossSuccessEffect;
    Handle<ResultEffect> failedEffect;
    Handle<ResultFailedTipsEffect> failedTipsEffect;
    Handle<EngineObject> blockTouchInResult;
    Handle<Effects::MusicTitleEffect> musicTitleEffect;
    Handle<ScrollRect> leftAvatarScroll;
    Handle<ScrollRect> rightAvatarScroll;
    Handle<EngineObject> filter;
    Handle<SpeedButton> speedButton;
    Handle<EngineObject> musicInformation;
    Handle<MarqueeText> musicName;
    std::string resultTagLocalizationKey;
    FIELDS_WITH_BASE(BattleLayerBase, buttonBaseAnimation, closeButtonRoot, skipButtonRoot, closeButton, skipButton,
                     successEffect, bossSuccessEffect, failedEffect, failedTipsEffect, blockTouchInResult,
                     musicTitleEffect, leftAvatarScroll, rightAvatarScroll, filter, speedButton, musicInformation,
                     musicName, resultTagLocalizationKey)

    MessageBroker broker;
    std::unique_ptr<StateMachine<StateContext>> fsm;
    Subject<> skipTapped;
    Handle<ResultEffectBase> showingResult;
    /// Set once the guild war has moved on: closing then returns to its map with this result, which may be empty.
    std::optional<Ref<Properties>> gvgMapResult;
    /// Opened from a venue of the guild war, whose screens show the header without its buttons. A war's battle taken up
    /// again on the next start stands over the home instead.
    bool isOverTheWar = false;
    /// Close was tapped: the way down has begun.
    bool isClosed = false;
};

} // namespace Battle
} // namespace Orvel
