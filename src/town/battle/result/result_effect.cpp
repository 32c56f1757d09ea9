/*
 * Presents a battle's outcome with a sound, a voice, a timeline, and the texts and rewards that
 * fit the mode. Two of ResultEffect's Play overloads go through PlayCore and run the whole
 * animation; the third goes straight to its end. They share the flag isPlayingAnimation, which the
 * base class sets on Play and clears when the timeline reaches its end, and which holds back taps
 * on the detail button meanwhile. Many widgets are optional and are tested before use.
 */
#include "town/battle/result/result_effect.h"

#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/sound_types.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/battle/battle_messages.h"
#include "town/battle/result/result_drop_item_list.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {
namespace {

// Chooses the line by mode and outcome, and the speaker by mode: the centre, or one of the members
// to draw from. A lost raid with CharacterId 0 plays RaidLose with UseCharacterIds. The calls with
// two arguments go to the sound layer, not back here.
void PlayVoice(GameMode gameMode, bool isWin, const VoiceCharacter& speakers)
{
    using enum VoicePlayType;
    const auto speak = [&](bool isCenter, VoicePlayType win, VoicePlayType loss) {
        if (isCenter)
            PlayVoice(isWin ? win : loss, speakers.CharacterId);
        else
            PlayVoice(isWin ? win : loss, speakers.UseCharacterIds);
    };
    if (gameMode == GameMode::boss)
        speak(true, ProduceBossChallengeWin, ProduceBossChallengeLose);
    else if (gameMode == GameMode::lesson)
        speak(true, ProduceLessonStageWin, ProduceLessonStageLose);
    else if (IsPvp(gameMode))
        speak(true, PvpWin, PvpLose);
    else if (gameMode == GameMode::raid)
        speak(speakers.CharacterId != 0, RaidWin, RaidLose);
    else if (gameMode == GameMode::gvg)
        speak(false, GvGBattleWin, GvGBattleLose);
    else
        speak(false, ProduceWin, ProduceLose);
}

SeType ResultSound(bool isWin, bool hasPicture, bool hasDropList)
{
    // After a loss only the picture matters; after a win a drop list comes before the picture.
    if (!isWin)
        return hasPicture ? SeType::FailedCharacterResult : SeType::FailedResult;
    if (hasDropList)
        return SeType::SuccessItemIconResult;
    return hasPicture ? SeType::SuccessCharacterResult : SeType::SuccessResult;
}

} // namespace

REGISTER_COMPONENT(ResultEffect);

void ResultEffectBase::OnWake()
{
    if (detailButton) {
        // Taps are ignored until the timeline has ended.
        detailButton->OnClickUp().Subscribe(this, [this] {
            if (!isPlayingAnimation)
                detailTapped.Publish();
        });
        detailButton->SetActive(false);
    }
    // The object stays hidden until one of the Play methods activates it.
    SetActive(false);
}

void ResultEffectBase::OnEnable()
{
    // If the object was disabled in mid-animation, it comes back in its final state and does not
    // start over. The flag is cleared here, as the run counts as over.
    if (std::exchange(isPlayingAnimation, false))
        Skip();
}

void ResultEffectBase::Play(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter)
{
    // Cleared before SetActive, which can run OnEnable: a flag left over from an interrupted run
    // would make that skip to the end.
    isPlayingAnimation = false;
    SetActive(true);
    playableDirector->SetTime(0);
    playableDirector->Play();
    isPlayingAnimation = true;
    // Drops the former subscription, so that only the new one can clear the flag.
    animation.Dispose();
    animation = ReachedAsObservable(playableDirector).Subscribe(this, [this] { isPlayingAnimation = false; });
    PlayVoice(gameMode, isWin, voiceCharacter);
    if (detailButton)
        detailButton->SetActive(gameMode != GameMode::gvg);
}

void ResultEffectBase::Skip()
{
    // Playing from the very end brings the timeline to its final state without a visible run.
    playableDirector->SetTime(playableDirector->Duration());
    playableDirector->Play();
}

void ResultEffectBase::ChangeShow(bool isShow)
{
    if (changeShowRoot)
        changeShowRoot->SetActive(isShow);
}

void ResultEffect::OnWake()
{
    // Noted before any Play can replace it, so that a later call with an empty key gets the
    // default text back.
    if (tagText)
        defaultTagLocalizationKey = tagText->LocalizationKey();
    // SetRewardRows needs both the pool and this position, so it works only after OnWake.
    if (rewardContainer) {
        rewardPool = ComponentPool(rewardPrefab);
        defaultRewardContainerPosition = rewardContainer->AnchoredPosition();
    }
    ResultEffectBase::OnWake();
}

void ResultEffect::Play(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter,
                        const std::string& deckName, int avatarId, const std::optional<RewardRows>& rewardParameters,
                        int winRate, int battleSeconds, const std::string& tagLocalizationKey)
{
    PlayCore(isWin, gameMode, voiceCharacter, deckName, avatarId);
    // Without parameters the rows stay as they are, whereas the overload that skips the animation
    // clears them.
    if (rewardParameters && rewardContainer)
        SetRewardRows(*rewardParameters);
    if (winRateText)
        winRateText->Set(winRate);
    if (battleSecondsText)
        battleSecondsText->Format(battleSeconds);
    if (winRateAndBattleSecondsText)
        winRateAndBattleSecondsText->Format(winRate, battleSeconds);
    if (tagText)
        tagText->SetLocalizationKey(tagLocalizationKey.empty() ? defaultTagLocalizationKey : tagLocalizationKey);
}

void ResultEffect::Play(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter,
                        const std::string& deckName, int avatarId, const Ref<ProduceReward>& reward,
                        const std::vector<ProduceStageBase::ItemInfo>& stageDropItems)
{
    PlayCore(isWin, gameMode, voiceCharacter, deckName, avatarId);
    // The reward is dereferenced, so it must not be null when there is a drop list.
    if (resultDropItemList)
        resultDropItemList->Setup(*reward, stageDropItems);
}

// Shows the finished result at once, with no sound, voice or detail button handling.
void ResultEffect::Play(int winRate, int battleSeconds, const std::optional<RewardRows>& rewardParameters)
{
    SetActive(true);
    if (rewardContainer)
        SetRewardRows(rewardParameters.value_or(RewardRows()));
    if (winRateAndBattleSecondsText)
        winRateAndBattleSecondsText->Format(winRate, battleSeconds);
    Skip();
}

bool ResultEffect::IsPlaying() const
{
    // The timeline can end before the drops' cue has been handled, so a pending reveal counts as
    // playing too.
    return IsPlayingAnimation() || (resultDropItemList && resultDropItemList->IsRevealPending());
}

void ResultEffect::PlayCore(bool isWin, GameMode gameMode, const VoiceCharacter& voiceCharacter,
                            const std::string& deckName, int avatarId)
{
    // A picture counts only if there is both an avatar and a place to show it, the same test as
    // for avatarLarge below.
    PlaySe(ResultSound(isWin, avatarId != 0 && avatarLarge, static_cast<bool>(resultDropItemList)));
    ResultEffectBase::Play(isWin, gameMode, voiceCharacter);
    deckNameText->SetText(deckName);
    if (avatarId != 0 && avatarLarge)
        avatarLarge->Setup(avatarId, true, true);
}

void ResultEffect::SetRewardRows(const RewardRows& parameters)
{
    rewardContainer->SetAnchoredPosition(defaultRewardContainerPosition);
    // The old rows go back before new ones are taken, so none of them stays on show when the new
    // list is shorter.
    rewardPool.ReturnAll();
    for (const ResultReward::Parameter& parameter : parameters)
        rewardPool.Get<ResultReward>()->Setup(parameter);
}

} // namespace Orvel::Battle
