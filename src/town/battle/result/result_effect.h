#pragma once

#include "core/objects/component_pool.h"
#include "engine/reactive/stream.h"
#include "engine/scene/geometry.h"
#include "masterdata/produce/produce_stage.h"
#include "town/battle/playback/state_context.h"
#include "town/battle/result/result_reward.h"

namespace Orvel {

class AvatarLargeMask;
class CommonPushButton;
class TimelineDirector;
class UILocalizationText;

namespace Battle {

class ResultDropItemList;

/// A panel that ends a replay. It starts hidden.
class ResultEffectBase : public Component {
public:
    /// Stands at the end of its animation.
    void Skip();
    /// Hides or shows the part that would be in the way of the message log.
    void ChangeShow(bool isShow);
    /// Its animation runs while it is shown.
    bool IsPlayingAnimation() const { return isPlayingAnimation && IsActiveInHierarchy(); }
    /// Its detail button, tapped once the animation has ended.
    Stream<> OnDetailTapped() const { return detailTapped; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override { animation.Dispose(); }

protected:
    void Play(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter);

    Handle<TimelineDirector> playableDirector;
    OptionalHandle<CommonPushButton> detailButton;
    OptionalHandle<EngineObject> changeShowRoot;
    FIELDS(playableDirector, detailButton, changeShowRoot)

private:
    bool isPlayingAnimation = false;
    Subscription animation;
    Subject<> detailTapped;
};

/// The panel of a win or a loss. Its layout has those of the optional parts that its mode shows.
class ResultEffect final : public ResultEffectBase {
public:
    using RewardRows = std::vector<ResultReward::Parameter>;

    /// Its animation runs, or the drops that it reveals have yet to show.
    bool IsPlaying() const;
    /// With `avatarId` 0 it shows nobody. An empty `tagLocalizationKey` stands for the layout's own.
    void Play(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter, const std::string& deckName,
              int avatarId, const std::optional<RewardRows>& rewardParameters, int winRate, int battleSeconds,
              const std::string& tagLocalizationKey);
    /// With the list of drops.
    void Play(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter, const std::string& deckName,
              int avatarId, const Ref<ProduceReward>& reward,
              const std::vector<ProduceStageBase::ItemInfo>& stageDropItems);
    /// Silently, and already at its end, with the rewards of the battle that it sums up.
    void Play(int winRate, int battleSeconds, const std::optional<RewardRows>& rewardParameters);
    void Kill() { SetActive(false); }

    void OnWake() override;

private:
    void PlayCore(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter, const std::string& deckName,
                  int avatarId);
    void SetRewardRows(const RewardRows& parameters);

    OptionalHandle<RectTransform> rewardContainer;
    OptionalHandle<ResultReward> rewardPrefab;
    OptionalHandle<ResultDropItemList> resultDropItemList;
    Handle<Text> deckNameText;
    OptionalHandle<AvatarLargeMask> avatarLarge;
    OptionalHandle<UILocalizationText> winRateText;
    OptionalHandle<UILocalizationText> battleSecondsText;
    OptionalHandle<UILocalizationText> winRateAndBattleSecondsText;
    OptionalHandle<UILocalizationText> tagText;
    FIELDS_WITH_BASE(ResultEffectBase, rewardContainer, rewardPrefab, resultDropItemList, deckNameText, avatarLarge,
                     winRateText, battleSecondsText, winRateAndBattleSecondsText, tagText)

    ComponentPool rewardPool;
    Vector2 defaultRewardContainerPosition{0};
    std::string defaultTagLocalizationKey;
};

} // namespace Battle
} // namespace Orvel
