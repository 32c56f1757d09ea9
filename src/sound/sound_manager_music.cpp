/*
 * Starts, fades, stops and repeats background music on numbered channels. PlayBGM turns a request
 * down before it touches a channel, and otherwise records it in bgmPlayInfo, which the repeat
 * methods share. UpdateBgmRepeat watches that record and, once the end time is reached, starts
 * RepeatBgm, which fades the old playback and goes through PlayBGM again. A new start, or a stop
 * of the recorded channel, drops the record through CancelBgmRepeat, so at most one piece is
 * waiting to repeat.
 */
#include "base/log.h"
#include "sound/cue_sheet_cache.h"
#include "sound/sound_channels.h"

namespace Orvel {

void SoundManager::BGMPlayer::SetStatus(std::string file, int index, float control)
{
    nowFile = std::move(file);
    nowIndex = index;
    controlValue = control;
}

void SoundManager::BGMPlayer::Stop(float time)
{
    // The fade time has to be in place before the stop that uses it.
    player->SetFadeOutTime(ToMilliseconds(time));
    player->Stop();
    // Forgetting the cue lets PlayBGM start the same one again; left on record, it would be
    // refused as the current one.
    SetStatus("", -1, 0);
}

void SoundManager::LoadBGM(const std::string& path)
{
    LoadSheet(*bgmAcbList, path, false);
}

void SoundManager::LoadBGMAsync(const std::string& path)
{
    LoadSheet(*bgmAcbList, path, true);
}

void SoundManager::ReleaseBGM(const std::string& path)
{
    bgmAcbList->Release(path);
}

void SoundManager::ReleaseBGMAll()
{
    bgmAcbList->ReleaseAll("ReleaseBGMAll");
}

int SoundManager::PlayBGM(BgmPlayInfo info)
{
    const std::string full = FullPath(info.File);
    const Ref<AcbInfo> entry = full.empty() ? nullptr : bgmAcbList->CheckAndLoadSoundData(full);
    if (!entry || !entry->acb || !entry->acb->Find(info.Index)) {
        LogWarning("BGM: {} does not exist.", full);
        return Refused;
    }
    if (!initialized)
        return Refused;
    // The choice is written into the request itself, so a repeat made from the stored copy comes
    // back on the same channel.
    if (info.Channel == AnyChannel)
        info.SetChannel(ChooseChannel(BgmPlayers(), AnyChannel));
    if (!HasBgmChannel(info.Channel))
        return Refused;

    BGMPlayer& channel = *bgmPlayer[info.Channel];
    // A repeat has to get past this test: FadeBGM stops the playback but leaves nowFile and
    // nowIndex, so the restart looks just like the cue already on the channel.
    if (!info.IsRepeat && channel.nowFile == full && channel.nowIndex == info.Index)
        return Refused;
    // Cancelling clears bgmPlayInfo, so the new request can be stored only afterwards.
    CancelBgmRepeat();
    bgmPlayInfo = info;
    // Puts the control value back to 0, which SetControl below passes to the player, so the value
    // that a cross-fade left on the channel does not carry over to the new cue.
    channel.SetStatus(full, info.Index, 0);

    AudioPlayer& player = *channel.player;
    player.SetFadeInTime(ToMilliseconds(info.FadeInTime));
    player.SetFadeOutTime(ToMilliseconds(info.FadeOutTime));
    player.SetCue(entry->acb, info.Index);
    player.SetControl(channel.controlValue);
    player.SetStartTime(ToMilliseconds(info.StartTime));
    channel.playback = StartAfter(channel.player, info.Delay);
    return info.Channel;
}

void SoundManager::PlayBGMCrossFade(float duration, float controlValue, int channel)
{
    if (HasBgmChannel(channel))
        StartRoutine(BGMCrossFade(bgmPlayer[channel], controlValue, duration));
}

Routine SoundManager::BGMCrossFade(Ref<BGMPlayer> channel, float controlValue, float duration)
{
    const auto setControl = [&](float value) {
        channel->controlValue = value;
        channel->player->SetControl(value);
        channel->playback.SetBlend(value);
    };
    const float start = channel->controlValue;
    // With a duration of 1 and frames of 0.25, going from 0 to 1, this sets 0.25, 0.5 and 0.75,
    // and the line after the loop sets exactly 1. A duration of 0 skips the loop, and with it the
    // division, and jumps to the target.
    for (float elapsed = Time::Delta(); elapsed < duration; elapsed += Time::Delta()) {
        setControl(Lerp(start, controlValue, elapsed / duration));
        co_await NextFrame();
    }
    setControl(controlValue);
}

SoundManager& SoundManager::StopBGM(int channel, float time)
{
    for (int index = 0; HasBgmChannel(index); ++index) {
        // A negative channel stops them all.
        if (channel >= 0 && channel != index)
            continue;
        bgmPlayer[index]->Stop(time);
        // A repeat on another channel goes on: stopping channel 1 leaves alone a repeat that
        // belongs to channel 0.
        if (bgmPlayInfo && bgmPlayInfo->Channel == index)
            CancelBgmRepeat();
    }
    return *this;
}

void SoundManager::PauseBGM(int channel)
{
    for (const auto& player : Select(BgmPlayers(), channel))
        player->SetPaused(true);
}

void SoundManager::ResumeBGM(int channel)
{
    for (const auto& player : Select(BgmPlayers(), channel)) {
        player->SetPaused(false);
        if (BgmVolume() > 0)
            StartRoutine(Fade(player, 0, BgmVolume(), ResumeFadeSeconds));
    }
}

bool SoundManager::HasBgmChannel(int channel) const
{
    return channel >= 0 && channel < std::ssize(bgmPlayer);
}

bool SoundManager::IsBGMPlaying(int channel) const
{
    return HasBgmChannel(channel) && bgmPlayer[channel]->player->IsActive();
}

/// Null before the players are made, and with a warning for a channel that there will never be.
const SoundManager::BGMPlayer* SoundManager::FindBgmChannel(int channel) const
{
    if (channel < 0 || channel >= MaxBgm)
        LogWarning("BGM: channel {0} does not exist.", channel);
    return HasBgmChannel(channel) ? bgmPlayer[channel].Get() : nullptr;
}

int64_t SoundManager::GetBGMSequencePositionTime(int channel) const
{
    const BGMPlayer* found = FindBgmChannel(channel);
    // A real position can be 0, so -1 stands for a channel without a player.
    return found ? found->playback.Milliseconds() : -1;
}

std::string SoundManager::GetBGMFileName(int channel) const
{
    const BGMPlayer* found = FindBgmChannel(channel);
    return found ? found->nowFile : "";
}

void SoundManager::UpdateBgmRepeat()
{
    if (!bgmPlayInfo || !bgmPlayInfo->IsRepeat || bgmState != BgmState::Playing)
        return;
    if (bgmPlayInfo->EndTime <= bgmPlayer[bgmPlayInfo->Channel]->playback.Seconds()) {
        // The state leaves Playing before the routine starts, which keeps the next updates from
        // starting a second fade; PlayBGM sets it back through CancelBgmRepeat.
        bgmState = BgmState::Fade;
        bgmRepeat = StartRoutine(RepeatBgm());
    }
}

void SoundManager::CancelBgmRepeat()
{
    bgmRepeat.Stop();
    bgmPlayInfo.reset();
    bgmState = BgmState::Playing;
}

Routine SoundManager::RepeatBgm()
{
    // Copied before the wait, so the fade and the restart work from the same request even though
    // bgmPlayInfo is cleared on the way.
    const BgmPlayInfo info = *bgmPlayInfo;
    co_await FadeBGM(bgmPlayer[info.Channel], bgmRepeatFadeOutTime);
    PlayBGM(info);
    if (RepeatedBgmAction)
        RepeatedBgmAction();
}

/// Fades out the playback alone, so that whatever follows it starts at the player's volume.
Routine SoundManager::FadeBGM(Ref<BGMPlayer> channel, float duration)
{
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        // The starting volume is read anew each frame, so a change of volume during the fade is
        // followed. At 0.8, a quarter of the way through, this gives 0.6.
        channel->playback.SetVolume(Lerp(AudibleBgmVolume(), 0, elapsed / duration));
        co_await NextFrame();
    }
    channel->playback.Stop();
}

} // namespace Orvel
