/*
 * Turns a chosen cue and a set of playback settings into mixer requests, and keeps the resulting
 * playbacks so that they can be updated, paused or stopped together. Starting and preparing share
 * one path, which stops the earlier sounds, drops the finished ones and appends the new one last,
 * where the status queries look.
 */
#include "engine/audio/audio_player.h"

#include "base/containers/collections.h"

namespace Orvel {
namespace {

double ToSeconds(int64_t milliseconds)
{
    // The cast comes before the division, so 1500 gives 1.5 and not 1.
    return static_cast<double>(milliseconds) / 1000;
}

} // namespace

AudioPlayer::~AudioPlayer()
{
    StopAtOnce();
}

AudioStatus AudioPlayer::Status() const
{
    return playbacks.empty() ? AudioStatus::Stopped : playbacks.back().Status();
}

bool AudioPlayer::IsActive() const
{
    return !playbacks.empty() && playbacks.back().IsActive();
}

void AudioPlayer::SetCue(const Ref<CueSheet>& sheet, int32_t id)
{
    Select(sheet, sheet ? sheet->Find(id) : nullptr);
}

void AudioPlayer::SetCue(const Ref<CueSheet>& sheet, std::string_view name)
{
    Select(sheet, sheet ? sheet->Find(name) : nullptr);
}

void AudioPlayer::Select(const Ref<CueSheet>& sheet, const Cue* cue)
{
    // Cleared first, so an unknown cue or a null sheet leaves no waves, and the next start ends in
    // the mixer's error status. Sounds already playing keep their own request.
    selection = {};
    if (!cue)
        return;
    for (const std::string& name : cue->waves)
        selection.variants.push_back(sheet->FindWave(name));
    selection.blendWave = sheet->FindWave(cue->blendWave);
    selection.loops = cue->loops;
}

void AudioPlayer::Update(const Playback& playback) const
{
    playback.SetVolume(volume);
    playback.SetBlend(control);
}

void AudioPlayer::UpdateAll() const
{
    for (const Playback& playback : playbacks)
        Update(playback);
}

Playback AudioPlayer::Start()
{
    return Begin(false);
}

Playback AudioPlayer::Prepare()
{
    return prepared = Begin(true);
}

Playback AudioPlayer::Begin(bool isPrepared)
{
    Stop();
    // Sounds still fading out stay in the list, so that pausing and updates go on reaching them
    // until a later start finds them finished.
    std::erase_if(playbacks, [](const Playback& playback) { return !playback.IsActive(); });
    return playbacks.emplace_back(Mixer::Play({
        .wave = selection.variants.empty() ? nullptr : RandomChoice(selection.variants),
        .blendWave = selection.blendWave,
        .blend = control,
        .volume = volume,
        .startSeconds = ToSeconds(startMilliseconds),
        .fadeInSeconds = ToSeconds(fadeInMilliseconds),
        .loops = loops || selection.loops,
        .startsPaused = isPrepared,
    }));
}

void AudioPlayer::SetPaused(bool paused)
{
    // A prepared sound stays paused even when the others resume.
    for (const Playback& playback : playbacks)
        playback.SetPaused(paused || playback == prepared);
}

void AudioPlayer::ResumeAll()
{
    // Must be cleared first, or SetPaused would still recognise the prepared sound and keep it
    // waiting.
    prepared = {};
    SetPaused(false);
}

void AudioPlayer::Stop()
{
    // A repeated stop can shorten a running fade but not lengthen it, because the playback keeps
    // the steeper step.
    for (const Playback& playback : playbacks)
        playback.Stop(ToSeconds(fadeOutMilliseconds));
}

void AudioPlayer::StopAtOnce()
{
    for (const Playback& playback : playbacks)
        playback.Stop();
}

} // namespace Orvel
