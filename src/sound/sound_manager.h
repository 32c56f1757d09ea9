#pragma once

#include "core/objects/component_locator.h"
#include "sound/sound_settings.h"
#include "sound/voice_sheet_hold.h"

#include <functional>
#include <optional>

namespace Orvel {

struct AcbInfo;
class AudioPlayer;
class CueSheet;
class CueSheetCache;
class Playback;
class SoundSource;

/// A request for background music. Times are in seconds.
struct BgmPlayInfo {
    /// The cue sheet, without `SoundManager::BasePath`.
    std::string File;
    /// The cue's id.
    int Index = 0;
    int Channel = 0;
    float Delay = 0;
    float FadeInTime = 0;
    /// Of the music that this one replaces.
    float FadeOutTime = 0;
    float StartTime = 0;
    float EndTime = 0;
    /// Goes back to `StartTime` on reaching `EndTime`.
    bool IsRepeat = false;

    void SetChannel(int channel) { Channel = channel; }
};

/// All music, effects and voices: `ComponentLocator::Get<SoundManager>()->PlayVoice(file, cue)`. A sound effect of the
/// master data is simply `Play(SeType::Ok)`, and `sound_manager_extensions.h` plays music by its resource name.
///
/// Playing answers the channel used, or `Refused`. Nothing plays in the manager's first frames, until `Initialized`. A
/// sound that is missing is a warning and no more.
class SoundManager : public Component {
public:
    static constexpr std::string_view DlcBasePath = "Sounds";
    static constexpr int MaxBgm = 1;
    static constexpr int MaxSe = 16;
    static constexpr int MaxVoice = 12;
    /// How many cue sheets stay loaded.
    static constexpr int MaxStreamBgm = 10;
    static constexpr int MaxStreamVoice = 10;
    static constexpr int MaxStackSe = 30;

    /// To play on the first idle channel.
    static constexpr int AnyChannel = -1;
    /// To stop, pause or resume them all.
    static constexpr int AllChannels = -1;
    static constexpr int Refused = -1;

    /// Goes in front of the paths that are played.
    static std::string BasePath;
    /// From the logical path of a file to where it lies on the device.
    static std::function<std::string(const std::string&)> ConvertPath;
    /// The further wave banks of a voice cue sheet.
    static std::function<std::vector<std::string>(const std::string&)> GetAttachAwbPaths;
    /// Given a file on the device that is no sound data, so that its next use fetches it again; none for the files
    /// that ship with the application. It may be called from a worker.
    static std::function<void(const std::string&)> SetAsideDamaged;

    SoundManager();
    ~SoundManager() override;

    bool Initialized() const { return initialized; }
    bool IsLoading() const { return loadCounter > 0; }
    Handle<SoundSource> BuiltinSoundSource() const { return builtInSoundSource; }
    /// Registers the configuration file of the sound content, if there is one.
    void LoadAcf(const std::string& path);

    void SetMainVolume(SoundType type, int volume) { soundSettings.SetMainVolume(type, volume); }
    int GetMainVolume(SoundType type) const { return soundSettings.GetMainVolume(type); }
    void SetSubVolume(SoundType type, int volume) { soundSettings.SetSubVolume(type, volume); }
    float BgmVolume() const { return soundSettings.BgmMasterVolume(); }
    /// Without the sub volume, so that a movie can silence the music and still be heard.
    float BgmMainVolume() const { return soundSettings.MainBgmVolume; }
    float SeVolume() const { return soundSettings.SeMasterVolume(); }
    float VoiceVolume() const { return soundSettings.VoiceMasterVolume(); }

    /// Refuses the music that the channel already has, unless it is to repeat, and leaves that playing.
    int PlayBGM(BgmPlayInfo info);
    /// Moves the cue's control parameter, from 0 to 1, over some seconds.
    void PlayBGMCrossFade(float duration, float controlValue, int channel = 0);
    SoundManager& StopBGM(int channel = AllChannels, float time = 0);
    void PauseBGM(int channel = AllChannels);
    void ResumeBGM(int channel = AllChannels);
    bool IsBGMPlaying(int channel = 0) const;
    /// Milliseconds into the cue, as it is heard. Negative once it has stopped.
    int64_t GetBGMSequencePositionTime(int channel = 0) const;
    /// With `BasePath`, and empty once stopped.
    std::string GetBGMFileName(int channel = 0) const;

    // The paths that load and release music and voices already begin with `BasePath`.

    void LoadBGM(const std::string& path);
    void LoadBGMAsync(const std::string& path);
    void ReleaseBGM(const std::string& path);
    void ReleaseBGMAll();
    void LoadVoice(const std::string& path);
    void LoadVoiceAsync(const std::string& path);
    void ReleaseVoice(const std::string& path);
    void ReleaseVoiceAll();
    /// Reads these voice cue sheets in the background, and keeps them loaded while the hold lives. The paths do not
    /// begin with `BasePath`, as those that are played do not; those that the content lacks are passed over.
    VoiceSheetHold HoldVoices(const std::vector<std::string>& files);

    void LoadSE(const std::string& path);
    void LoadSEAsync(const std::string& path);
    int PlaySE(const std::string& clip, int channel = AnyChannel, float delay = 0, bool isLoop = false);
    int PlaySE(int index, int channel = AnyChannel, float delay = 0, bool isLoop = false);
    /// Plays it once, and ignores further requests for it for `keepTime` seconds.
    void StackSE(const std::string& clip, int channel, float delay, bool isLoop, float keepTime);
    void StopSE(int channel = AllChannels, float time = 0);
    void PauseSE(int channel = AllChannels);
    void ResumeSE(int channel = AllChannels);
    bool IsSEPlaying(int channel) const;
    std::optional<std::vector<std::string>> GetSENames() const;

    int PlayVoice(const std::string& file, const std::string& clip, int channel = AnyChannel, float delay = 0);
    int PlayVoice(const std::string& file, int index, int channel = AnyChannel, float delay = 0);
    void StopVoice(int channel = AllChannels, float time = 0);
    bool IsVoicePlaying(int channel) const;
    int64_t GetVoiceSequencePositionTime(int channel) const;

    void StopAll(float time);
    /// Stops everything, and after the fade gives the music its full sub volume back.
    void Clear(float time);
    /// Disposes of the players for good.
    void Release();

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

    // A mute takes effect when the volumes are next applied.
    bool BgmMute = false;
    bool SeMute = false;
    bool VoiceMute = false;
    /// Called after each jump of a repeating music.
    std::function<void()> RepeatedBgmAction;

private:
    struct BGMPlayer;
    struct VoicePlayer;
    struct StackSeInfo;
    enum class BgmState { Playing, Fade };
    using Players = std::vector<Ref<AudioPlayer>>;

    static std::string FullPath(const std::string& path);
    static int ChooseChannel(const Players& players, int channel);
    static Players Select(const Players& players, int channel);

    Players BgmPlayers() const;
    Players VoicePlayers() const;
    float AudibleBgmVolume() const { return BgmMute ? 0 : BgmVolume(); }
    void UpdateVolume();
    Playback StartAfter(const Ref<AudioPlayer>& player, float delay);
    static void Stop(const Players& players, int channel, float time);
    Ref<AcbInfo> LoadSheet(CueSheetCache& list, const std::string& path, bool isAsync);

    bool HasBgmChannel(int channel) const;
    const BGMPlayer* FindBgmChannel(int channel) const;
    void UpdateBgmRepeat();
    void CancelBgmRepeat();

    bool LacksSe(const std::string& clip) const;
    template <class Key>
    int StartSE(const Key& cue, int channel, float delay, bool isLoop);
    template <class Key>
    int StartVoice(const std::string& file, const Key& cue, int channel, float delay);

    Routine WaitUntilReady();
    Routine RunStackedSe();
    Routine RepeatBgm();
    /// `take` is given what was read, which is empty when the sheet could not be.
    Routine LoadAcb(std::string acbPath, std::string awbPath, std::function<void(Ref<CueSheet>)> take);
    Routine DelayPlay(Ref<AudioPlayer> player, float delay);
    Routine Fade(Ref<AudioPlayer> player, float from, float to, float duration);
    Routine FadeBGM(Ref<BGMPlayer> channel, float duration);
    Routine BGMCrossFade(Ref<BGMPlayer> channel, float controlValue, float duration);
    Routine ResetSubVolume(float time);

    OptionalHandle<SoundSource> builtInSoundSource;
    float bgmRepeatFadeOutTime = 0.3f;
    FIELDS(builtInSoundSource, bgmRepeatFadeOutTime)

    SoundSettings soundSettings;
    std::unique_ptr<CueSheetCache> bgmAcbList;
    std::unique_ptr<CueSheetCache> voiceAcbList;
    std::vector<StackSeInfo> stackSeInfos;
    Ref<CueSheet> seAcb;
    std::vector<Ref<BGMPlayer>> bgmPlayer;
    Players sePlayer;
    std::vector<Ref<VoicePlayer>> voicePlayer;
    bool initialized = false;
    int loadCounter = 0;
    bool isSetupSe = false;
    /// The last request that was accepted, until it is stopped.
    std::optional<BgmPlayInfo> bgmPlayInfo;
    BgmState bgmState = BgmState::Playing;
    RoutineHandle bgmRepeat;
};

} // namespace Orvel
