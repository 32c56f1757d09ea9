/*
 * Draws the parts of the battle screen: two team panels with their thumbnails, win counters and
 * gauges, the effects between them, the countdowns and the log's cards. BattleStatusTeam is the
 * centre: it passes units to one of its avatar groups and wins to its counter. While the counter
 * climbs it publishes ComboCountUp, and the team on the same side answers by lowering its debuff
 * gauge one step. Pictures and state are set separately, so after a Setup a caller still has to
 * choose the default or the current status.
 */
#include "town/gvg/battle_status/battle_status_widgets.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "messages/timeline_messages.h"
#include "messages/tooltip_messages.h"
#include "messages/town_broker.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_log_info.h"
#include "network/models/gvg/gvg_units.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "sound/voice_playback.h"
#include "town/gvg/gvg_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

// Filled share of a bar, kept between 0 and 1: 250 of 1000 gives 0.25, and 1200 of 1000 gives 1. A
// maximum of 0 or less gives an empty bar and avoids the division.
float GaugeFill(int64_t value, int64_t maximum)
{
    if (maximum <= 0)
        return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f);
}

// What is left of the allowed run: with a limit of 20, five wins leave 0.75, and 20 or more leave
// 0.
float BattleStatusDebuffGauge::Share(int value, int limit)
{
    if (limit == 0)
        return 0;
    return std::max(0.0f, static_cast<float>(limit - value) / static_cast<float>(limit));
}

void BattleStatusDebuffGauge::Setup(int value, bool isAnimation)
{
    // No limit is known, so the gauge is empty; the colour and the effect stay as they were.
    if (limit == 0) {
        slider->SetFillAmount(0);
        return;
    }
    const float share = Share(value, limit);
    slider->SetFillAmount(share);
    slider->SetColor(share > smallThreshold ? normalColor : smallColor);
    if (effectAnimation) {
        effectAnimation->GetObject()->SetActive(isAnimation);
        if (isAnimation)
            effectAnimation->Restart();
    }
}

void BattleStatusDebuffGauge::Clear()
{
    slider->SetFillAmount(0);
}

void BattleStatusAvatarThumbnail::OnWake()
{
    if (!button)
        return;
    button->OnClickUp().Subscribe(this, [this] {
        // The unit is set just by the Setup that takes a Ref<GvgUnit>, so a thumbnail on a log
        // card opens no tooltip.
        const auto* avatar = unit ? dynamic_cast<const IBattleUnitAvatar*>(unit->Avatar().Get()) : nullptr;
        if (!avatar)
            return;
        Broker::Publish(ActiveDirectTextSettingTooltipMessage(
            GetRectTransform(), avatar->GetTitle() + avatar->GetName(),
            LocalizationText::Format("GvgAvatarTooltip-01", unit->TotalBattlePoint()), tooltipOffset));
    });
}

void BattleStatusAvatarThumbnail::ShowPicture(const GvgUnitBase& shown)
{
    const auto* avatar = dynamic_cast<const IBattleUnitAvatar*>(shown.Avatar().Get());
    // A main unit is marked by centerMark and gets no rarity frame; the same goes for a unit whose
    // avatar cannot be read.
    const AvatarRarity rarity = shown.IsMainUnit() || !avatar ? AvatarRarity::none : avatar->GetRarity();
    avatarThumbnail->Setup(shown.AvatarId(), rarity, true, {}, shown.IsPlayerCenter());
    centerMark->SetActive(shown.IsMainUnit());
}

// For the team panels. The gauges are left alone here, so that a team already shown keeps its
// state from before the battle until SetCurrentStatus is called.
void BattleStatusAvatarThumbnail::Setup(const Ref<GvgUnit>& shown)
{
    unit = shown;
    isGauge = true;
    ShowPicture(*shown);
    gaugeRoot->SetActive(true);
}

// For the log cards: a finished battle has no gauges, and a fallen unit appears so at once,
// without a tween.
void BattleStatusAvatarThumbnail::Setup(const GvgUnitBase& shown)
{
    unit = nullptr;
    isGauge = false;
    ShowPicture(shown);
    gaugeRoot->SetActive(false);
    ChangeAlive(false, shown.IsAlive());
}

void BattleStatusAvatarThumbnail::SetDefaultStatus()
{
    if (isGauge) {
        hpGauge->SetFillAmount(1);
        spGauge->SetFillAmount(1);
    }
    ChangeAlive(false, true);
}

void BattleStatusAvatarThumbnail::SetCurrentStatus(bool isAnimation)
{
    if (isGauge && unit) {
        hpGauge->SetFillAmount(GaugeFill(unit->Hp, unit->MaxHp));
        spGauge->SetFillAmount(GaugeFill(unit->Sp, unit->MaxSp));
    }
    // With no unit kept there is nobody to have fallen, so the thumbnail shows the living look.
    ChangeAlive(isAnimation, !unit || unit->IsAlive());
}

void BattleStatusAvatarThumbnail::ChangeAlive(bool isAnimation, bool isAlive)
{
    // The wanted look is already fully visible, so nothing is played again. Without this, each
    // SetCurrentStatus(true) would replay the fall of a unit that fell in an earlier battle.
    if ((isAlive ? aliveCanvasGroup : deadCanvasGroup)->Alpha() >= 1)
        return;
    // A tween still running would go on changing the alphas that are set below.
    for (const auto& animation : {aliveAnimation, deadAnimation})
        if (animation->IsPlaying())
            animation->Pause();
    if (!isAnimation) {
        aliveCanvasGroup->SetAlpha(isAlive ? 1 : 0);
        deadCanvasGroup->SetAlpha(isAlive ? 0 : 1);
        return;
    }
    for (const auto& animation : {aliveAnimation, deadAnimation}) {
        if (!isAlive) {
            animation->Restart();
        } else {
            // Played back from the fallen look, which a change without animation may have set without the tween.
            animation->Complete();
            animation->PlayBackwards();
        }
    }
}

void BattleStatusAvatarGroup::OnWake()
{
    for (const auto& animation : animations)
        animation->OnRewind().Subscribe(this, [this] {
            // Each tween reports its own rewind, and the group is hidden when none is playing any
            // longer, so the slowest one is not cut off.
            if (!IsPlayingAnimation())
                GetObject()->SetActive(false);
        });
}

void BattleStatusAvatarGroup::Setup(const std::vector<Ref<GvgUnit>>& units)
{
    // Places without a unit are hidden, and units beyond the number of thumbnails are not shown.
    // An empty list therefore clears the group.
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        const bool shown = i < units.size();
        thumbnails[i]->SetActive(shown);
        if (shown)
            thumbnails[i]->Setup(units[i]);
    }
}

void BattleStatusAvatarGroup::In(bool isSkip)
{
    // A group that has slid out is inactive, so it is switched on before its tweens play.
    GetObject()->SetActive(true);
    for (const auto& animation : animations) {
        animation->PlayForward();
        if (isSkip)
            animation->Complete();
    }
}

// Leaves the group active for the way out; the handler from OnWake hides it at the end.
void BattleStatusAvatarGroup::Out()
{
    for (const auto& animation : animations)
        animation->PlayBackwards();
}

void BattleStatusAvatarGroup::SetDefaultStatus()
{
    // Hidden thumbnails are passed over, because they may still hold a unit of an earlier, larger
    // team.
    for (const auto& thumbnail : thumbnails)
        if (thumbnail->IsActiveSelf())
            thumbnail->SetDefaultStatus();
}

void BattleStatusAvatarGroup::SetCurrentStatus(bool isAnimation)
{
    for (const auto& thumbnail : thumbnails)
        if (thumbnail->IsActiveSelf())
            thumbnail->SetCurrentStatus(isAnimation);
}

bool BattleStatusAvatarGroup::IsPlayingAnimation() const
{
    return Any(animations, [](const Handle<TweenAnimation>& animation) { return animation->IsPlaying(); });
}

// Chooses the sound for a count that climbs from start to count. Within the same ten it is the
// plain one, with a voice just for a run that starts at 0: 0 to 1 speaks, 4 to 5 does not.
// Crossing a ten, as 9 to 10 does, gives the special sound and a voice by size: with threshold1 at
// 50 and threshold2 at 30, 20 wins take ConsecutiveWins3, 40 take 2 and 60 take 1. threshold2 has
// to be the smaller.
ComboSound ComboSound::Of(int start, int count, int threshold1, int threshold2)
{
    if (start / 10 == count / 10)
        return {SeType::GvGCombo, start == 0 ? std::optional(VoicePlayType::GvGFirstWin) : std::nullopt};
    const VoicePlayType voice = count <= threshold2   ? VoicePlayType::GvGConsecutiveWins3
                                : count <= threshold1 ? VoicePlayType::GvGConsecutiveWins2
                                                      : VoicePlayType::GvGConsecutiveWins1;
    return {SeType::GvG10Combo, voice};
}

namespace {

/// One combo voice at a time, whichever side's counter speaks.
RoutineHandle voiceCoroutine;
// The channel of the voice being waited for; -1 when there is none.
int voiceChannel = -1;

const ShutdownHook forgetVoice([] {
    voiceCoroutine = {};
    voiceChannel = -1;
});

} // namespace

void BattleStatusComboCounter::OnWake()
{
    sortingTextInfoList = textInfoList;
    // Highest threshold first, so that the search in SetText stops at the highest one reached.
    std::ranges::sort(sortingTextInfoList, std::greater{}, &TextInfo::Threshold);
    // Read before any pulse has run, as later the scale may be caught halfway through one.
    defaultTextScale = countText->GetTransform()->LocalScale();
    Hide();
}

void BattleStatusComboCounter::OnDisable()
{
    Stop();
    // The wait runs on CoroutineRunner and not on this object, so it would outlive the counter if
    // it were not stopped by hand.
    if (voiceCoroutine.IsRunning()) {
        voiceCoroutine.Stop();
        voiceChannel = -1;
    }
}

void BattleStatusComboCounter::Hide()
{
    countText->SetActive(false);
    countImage->SetActive(false);
    if (lightEffect)
        lightEffect->GetObject()->SetActive(false);
}

void BattleStatusComboCounter::Stop()
{
    // Killing a sequence can leave the text enlarged in the middle of a pulse, hence the reset of
    // its scale.
    std::exchange(sequence, {}).Kill();
    countText->GetTransform()->SetLocalScale(defaultTextScale);
}

bool BattleStatusComboCounter::IsAtRest() const
{
    return !sequence.IsPlaying() && !(lightEffect && lightEffect->IsPlaying());
}

void BattleStatusComboCounter::Setup(int count, bool isAnimation, int voiceCharacterId)
{
    // The run is over. Setting currentCount back to 0 makes the next climb start from nothing,
    // which also lets ComboSound recognise a first win.
    if (count <= 0) {
        currentCount = 0;
        Hide();
        Stop();
        return;
    }
    if (isAnimation)
        PlayAnimation(count, voiceCharacterId);
    else
        SetText(count, false);
}

void BattleStatusComboCounter::PlayAnimation(int count, int voiceCharacterId)
{
    Stop();
    const int start = currentCount;
    const int steps = std::max(0, count - start);
    const Handle<Transform> text = countText->GetTransform();
    const float seconds = countUpDuration * static_cast<float>(steps);
    sequence = Sequence(this);
    sequence.AppendInterval(delay)
        .AppendCallback([this, start, count, voiceCharacterId] { PlaySound(start, count, voiceCharacterId); })
        .Append(Tweens::Value(this, static_cast<float>(start), static_cast<float>(count), seconds, [this](float value) {
                    // The cast drops the fraction, so a number appears when it is reached and not
                    // before. Most frames repeat the number shown, and SetText returns at once for
                    // those.
                    SetText(static_cast<int>(value), true);
                }).SetEase(Ease::Linear));
    Sequence pulses(this);
    for (int i = 0; i < steps; ++i)
        pulses.Append(Tweens::Scale(this, text, Vector3(scale, scale, defaultTextScale.z), countUpDuration)
                          .SetEase(animationCurve)
                          .OnComplete([text, scale = defaultTextScale] { text->SetLocalScale(scale); }));
    sequence.Join(pulses).OnComplete([this, count] {
        SetText(count, true);
        countText->GetTransform()->SetLocalScale(defaultTextScale);
    });
    sequence.Play();
}

void BattleStatusComboCounter::PlaySound(int start, int count, int voiceCharacterId)
{
    const ComboSound sound = ComboSound::Of(start, count, comboSeThreshold1, comboSeThreshold2);
    Orvel::PlaySe(sound.Se);
    if (sound.Voice)
        PlayVoice(*sound.Voice, voiceCharacterId);
}

void BattleStatusComboCounter::PlayVoice(VoicePlayType type, int characterId)
{
    // A voice still being waited for, even one started by the other side's counter, is stopped
    // before the new one begins.
    if (voiceCoroutine.IsRunning()) {
        voiceCoroutine.Stop();
        StopVoice(voiceChannel, 0.5f);
    }
    voiceChannel = Orvel::PlayVoice(type, std::vector{characterId});
    voiceCoroutine = CoroutineRunner::Run(WaitForVoice());
}

Routine BattleStatusComboCounter::WaitForVoice()
{
    // The wait also ends when the sound manager is gone, so the routine cannot hang at shutdown.
    co_await WaitWhile([] {
        const auto sounds = ComponentLocator::GetOrNull<SoundManager>();
        return sounds && sounds->IsVoicePlaying(voiceChannel);
    });
    // Emptied so that the next PlayVoice does not try to stop a voice that has already finished.
    voiceCoroutine = {};
}

// Shows a number and the look that belongs to it. The early return matters to the gauge as well:
// ComboCountUp goes out on a change of number, not on each frame of the tween.
void BattleStatusComboCounter::SetText(int count, bool isAnimation)
{
    if (count == currentCount)
        return;
    countText->SetActive(true);
    countImage->SetActive(true);
    currentCount = count;
    countText->Format(count);
    if (isAnimation)
        TownBroker::CurrentOrGlobal().Publish(ComboCountUp{isAttacker});
    // With thresholds 30, 10 and 0, a count of 12 passes over 30 and takes 10. A count below the
    // lowest threshold finds nothing and keeps the earlier look.
    const auto found =
        std::ranges::find_if(sortingTextInfoList, [count](const TextInfo& info) { return count >= info.Threshold; });
    if (found == sortingTextInfoList.end()) {
        LogError("No combo text settings. Check the thresholds.");
        return;
    }
    // Still in the same band, so material and sprite are right already and the light is not
    // started again.
    if (currentTextInfo && currentTextInfo->Threshold == found->Threshold)
        return;
    countText->Graphic()->SetMaterial(found->Material);
    countImage->SetSprite(found->Sprite);
    if (lightEffect) {
        // The light marks a climb into a higher band; the lowest one, at 0, and a number set
        // without animation stay dark.
        const bool isLit = isAnimation && found->Threshold > 0;
        lightEffect->GetObject()->SetActive(isLit);
        if (isLit)
            lightEffect->Restart();
    }
    currentTextInfo = *found;
}

void BattleStatusTeam::OnComboCountUp()
{
    debuffGauge->Setup(++debuffGaugeComboCount, true);
}

void BattleStatusTeam::OnWake()
{
    TownBroker::CurrentOrGlobal().Receive<ComboCountUp>().Subscribe(this, [this](const ComboCountUp& up) {
        // Both teams hear the message, so each one answers for its own side alone.
        if (up.IsAttacker == isAttacker && IsActiveInHierarchy())
            OnComboCountUp();
    });
    // Has to come before ClearTeamInfomation, which writes this text into the panel.
    emptyMessage = LocalizationText::Get(emptyLocalizationKey);
    guildNameText->SetFormat({}, emptyMessage);
    SetTeamCount(0);
    ClearTeamInfomation();
    detailButtion->OnClickUp().Subscribe(this, [this] { teamsTapped.Publish(); });
    memberSelectButtion->OnClickUp().Subscribe(this, [this] { stackTapped.Publish(); });
    staminaInformationButton->OnClickUp().Subscribe(this, [this] { staminaInformationTapped.Publish(); });
    detailButtion->SetInteractable(false);
    memberSelectButtion->SetActive(false);
    for (size_t i = 0; i < avatarGroups.size(); ++i)
        avatarGroups[i]->SetActive(static_cast<int>(i) == targetAvatarGroupIndex);
}

Handle<BattleStatusAvatarGroup> BattleStatusTeam::TargetAvatarGroup() const
{
    return avatarGroups.at(static_cast<size_t>(targetAvatarGroupIndex));
}

// Looks at the current group alone. After ChangeTargetAvatar that is the incoming one, so a group
// still sliding out does not count.
bool BattleStatusTeam::IsAnimation() const
{
    return TargetAvatarGroup()->IsPlayingAnimation();
}

// Puts a team into the current avatar group. To slide between teams, a caller first sends the old
// group out and changes the target.
void BattleStatusTeam::Setup(int shownStackId, const std::string& playerName, int64_t totalBattlePoint,
                             const std::vector<Ref<GvgUnit>>& units)
{
    stackId = shownStackId;
    goEmptyTeam->SetActive(false);
    userNameText->SetText(playerName);
    totalPowerText->Format(totalBattlePoint);
    SetAvatars(units);
    // The longest run allowed to a team like this one, on this side.
    const bool favourite = Any(units, [](const auto& unit) { return unit->IsBonus(); });
    const auto side = isAttacker ? GvgAttackerOrDefenderType::attacker : GvgAttackerOrDefenderType::defender;
    // The largest limit among the rows for this side and for teams with or without a bonus unit:
    // rows of 20 and 30 give 30. Without a matching row it stays 0, and the gauge shows empty.
    int limit = 0;
    for (const GvgDebuffData& row : Table<GvgDebuffData>())
        if (row.FavoriteFlag == favourite && row.AttackerOrDefenderType == side)
            limit = std::max(limit, row.ConsecutiveWinsLimit);
    // The gauge measures wins against this limit, so the win count has to be set after Setup and
    // not before.
    debuffGauge->SetLimit(limit);
}

void BattleStatusTeam::SetAvatars(const std::vector<Ref<GvgUnit>>& units)
{
    TargetAvatarGroup()->Setup(units);
}

void BattleStatusTeam::SetGuildName(const std::string& name)
{
    guildNameText->SetFormat({}, name);
}

void BattleStatusTeam::SetTeamCount(int count)
{
    teamCountText->Format(count);
}

// Empties the panel, but leaves the guild's name and the queue's count. The StackId of 0 is what
// the layer reads as an empty place.
void BattleStatusTeam::ClearTeamInfomation()
{
    stackId = 0;
    goEmptyTeam->SetActive(true);
    userNameText->SetText(emptyMessage);
    totalPowerText->SetFormat({}, emptyMessage);
    comboCounter->Setup(0, false);
    SetAvatars({});
    debuffGauge->Clear();
}

void BattleStatusTeam::SetEnableDetailButtion(bool isEnable)
{
    detailButtion->SetInteractable(isEnable);
}

void BattleStatusTeam::SetComboCount(int count, bool isAnimation, int voiceCharacterId)
{
    comboCounter->Setup(count, isAnimation, voiceCharacterId);
    // With animation the gauge is not touched here: it follows the counter through ComboCountUp,
    // one step for each new number. Without it no such message is sent, so the gauge is set
    // directly.
    if (!isAnimation) {
        debuffGauge->Setup(count, false);
        debuffGaugeComboCount = count;
    }
}

void BattleStatusTeam::SetDefaultComboCount()
{
    comboCounter->Setup(0, false);
    debuffGauge->Setup(0, false);
    debuffGaugeComboCount = 0;
}

void BattleStatusTeam::SetDefaultStatus()
{
    TargetAvatarGroup()->SetDefaultStatus();
}

void BattleStatusTeam::SetCurrentStatus(bool isAnimation)
{
    TargetAvatarGroup()->SetCurrentStatus(isAnimation);
}

// Takes the first group that is not the current one, so two groups alternate. Nothing moves yet:
// AvatarOut called afterwards would send out the wrong group.
void BattleStatusTeam::ChangeTargetAvatar()
{
    for (size_t i = 0; i < avatarGroups.size(); ++i)
        if (static_cast<int>(i) != targetAvatarGroupIndex) {
            targetAvatarGroupIndex = static_cast<int>(i);
            return;
        }
}

void BattleStatusTeam::AvatarIn(bool isSkip)
{
    TargetAvatarGroup()->In(isSkip);
}

void BattleStatusTeam::AvatarOut()
{
    TargetAvatarGroup()->Out();
}

void BattleStatusTeam::ShowMemberSelectButtion(bool isShown)
{
    memberSelectButtion->SetActive(isShown);
}

void BattleStatusAttackEffect::OnWake()
{
    GetObject()->SetActive(false);
}

void BattleStatusAttackEffect::OnDisable()
{
    playableDirector->Stop();
    playObservable.Dispose();
}

void BattleStatusAttackEffect::Show(const AvatarInfo& info, int avatarId, bool isCenter)
{
    info.rootObject->SetActive(avatarId != EmptyAvatarId);
    if (avatarId != EmptyAvatarId)
        info.avatarLargeMask->Setup(avatarId, true, isCenter);
}

// Each side has a picture for winning and one for losing, and two of the four are shown. If the
// left side wins, these are leftWin and rightLose, and the other two get EmptyAvatarId, which
// hides them.
void BattleStatusAttackEffect::Play(const GvgUnit& left, const GvgUnit& right, bool isLeftWin)
{
    GetObject()->SetActive(true);
    const int leftId = left.AvatarId();
    const int rightId = right.AvatarId();
    Show(leftWinAvatarInfo, isLeftWin ? leftId : EmptyAvatarId, left.IsPlayerCenter());
    Show(rightLoseAvatarInfo, isLeftWin ? rightId : EmptyAvatarId, right.IsPlayerCenter());
    Show(leftLoseAvatarInfo, isLeftWin ? EmptyAvatarId : leftId, left.IsPlayerCenter());
    Show(rightWinAvatarInfo, isLeftWin ? EmptyAvatarId : rightId, right.IsPlayerCenter());
    playableDirector->SetActive(true);
    playableDirector->SetTime(0);
    playableDirector->Play();
    // The subscription lasts for one play. An older one is dropped first, so that playing again
    // before the end does not leave two handlers behind.
    playObservable.Dispose();
    playObservable = playableDirector->OnStopped().Subscribe(this, [this] {
        playObservable.Dispose();
        GetObject()->SetActive(false);
    });
    Orvel::PlaySe(SeType::GvGVersus);
}

void BattleStatusVersusEffect::OnWake()
{
    playableDirector->OnStopped().Subscribe(this, [this] { GetObject()->SetActive(false); });
    GetObject()->SetActive(false);
}

void BattleStatusVersusEffect::OnDisable()
{
    canPlay = true;
}

// Does nothing while the loop is already running, so battles that follow one another share it.
// ReleaseLoop or the hiding of the effect makes it ready again.
void BattleStatusVersusEffect::Play()
{
    if (!std::exchange(canPlay, false))
        return;
    GetObject()->SetActive(true);
    playableDirector->SetTime(0);
    playableDirector->Play();
}

// The object is not hidden here: the timeline is told to leave its loop, and the handler from
// OnWake hides the effect once it has stopped.
void BattleStatusVersusEffect::ReleaseLoop()
{
    Broker::Publish(TimeMachineExitMessage{true});
    canPlay = true;
}

void BattleStatusLandmarkInformation::Setup(const GvgSiteData& site)
{
    nameText->SetText(site.Name);
}

void BattleStatusTourInformation::Setup(int id)
{
    idText->Format(id);
}

namespace {

/// A countdown shows the time left as if it were a time of day.
void ShowTimeLeft(UILocalizationText& text, DateTimeOffset now, DateTimeOffset endAt)
{
    // The time left is added to an empty date: 1 hour and 5 minutes read as 01:05:00. Past the end
    // it stays at zero and does not run backwards.
    text.Set(DateTime() + (now < endAt ? endAt - now : TimeSpan()));
}

} // namespace

// May be called again with another end. The old ticks are dropped first, or two timers would run
// side by side. An end that has already passed hides the countdown.
void BattleStatusTimer::Setup(DateTimeOffset end)
{
    endAt = end;
    timerDisposable.DropAll();
    const bool isBefore = ServerDateTime::Now() < endAt;
    GetObject()->SetActive(isBefore);
    if (!isBefore)
        return;
    // Written at once, so that the text of an earlier countdown is not seen until the first tick.
    ShowTimeLeft(*timerText, ServerDateTime::Now(), endAt);
    RunEvery(&timerDisposable, 1, [this] { Tick(); }, TimeMode::Real);
}

void BattleStatusTimer::Tick()
{
    // A hidden countdown skips its ticks but keeps the timer. The time left is worked out anew
    // from the server's clock, so nothing has to be made up later.
    if (!IsActiveInHierarchy())
        return;
    const DateTimeOffset now = ServerDateTime::Now();
    if (now >= endAt) {
        timerDisposable.DropAll();
        GetObject()->SetActive(false);
        return;
    }
    ShowTimeLeft(*timerText, now, endAt);
}

void ConquerTimer::OnWake()
{
    GvgZemMessageBroker::Broker().Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(this,
                                                                                              [this] { Setup(); });
    Setup();
}

// Counts down in two stages. With a checkpoint at 12:20 and the end at 13:00, it runs towards
// 12:20 when set up at 12:10, and towards 13:00 when set up at 12:30, each with its own title.
// Outside the conquest, or without a schedule, it is hidden.
void ConquerTimer::Setup()
{
    timerDisposable.DropAll();
    const auto war = EntityRepository::Get<GvgEntity>();
    if (war->InternalStatus != GvgServerInternalStatus::conquer || !war->Schedule) {
        GetObject()->SetActive(false);
        return;
    }
    const DateTimeOffset now = ServerDateTime::Now();
    const bool isPastCheckPoint = war->Schedule->CheckPointAt < now;
    endAt = isPastCheckPoint ? war->Schedule->ConquerEndAt : war->Schedule->CheckPointAt;
    const bool isBefore = now < endAt;
    GetObject()->SetActive(isBefore);
    if (!isBefore)
        return;
    title->SetLocalizationKey(isPastCheckPoint ? upToConquerEndTitleLocalization : upToCheckPointTitleLocalization);
    ShowTimeLeft(*timerText, now, endAt);
    RunEvery(&timerDisposable, 1, [this] { Tick(); }, TimeMode::Real);
}

void ConquerTimer::Tick()
{
    if (!IsActiveInHierarchy())
        return;
    const DateTimeOffset now = ServerDateTime::Now();
    // The end of a stage does not hide the countdown directly: Setup decides whether another stage
    // follows.
    if (now >= endAt)
        return Setup();
    ShowTimeLeft(*timerText, now, endAt);
}

void BattleStatusVersusLogCell::OnWake()
{
    detailButtion->OnClickUp().Subscribe(this, [this] {
        if (logInfo)
            ReportDetailTap();
    });
}

void BattleStatusVersusLogCell::Setup(const Ref<GvgBattleLogInfo>& info)
{
    logInfo = info;
    // Pointers to the thumbnail lists are paired with the teams, so both sides go through the same
    // loop without copying a list.
    for (const auto& [thumbnails, team] : {std::pair{&attackAvatarThumbnails, info->AttackerTeam.Get()},
                                           std::pair{&defenseAvatarThumbnails, info->DefenderTeam.Get()}}) {
        // Places beyond the team's size are switched off, as a cell set up before may have shown a
        // larger team.
        for (size_t i = 0; i < thumbnails->size(); ++i) {
            const bool shown = i < team->Units.size();
            (*thumbnails)[i]->SetActive(shown);
            // Passing the unit itself and not its Ref picks the Setup without gauges.
            if (shown)
                (*thumbnails)[i]->Setup(*team->Units[i]);
        }
    }
    attackTotalPowerText->Format(info->AttackerTeam->TotalBattlePoint);
    defenseTotalPowerText->Format(info->DefenderTeam->TotalBattlePoint);
}

REGISTER_COMPONENT(BattleStatusDebuffGauge);
REGISTER_COMPONENT(BattleStatusAvatarThumbnail);
REGISTER_COMPONENT(BattleStatusAvatarGroup);
REGISTER_COMPONENT(BattleStatusComboCounter);
REGISTER_COMPONENT(BattleStatusTeam);
REGISTER_COMPONENT(BattleStatusAttackEffect);
REGISTER_COMPONENT(BattleStatusVersusEffect);
REGISTER_COMPONENT(BattleStatusLandmarkInformation);
REGISTER_COMPONENT(BattleStatusTourInformation);
REGISTER_COMPONENT(BattleStatusTimer);
REGISTER_COMPONENT(ConquerTimer);
REGISTER_COMPONENT(BattleStatusVersusLogCell);

} // namespace Orvel
