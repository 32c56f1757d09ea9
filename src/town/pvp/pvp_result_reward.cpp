/*
 * Plays the reward of a battle as a timeline over a blurred capture of the screen. The outer
 * component takes the capture and chooses the success or failure effect; the effect fills in its
 * texts and items, then stops at each cue until a tap sends it on. When the timeline ends, the
 * effect switches itself off and publishes a message, on which the outer component destroys the
 * capture and hides. Ranking texts have to be set up before the effect plays, and an effect
 * covered by another screen goes back to its last cue when it reappears.
 */
#include "town/pvp/pvp_result_reward.h"

#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/timeline_messages.h"
#include "messages/tooltip_messages.h"
#include "network/apis/player/item_records.h"
#include "network/apis/pvp/pvp_ex.h"
#include "sound/se_playback.h"
#include "town/pvp/pvp_screen_messages.h"
#include "town/pvp/pvp_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/screen_transition.h"

namespace Orvel {
namespace {

constexpr float BlurFactor = 3;
constexpr float BlurShadeAlpha = 0.4f;

void AllowTooltips(bool isAllowed)
{
    Broker::Publish(EnableCommonTooltipOpenFlagMessage{isAllowed});
}

} // namespace

/// The sequence of one outcome.
class PvpBattleResultRewardEffect final : public Component {
public:
    // The effect's own switch is asked and not the timeline, so a pause at a cue or a covering
    // screen still counts as playing.
    bool IsPlaying() const { return IsActiveSelf(); }
    /// Its result detail button, once it has come to rest.
    Stream<> OnDetailTapped() const { return detailTapped; }

    // Tooltips are shut off while the sequence moves; the first pause, or being disabled, allows
    // them again.
    void Play(const IPvpBattleResponse& response)
    {
        AllowTooltips(false);
        SetActive(true);
        const auto items = response.UpdatedItems();
        // Thumbnails are filled in order and the spare ones hidden: with 3 items, those from index
        // 3 on go dark. Items beyond the last thumbnail are not shown.
        for (size_t i = 0; i < rewardThumbnails.size(); ++i) {
            rewardThumbnails[i]->SetActive(i < items.size());
            if (i < items.size())
                rewardThumbnails[i]->Setup(items[i]->ItemType(), items[i]->id, items[i]->GainedQuantity());
        }
        playableDirector->Play();
        Orvel::PlaySe(isSuccessEffect ? SeType::SuccessResult : SeType::FailedResult);
        // Finish hands the back key back, so the two calls have to stay paired.
        MenuWiring::LendBackKey(this, true);
    }

    // For an unchanged ranking just the two groups are switched, and the texts keep their old
    // values, which are hidden with their group. A player who was not ranked before has no number
    // to show, so a worded text takes its place.
    void SetupRanking(const PvpRankingChange& change)
    {
        goChangeRanking->SetActive(change.IsChangeRanking());
        goNoChangeRanking->SetActive(!change.IsChangeRanking());
        if (!change.IsChangeRanking())
            return;

        const PvpRankingType before = change.BeforeRankingType();
        beforeRankingText->SetActive(before == PvpRankingType::ranked);
        beforeRankingText->Set(change.before_attacker_ranking);
        beforeOutOfRankingText->SetActive(before != PvpRankingType::ranked);
        beforeOutOfRankingText->SetLocalizationKey(
            before == PvpRankingType::unranked ? "Eff_BattlePvpRewardSuccess-05" : "Eff_BattlePvpRewardSuccess-06");
        afterRankingText->Set(change.after_attacker_ranking);
        // Coming into the ranking is a rise.
        ColourTheAfterRanking(before == PvpRankingType::ranked ? change.before_attacker_ranking
                                                               : change.after_attacker_ranking + 1,
                              change.after_attacker_ranking);
    }

    // The change group is shown here even if the rank stayed the same; the colour then tells that
    // nothing moved. The combo appears in the success effect alone.
    void SetupForPvpEx(const PvpExBattleResult& result)
    {
        goChangeRanking->SetActive(true);
        goNoChangeRanking->SetActive(false);
        beforeOutOfRankingText->SetActive(false);
        beforeRankingText->Set(result.before_rank);
        afterRankingText->Set(result.after_rank);
        ColourTheAfterRanking(result.before_rank, result.after_rank);
        changeRankingPointText->Set(result.change_point);
        comboCountText->SetActive(isSuccessEffect);
        comboCountText->Set(result.combo_count);
    }

    void OnWake() override
    {
        // The time is noted at each cue, as OnEnable needs it to return to this point after the
        // effect has been covered.
        OnCue(playableDirector, "Wait").Subscribe(this, [this] {
            playableDirector->Pause();
            pausedTime = playableDirector->Time();
        });
        playableDirector->OnPaused().Subscribe(this, [] { AllowTooltips(true); });
        playableDirector->OnStopped().Subscribe(this, [this] {
            // Being covered by another screen stops it too.
            if (IsActiveInHierarchy())
                Finish();
        });
        // A tap resumes from a cue. Once the timeline has stopped, Finish has already hidden the
        // button along with the effect.
        screenButton->OnClickUp().Subscribe(this, [this] { playableDirector->Play(); });
        // The back key goes on as a tap does, while the arena under the sequence waits for its end.
        MenuWiring::TapOnBackKey(this, screenButton);
        // Taps on the detail button count only while the timeline rests, so the detail cannot be
        // opened in the middle of a movement.
        resultDetailButton->OnClickUp().Subscribe(this, [this] {
            if (!playableDirector->IsPlaying())
                detailTapped.Publish();
        });
    }

    // The first activation from Play returns early, as nothing was covered. After a cover the
    // timeline was stopped, so it is played first and then moved to the last cue; if none had been
    // reached, pausedTime is 0 and it starts from the beginning.
    void OnEnable() override
    {
        if (!std::exchange(wasCovered, false))
            return;
        playableDirector->Play();
        playableDirector->SetTime(pausedTime);
    }

    void OnDisable() override
    {
        // Still being switched on itself means that something above it was switched off, and so it
        // is covered. After Finish this is false, and the next activation starts afresh.
        wasCovered = IsActiveSelf();
        AllowTooltips(true);
    }

private:
    /// The place that she reached takes the colour of a rise, a fall or neither, whatever the battle's outcome: a loss
    /// whose points take her past another producer raises her.
    void ColourTheAfterRanking(int64_t before, int64_t after)
    {
        afterRankingText->SetColor(after < before   ? rankingUpColor
                                   : after > before ? rankingDownColor
                                                    : rankingNoChangeColor);
    }

    // The effect is switched off before the message goes out, so receivers that ask IsPlaying no
    // longer find it running. Clearing pausedTime keeps the next reward from resuming at this
    // one's cue.
    void Finish()
    {
        MenuWiring::LendBackKey(this, false);
        pausedTime = 0;
        SetActive(false);
        TownBroker::PublishIfInTown(StoppedResultRewardScreenMessage{});
    }

    Handle<TimelineDirector> playableDirector;
    std::vector<Handle<PvpRewardThumbnail>> rewardThumbnails;
    Handle<CommonPushButton> screenButton, resultDetailButton;
    // Set per effect; it chooses the sound and whether the combo is shown, while the choice
    // between the effects is made by PvpBattleResultReward.
    bool isSuccessEffect = false;
    Handle<EngineObject> goNoChangeRanking, goChangeRanking;
    Handle<UILocalizationText> beforeRankingText, beforeOutOfRankingText, afterRankingText;
    Handle<UILocalizationText> comboCountText, changeRankingPointText;
    Color rankingNoChangeColor, rankingUpColor, rankingDownColor;
    FIELDS(playableDirector, rewardThumbnails, screenButton, resultDetailButton, isSuccessEffect, goNoChangeRanking,
           goChangeRanking, beforeRankingText, beforeOutOfRankingText, afterRankingText, comboCountText,
           changeRankingPointText, rankingNoChangeColor, rankingUpColor, rankingDownColor)

    double pausedTime = 0;
    bool wasCovered = false;
    Subject<> detailTapped;
};

REGISTER_COMPONENT(PvpBattleResultRewardEffect);
REGISTER_COMPONENT(PvpBattleResultReward);

bool PvpBattleResultReward::IsPlaying() const
{
    return successEffect->IsPlaying() || failedEffect->IsPlaying();
}

// The outcome picks the same effect that Play will start, so the texts do not land in the one that
// stays hidden.
void PvpBattleResultReward::SetupForPvpEx(const PvpExBattleResult& result)
{
    (result.realtime_battle_result->IsWin() ? successEffect : failedEffect)->SetupForPvpEx(result);
}

void PvpBattleResultReward::Play(const IPvpBattleResponse& response)
{
    SetActive(true);
    // A battle fought while the last reward still shows replaces its picture of the screen, which would otherwise stay
    // under this one for as long as the screen lives.
    ReleaseCapture();
    // Without a transition component the reward plays all the same, just with no blurred picture
    // behind it.
    if (const auto transition = ComponentLocator::GetOrNull<CommonScreenTransition>()) {
        screenTransition = transition->CaptureBlurScreen(blurTransform, 0);
        if (const auto blur = screenTransition->GetComponentInChildren<ScreenBlur>())
            blur->SetFactorAndColor(BlurFactor, Color::Clear().WithAlpha(BlurShadeAlpha));
    }

    // A lost battle never gets SetupRanking. After a win without a ranking change, what
    // SetupForPvpEx wrote stays in place.
    if (!response.BattleResult()->IsWin())
        return failedEffect->Play(response);
    if (const Ref<PvpRankingChange> change = response.RankingChange())
        successEffect->SetupRanking(*change);
    successEffect->Play(response);
}

// The streams of both effects are merged, so one subscription made at the start serves whichever
// effect is played later.
Stream<> PvpBattleResultReward::OnDetailTapped() const
{
    return successEffect->OnDetailTapped().Merge(failedEffect->OnDetailTapped());
}

void PvpBattleResultReward::OnWake()
{
    ReceiveWhileShown<StoppedResultRewardScreenMessage>(this).Subscribe(this, [this] { Hide(); });
}

// The handle is emptied before its object is destroyed, so a second call, such as Hide after Play
// has replaced a capture, does not destroy anything twice.
void PvpBattleResultReward::ReleaseCapture()
{
    if (const Handle<ScreenTransition> capture = std::exchange(screenTransition, nullptr))
        Destroy(capture->GetObject());
}

void PvpBattleResultReward::Hide()
{
    ReleaseCapture();
    SetActive(false);
}

} // namespace Orvel
