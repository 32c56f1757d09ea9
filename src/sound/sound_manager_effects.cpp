/*
 * Plays sound effects from the single sheet `seAcb`, and voices from the many sheets that
 * `voiceAcbList` keeps. Both kinds go the same way: check the cue, choose a channel, cut off what
 * it plays, set the cue and hand over to StartAfter. Nothing starts until `initialized` is set.
 * Stacked effects take a detour through `stackSeInfos`, which StackSE fills and RunStackedSe
 * empties frame by frame.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "sound/cue_sheet_cache.h"
#include "sound/sound_channels.h"

namespace Orvel {

void SoundManager::LoadSE(const std::string& path)
{
    seAcb = LoadCueSheet(LocalSoundFile(FullPath(path), ".acb"));
    isSetupSe = true;
}

void SoundManager::LoadSEAsync(const std::string& path)
{
    // The old sheet is let go before the new one is read, so GetSENames answers nothing in the
    // meantime.
    seAcb = nullptr;
    StartRoutine(
        LoadAcb(LocalSoundFile(FullPath(path), ".acb"), "", [this](Ref<CueSheet> sheet) { seAcb = std::move(sheet); }));
}

std::optional<std::vector<std::string>> SoundManager::GetSENames() const
{
    return seAcb ? std::optional(seAcb->CueNames()) : std::nullopt;
}

bool SoundManager::LacksSe(const std::string& clip) const
{
    // Without a sheet nothing can be said to be lacking, so the answer is false.
    const bool isLacking = seAcb && !seAcb->Find(clip);
    if (isLacking)
        LogWarning("SE: {} does not exist.", clip);
    return isLacking;
}

template <class Key>
int SoundManager::StartSE(const Key& cue, int channel, float delay, bool isLoop)
{
    channel = initialized ? ChooseChannel(sePlayer, channel) : Refused;
    if (channel == Refused)
        return Refused;
    const Ref<AudioPlayer>& player = sePlayer[channel];
    // An explicit channel may still be busy, so it is silenced before its loop setting and cue
    // change.
    player->StopAtOnce();
    player->SetLoop(isLoop);
    player->SetCue(seAcb, cue);
    StartAfter(player, delay);
    return channel;
}

int SoundManager::PlaySE(const std::string& clip, int channel, float delay, bool isLoop)
{
    WriteLog(LogSeverity::Debug, "\nPlaySE clip: " + clip);
    if (!isSetupSe) {
        LogWarning("SE: cannot play before the setup has finished.");
        return Refused;
    }
    return LacksSe(clip) ? Refused : StartSE(clip, channel, delay, isLoop);
}

int SoundManager::PlaySE(int index, int channel, float delay, bool isLoop)
{
    if (seAcb && !seAcb->Find(index)) {
        LogWarning("SE: number {0} does not exist.", index);
        return Refused;
    }
    return StartSE(index, channel, delay, isLoop);
}

// The slot only records the request; RunStackedSe plays it. `keepTime` runs from this call and not
// from the start of the sound, so a delay uses part of it up. A clip that already has a slot is
// dropped, and so is a new one when all 30 slots are taken.
void SoundManager::StackSE(const std::string& clip, int channel, float delay, bool isLoop, float keepTime)
{
    const auto isFree = [](const StackSeInfo& slot) { return slot.state == StackSeInfo::State::Disable; };
    if (LacksSe(clip) || Any(stackSeInfos, [&](const StackSeInfo& slot) { return !isFree(slot) && slot.clip == clip; }))
        return;
    const auto slot = std::find_if(stackSeInfos.begin(), stackSeInfos.end(), isFree);
    if (slot != stackSeInfos.end())
        *slot = {StackSeInfo::State::Play, clip, channel, delay, isLoop, DateTime::UtcNow().AddSeconds(keepTime)};
}

Routine SoundManager::RunStackedSe()
{
    using State = StackSeInfo::State;
    while (true) {
        const DateTime now = DateTime::UtcNow();
        for (StackSeInfo& slot : stackSeInfos) {
            if (slot.state == State::Play) {
                PlaySE(slot.clip, slot.channel, slot.delay, slot.isLoop);
                // Set even when PlaySE refused, so a request is tried once and not repeated.
                slot.state = State::Wait;
            } else if (slot.state == State::Wait && slot.endTime < now) {
                slot.state = State::Disable;
            }
        }
        co_await NextFrame();
    }
}

void SoundManager::StopSE(int channel, float time)
{
    Stop(sePlayer, channel, time);
}

void SoundManager::PauseSE(int channel)
{
    for (const auto& player : Select(sePlayer, channel))
        player->SetPaused(true);
}

void SoundManager::ResumeSE(int channel)
{
    for (const auto& player : Select(sePlayer, channel)) {
        player->SetPaused(false);
        // The fade starts from silence whatever the volume was before the pause. At its end Fade
        // has the volumes applied anew, which brings a mute back into account.
        StartRoutine(Fade(player, 0, SeVolume(), ResumeFadeSeconds));
    }
}

bool SoundManager::IsSEPlaying(int channel) const
{
    return channel >= 0 && channel < std::ssize(sePlayer) && sePlayer[channel]->IsActive();
}

void SoundManager::LoadVoice(const std::string& path)
{
    LoadSheet(*voiceAcbList, path, false);
}

void SoundManager::LoadVoiceAsync(const std::string& path)
{
    LoadSheet(*voiceAcbList, path, true);
}

void SoundManager::ReleaseVoice(const std::string& path)
{
    voiceAcbList->Release(path);
}

void SoundManager::ReleaseVoiceAll()
{
    voiceAcbList->ReleaseAll("ReleaseVoiceAll");
}

VoiceSheetHold SoundManager::HoldVoices(const std::vector<std::string>& files)
{
    std::vector<Ref<AcbInfo>> held;
    for (const std::string& file : files) {
        const Ref<AcbInfo> entry = LoadSheet(*voiceAcbList, FullPath(file), true);
        // A sheet named twice in `files` is counted once, so `holds` goes up by one for each hold
        // and not for each path.
        if (entry && !Contains(held, entry)) {
            ++entry->holds;
            held.push_back(entry);
        }
    }
    return VoiceSheetHold(std::move(held));
}

template <class Key>
int SoundManager::StartVoice(const std::string& file, const Key& cue, int channel, float delay)
{
    if (!initialized)
        return Refused;
    const std::string full = FullPath(file);
    // The sheet is fetched before a channel is chosen, so it may be loaded even though every
    // channel turns out to be busy.
    const Ref<AcbInfo> entry = voiceAcbList->CheckAndLoadSoundData(full, GetAttachAwbPaths(full));
    if (!entry) {
        LogWarning("Voice: the file {} does not exist.", full);
        return Refused;
    }
    channel = ChooseChannel(VoicePlayers(), channel);
    if (channel == Refused)
        return Refused;
    // Noted even if the sheet is not there yet. OnUpdate hands the cache IsVoicePlaying, which
    // goes by channel.
    entry->channel = channel;
    // The entry can be known while its sheet is still being read in the background; the voice is
    // then refused, not queued.
    if (!entry->acb)
        return Refused;

    VoicePlayer& voice = *voicePlayer[channel];
    voice.player->StopAtOnce();
    // Only a cue given by name is looked up here. The channel has already been silenced, so a
    // missing name still cuts off the voice that was playing on it.
    if (std::is_same_v<Key, std::string> && !entry->acb->Find(cue)) {
        LogWarning("Voice: {} has no {}.", file, cue);
        return Refused;
    }
    voice.player->SetCue(entry->acb, cue);
    voice.playback = StartAfter(voice.player, delay);
    return channel;
}

int SoundManager::PlayVoice(const std::string& file, const std::string& clip, int channel, float delay)
{
    WriteLog(LogSeverity::Debug, "\nPlayVoice file: " + file + ", clip:" + clip);
    return StartVoice(file, clip, channel, delay);
}

int SoundManager::PlayVoice(const std::string& file, int index, int channel, float delay)
{
    return StartVoice(file, index, channel, delay);
}

void SoundManager::StopVoice(int channel, float time)
{
    Stop(VoicePlayers(), channel, time);
}

bool SoundManager::IsVoicePlaying(int channel) const
{
    return channel >= 0 && channel < std::ssize(voicePlayer) && voicePlayer[channel]->player->IsActive();
}

int64_t SoundManager::GetVoiceSequencePositionTime(int channel) const
{
    if (channel < 0 || channel >= MaxVoice) {
        LogWarning("VOICE: channel {0} does not exist.", channel);
        return -1;
    }
    // The channel is valid, but there are no players before OnStart or after Release, which gives
    // -1 without a warning.
    return channel < std::ssize(voicePlayer) ? voicePlayer[channel]->playback.Milliseconds() : -1;
}

} // namespace Orvel
