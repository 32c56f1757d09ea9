/*
 * Runs the life of the sound manager and holds the helpers that music, effects and voices share.
 * OnWake reads the settings, OnStart makes the players, and a frame later WaitUntilReady sets
 * `initialized`, before which UpdateVolume does nothing. After that, the flag in `soundSettings`
 * makes OnUpdate apply the volumes to the players again. Cue sheets are read at once or on a
 * worker, and `loadCounter` counts the reads that LoadAcb has under way.
 */
#include "sound/sound_manager.h"

#include "engine/audio/sound_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/services/workers.h"
#include "engine/storage/stored_settings.h"
#include "sound/cue_sheet_cache.h"
#include "sound/sound_channels.h"

namespace Orvel {
namespace {

constexpr const char* BuiltinCueSheet = "Sounds/Builtin.acb";

std::string SamePath(const std::string& path)
{
    return path;
}

std::vector<std::string> NoBanks(const std::string&)
{
    return {};
}

// The hooks are static and belong to no single manager, so whatever SetDlcBasePath put into them
// is replaced by the defaults here. These must agree with the initial values below.
const ShutdownHook resetHooks([] {
    SoundManager::BasePath = SoundManager::DlcBasePath;
    SoundManager::ConvertPath = &SamePath;
    SoundManager::GetAttachAwbPaths = &NoBanks;
    SoundManager::SetAsideDamaged = nullptr;
});

} // namespace

REGISTER_COMPONENT(SoundManager);

std::string SoundManager::BasePath(DlcBasePath);
std::function<std::string(const std::string&)> SoundManager::ConvertPath = &SamePath;
std::function<std::vector<std::string>(const std::string&)> SoundManager::GetAttachAwbPaths = &NoBanks;
std::function<void(const std::string&)> SoundManager::SetAsideDamaged;

SoundManager::SoundManager()
    : bgmAcbList(std::make_unique<CueSheetCache>(MaxStreamBgm)),
      voiceAcbList(std::make_unique<CueSheetCache>(MaxStreamVoice)),
      stackSeInfos(MaxStackSe)
{
}

// Defined here because the header only declares CueSheetCache, and a unique_ptr needs the complete
// type to delete it.
SoundManager::~SoundManager() = default;

void SoundManager::OnWake()
{
    GetObject()->KeepAcrossScenes();
    soundSettings.Initialize();
    // The volumes are the player's even where the settings could not be read at the start.
    StoredSettings::OnReadAgain().Subscribe(this, [this] { soundSettings.Initialize(); });
    if (!builtInSoundSource) {
        builtInSoundSource = AddComponent<SoundSource>();
        builtInSoundSource->SetCueSheet(BuiltinCueSheet);
    }
}

void SoundManager::OnStart()
{
    std::generate_n(std::back_inserter(bgmPlayer), MaxBgm, &New<BGMPlayer>);
    std::generate_n(std::back_inserter(sePlayer), MaxSe, &New<AudioPlayer>);
    std::generate_n(std::back_inserter(voicePlayer), MaxVoice, &New<VoicePlayer>);
    StartRoutine(RunStackedSe());
    StartRoutine(WaitUntilReady());
}

Routine SoundManager::WaitUntilReady()
{
    co_await NextFrame();
    // Must come before UpdateVolume, which returns at once while this is false.
    initialized = true;
    UpdateVolume();
}

void SoundManager::OnUpdate()
{
    if (soundSettings.IsUpdatedVolume) {
        soundSettings.UnsetUpdated();
        UpdateVolume();
    }
    voiceAcbList->ReleaseIdle(Time::Delta(), [this](int channel) { return IsVoicePlaying(channel); });
    UpdateBgmRepeat();
}

void SoundManager::OnAppPause(bool paused)
{
    for (const Players& players : {BgmPlayers(), sePlayer, VoicePlayers()}) {
        for (const auto& player : players)
            player->SetPaused(paused);
    }
}

void SoundManager::UpdateVolume()
{
    if (!initialized)
        return;
    const auto apply = [](const Players& players, float volume) {
        for (const auto& player : players) {
            player->SetVolume(volume);
            player->UpdateAll();
        }
    };
    apply(BgmPlayers(), AudibleBgmVolume());
    apply(sePlayer, SeMute ? 0 : SeVolume());
    apply(VoicePlayers(), VoiceMute ? 0 : VoiceVolume());
}

void SoundManager::LoadAcf(const std::string& path)
{
    const std::string file = LocalSoundFile(FullPath(path), ".acf");
    // A missing file leaves the present registration in force.
    if (!std::filesystem::is_regular_file(file))
        return;
    AudioConfiguration::Unregister();
    AudioConfiguration::Register(file);
}

Ref<AcbInfo> SoundManager::LoadSheet(CueSheetCache& list, const std::string& path, bool isAsync)
{
    // A failed read clears `isLoading` but leaves `acb` as it was, so the entry can exist without
    // a sheet.
    const CueSheetCache::BackgroundLoad inBackground = [this](Ref<AcbInfo> entry, std::string acb, std::string awb) {
        StartRoutine(LoadAcb(std::move(acb), std::move(awb), [entry](Ref<CueSheet> sheet) {
            entry->isLoading = false;
            if (!sheet)
                return;
            entry->acb = std::move(sheet);
            entry->KeepAWhile();
        }));
    };
    return list.CheckAndLoadSoundData(path, {}, isAsync ? inBackground : nullptr);
}

Routine SoundManager::LoadAcb(std::string acbPath, std::string awbPath, std::function<void(Ref<CueSheet>)> take)
{
    ++loadCounter;
    // The worker's lambda copies what it captures, so the result goes through this shared box to
    // be seen after the await.
    const auto sheet = New<Ref<CueSheet>>();
    co_await RunOnWorker([=] { *sheet = LoadCueSheet(acbPath, awbPath); });
    take(*sheet);
    // Counted down only after `take`, so IsLoading stays true until the sheet has been handed
    // over.
    --loadCounter;
}

void SoundManager::StopAll(float time)
{
    StopBGM(AllChannels, time);
    StopSE(AllChannels, time);
    StopVoice(AllChannels, time);
}

void SoundManager::Clear(float time)
{
    StopAll(time);
    // The sub volume waits for the fade, since restoring it at once could make the fading music
    // louder.
    StartRoutine(ResetSubVolume(time));
}

Routine SoundManager::ResetSubVolume(float time)
{
    if (time > 0)
        co_await WaitSeconds(time);
    SetSubVolume(SoundType::Bgm, SoundSettings::MaxVolume);
}

void SoundManager::Release()
{
    // Must precede the clearing, since Stop finds the players through these lists.
    StopAll(0);
    bgmPlayer.clear();
    sePlayer.clear();
    voicePlayer.clear();
}

void SoundManager::Stop(const Players& players, int channel, float time)
{
    // Any negative channel means all of them here: -3 becomes -1, whereas Select alone would
    // answer none for it.
    for (const auto& player : Select(players, std::max(channel, AllChannels))) {
        player->SetFadeOutTime(ToMilliseconds(time));
        player->Stop();
    }
}

// With a delay, the player is prepared now and let go later by DelayPlay, so the caller gets a
// Playback at once in both cases.
Playback SoundManager::StartAfter(const Ref<AudioPlayer>& player, float delay)
{
    if (delay <= 0)
        return player->Start();
    StartRoutine(DelayPlay(player, delay));
    return player->Prepare();
}

Routine SoundManager::DelayPlay(Ref<AudioPlayer> player, float delay)
{
    co_await WaitSeconds(delay);
    player->ResumeAll();
}

Routine SoundManager::Fade(Ref<AudioPlayer> player, float from, float to, float duration)
{
    // From 0 to 0.8 over 0.5 seconds, the volume is 0.4 after 0.25 seconds. A duration of 0 skips
    // the loop.
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        player->SetVolume(Lerp(from, to, elapsed / duration));
        co_await NextFrame();
    }
    if (to <= 0)
        player->Stop();
    // The fade stops short of its goal, and may have written over a volume that was chosen meanwhile.
    soundSettings.IsUpdatedVolume = true;
}

std::string SoundManager::FullPath(const std::string& path)
{
    return std::filesystem::path(BasePath) / path;
}

int SoundManager::ChooseChannel(const Players& players, int channel)
{
    const int count = static_cast<int>(players.size());
    // An explicit channel is taken even when busy, and is capped at the last: 20 among 16 players
    // gives 15. With no players the cap is -1, which is Refused.
    if (channel > AnyChannel)
        return std::min(channel, count - 1);
    for (int idle = 0; idle < count; ++idle) {
        if (!players[idle]->IsActive())
            return idle;
    }
    return Refused;
}

SoundManager::Players SoundManager::Select(const Players& players, int channel)
{
    if (channel == AllChannels)
        return players;
    // A channel out of range gives an empty list, so callers simply loop over nothing, as they do
    // before OnStart and after Release.
    return channel >= 0 && channel < std::ssize(players) ? Players{players[channel]} : Players{};
}

SoundManager::Players SoundManager::BgmPlayers() const
{
    Players players;
    for (const auto& channel : bgmPlayer)
        players.push_back(channel->player);
    return players;
}

SoundManager::Players SoundManager::VoicePlayers() const
{
    Players players;
    for (const auto& channel : voicePlayer)
        players.push_back(channel->player);
    return players;
}

} // namespace Orvel
