#pragma once

#include "base/enum.h"
#include "engine/routine/routine.h"
#include "engine/scenario/scenario_book.h"
#include "engine/scene/component.h"

#include <functional>
#include <map>

namespace Orvel {

class EngineObject;
class Texture;
class ScenarioAssetFileManager;

/// What a file that a scenario names holds. The numbers are the books' own.
enum class ScenarioFileType { Text = 0, Texture = 1, Sound = 2, EngineObject = 3 };
NAMED_ENUM(ScenarioSoundType, Bgm, Se, Ambience, Voice);

/// A row of a settings sheet, read. Each kind adds what its sheet says.
struct ScenarioSettingData {
    virtual ~ScenarioSettingData() = default;
    /// Null for a file that no sheet names.
    const ScenarioRow* Row = nullptr;
    std::string Label;
    std::string FileName;
};

/// [Character]: Label | NameText | Pattern | FileName | Icon. One row for each pattern of a speaker.
struct ScenarioCharacterSettingData : ScenarioSettingData {
    std::string NameText;
    std::string Pattern;
    std::string Icon;
};

/// [Texture]: Label | Type | FileName, where Type is Bg, Event or Sprite.
struct ScenarioTextureSettingData : ScenarioSettingData {
    std::string Type;
};

/// [Sound]: Label | Type | FileName | Loop, and whatever else the game's sound needs, such as CueSheet.
struct ScenarioSoundSettingData : ScenarioSettingData {
    ScenarioSoundType Type = ScenarioSoundType::Se;
    bool IsLoop = false;
};

struct ScenarioFileInfo {
    std::string FileName;
    ScenarioFileType FileType = ScenarioFileType::Text;
};

/// A picture, template or sound that a scenario names. A game supplies its own kinds through the find-asset hook.
class ScenarioAssetFile : public Shared {
public:
    ScenarioAssetFile(ScenarioAssetFileManager& manager, ScenarioFileInfo fileInfo,
                      const ScenarioSettingData* settingData);
    ~ScenarioAssetFile() override = default;

    const ScenarioFileInfo& FileInfo() const { return fileInfo; }
    const ScenarioSettingData* SettingData() const { return settingData; }
    ScenarioAssetFileManager& Manager() const { return *manager; }

    /// Whether the file is at hand, so that the engine need not fetch it itself.
    virtual bool CheckCacheOrLocal() { return false; }
    /// Calls one of the two when it is over.
    virtual Routine LoadAsync(std::function<void()> onComplete, std::function<void()> onFailed);
    virtual void Unload();

    bool IsLoadEnd = false;
    bool IsLoadError = false;
    Ref<Texture> LoadedTexture;
    /// A template, to be instantiated.
    Handle<EngineObject> LoadedEngineObject;

private:
    ScenarioAssetFileManager* manager;
    ScenarioFileInfo fileInfo;
    const ScenarioSettingData* settingData;
};

/// Loads what the rows name, once each. Every kind of file but text comes from the find-asset hooks; with none that
/// takes it, a file fails to load.
class ScenarioAssetFileManager {
public:
    NESTED_ENUM(LoadType, Local, Server);
    /// Answers true, with `asset` set, when it takes the file.
    using FindAsset = std::function<bool(ScenarioAssetFileManager& manager, const ScenarioFileInfo& fileInfo,
                                         const ScenarioSettingData* settingData, Ref<ScenarioAssetFile>& asset)>;

    /// The hooks of every engine, in the order added.
    static int AddFindAssetHook(FindAsset hook);
    static void RemoveFindAssetHook(int id);

    LoadType CurrentLoadType = LoadType::Local;

    /// The same file for the same name. Waits until it has loaded or failed.
    RoutineOf<Ref<ScenarioAssetFile>> Load(ScenarioFileInfo fileInfo, const ScenarioSettingData* settingData);
    void UnloadAll();

private:
    std::map<std::string, Ref<ScenarioAssetFile>, std::less<>> files;
};

/// What a sound command asks the sound system to play.
struct ScenarioSoundData {
    Ref<ScenarioAssetFile> File;
    const ScenarioSoundSettingData* Setting = nullptr;
    bool IsLoop = false;
};

class ScenarioSoundManager;

/// Where the engine's sounds go. Group names are "Bgm", "Se", "Ambience" and "Voice". The queries and settings answer
/// as a system that keeps no state of its own, unless a system says otherwise.
class IScenarioSoundSystem {
public:
    virtual ~IScenarioSoundSystem() = default;

    virtual void Init(ScenarioSoundManager& soundManager, const std::vector<std::string>& saveStreamNameList) = 0;
    virtual void Play(std::string_view groupName, std::string_view label, const ScenarioSoundData& soundData,
                      float fadeInTime, float fadeOutTime) = 0;
    virtual void Stop(std::string_view groupName, std::string_view label, float fadeTime) = 0;
    virtual void StopGroup(std::string_view groupName, float fadeTime) = 0;
    virtual void StopGroupIgnoreLoop(std::string_view groupName, float fadeTime) = 0;
    virtual void StopAll(float fadeTime) = 0;
    virtual void StopAllLoop(float fadeTime) = 0;
    /// The component that plays that sound, where the system has one.
    virtual Handle<Component> GetAudioSource(std::string_view groupName, std::string_view label) = 0;

    virtual bool IsPlaying(std::string_view /*groupName*/, std::string_view /*label*/) { return false; }
    virtual float GetSamplesVolume(std::string_view /*groupName*/, std::string_view /*label*/) { return 1; }
    virtual float GetMasterVolume(std::string_view /*groupName*/) { return 1; }
    virtual float GetGroupVolume(std::string_view /*groupName*/) { return 1; }
    virtual void SetMasterVolume(std::string_view /*groupName*/, float /*volume*/) {}
    virtual void SetGroupVolume(std::string_view /*groupName*/, float /*volume*/) {}
    virtual void SetMultiPlay(std::string_view /*groupName*/, bool /*multiPlay*/) {}
    virtual bool IsMultiPlay(std::string_view /*groupName*/) { return false; }
    virtual void WriteSaveData(std::vector<uint8_t>& /*buffer*/) {}
    virtual void ReadSaveDataBuffer(const std::vector<uint8_t>& /*buffer*/) {}
    virtual bool IsLoading() { return false; }
};

std::string_view SoundGroupName(ScenarioSoundType type);

} // namespace Orvel
