/*
 * Drives four displays of the produce screen: the banner for the coming stage, the toast that
 * compares two stages, the mark between fights and the song title. They share no state; their
 * owner calls each one directly. The banner needs a `Setup` before each `Play`, while the mark and
 * the song title remember what they last showed, so a repeated call does not start their animation
 * over.
 */
#include "town/produce/screen/announcements.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "sound/se_playback.h"
#include "ui/text/marquee_text.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Produce {

void NextChallenge::Setup(int stageId, std::string_view subTitleText)
{
    titleText->Format(stageId, subTitleText);
    lightRectTransform->SetSize(Axis::Horizontal, titleText->Graphic()->PreferredWidth() + lightOffsetWidth);
    isAnimationStandby = true;
}

void NextChallenge::Play()
{
    // `Setup` arms the banner and this uses it up, so callers may ask for it at any change of the
    // screen: with nothing newly set up the call does nothing.
    if (!std::exchange(isAnimationStandby, false))
        return;
    SetActive(true);
    playableDirector->SetTime(0);
    playableDirector->Play();
    Orvel::PlaySe(SeType::NextStage);
}

void NextChallenge::Stop()
{
    SetActive(false);
    // A banner that was set up but not yet played is dropped as well.
    isAnimationStandby = false;
    playableDirector->Stop();
}

void StageChangeToast::OnWake()
{
    BaseToast::OnWake();
    skipButton->OnClickUp().Subscribe(this, [this] { Skip(); });
}

void StageChangeToast::Setup(const StageChangeToastModel& model)
{
    const ProduceStageData& before = *model.BeforeStage;
    beforeStageNumberText->Set(before.Number);
    beforeExpText->Set(before.AverageExp());
    beforeMoneyText->Set(before.AverageMoney());

    const ProduceStageData& after = *model.AfterStage;
    afterStageNumberText->Set(after.Number);
    afterExpText->Set(after.AverageExp());
    afterExpText->SetColor(GetTextColor(before.AverageExp(), after.AverageExp()));
    afterMoneyText->Set(after.AverageMoney());
    afterMoneyText->SetColor(GetTextColor(before.AverageMoney(), after.AverageMoney()));

    addBossChallenge->SetActive(model.IsAddBossChallenge);
}

// From 120 to 150 gives `upColor`, from 150 to 120 `downColor`, and an equal value `defaultColor`.
Color StageChangeToast::GetTextColor(int beforeValue, int afterValue) const
{
    if (afterValue == beforeValue)
        return defaultColor;
    return afterValue > beforeValue ? upColor : downColor;
}

// A fade is played only from the other state; one that is cut short by a change without a fade is stopped where that
// change leaves the mark, so that it cannot carry the mark back over it a moment later.
void CoolTime::Show(bool isAnimation)
{
    // When the mark is already shown, an animated call falls through and puts it at its end state
    // at once.
    if (isAnimation && !std::exchange(isShown, true))
        return animation->Restart();
    isShown = true;
    animation->Complete();
    canvasGroup->SetAlpha(1);
}

void CoolTime::Hide(bool isAnimation)
{
    if (isAnimation && std::exchange(isShown, false)) {
        // The way back starts from the end, so a fade-in still under way is completed first.
        animation->Complete();
        return animation->PlayBackwards();
    }
    isShown = false;
    animation->Rewind();
    canvasGroup->SetAlpha(0);
}

void MusicInformation::Setup(int musicId, int musicNumber)
{
    if (musicId == battleMusicId && musicNumber == battleMusicNumber)
        return;
    battleMusicId = musicId;
    battleMusicNumber = musicNumber;

    const Row<BattleMusicData> music = Table<BattleMusicData>().FirstOrDefaultWithErrorLog(musicId);
    const std::string title = music ? music->Title : "";
    // Number 3 fills the localized format with 3 and the title; 0 gives the bare title, which is
    // empty when the row is missing.
    bgmText->Set(musicNumber > 0 ? LocalizationText::Format("BattleMusicInformation-01", musicNumber, title) : title);
    bgmText->Play();
}

REGISTER_COMPONENT(NextChallenge);
REGISTER_COMPONENT(StageChangeToast);
REGISTER_COMPONENT(CoolTime);
REGISTER_COMPONENT(MusicInformation);

} // namespace Orvel::Produce
