#pragma once

#include "engine/scenario/scenario_assets.h"
#include "engine/scenario/scenario_engine.h"

namespace Orvel {

class SoundManager;

/// What the scenario view needs to know of books, and the hook that feeds the engine from the game's content.
namespace ScenarioHelper {

/// Each story screen registers once and unregisters once; the hook stays while any of them is there.
void RegisterFindAsset();
void UnregisterFindAsset();
/// Pictures and templates from the content, sounds as cue sheets of the sound manager; text is left to the engine.
bool FindAsset(ScenarioAssetFileManager& manager, const ScenarioFileInfo& fileInfo,
               const ScenarioSettingData* settingData, Ref<ScenarioAssetFile>& asset);
/// Takes the engine's default folders out of a path: the content has none of them.
std::string StripDefaultDir(std::string path);

/// The common settings, then a chapter of the book alone.
Ref<ScenarioSet> CreateAdvImportScenarios(Ref<ScenarioChapter> common, Ref<ScenarioBook> book);
/// Every row, chapter by chapter, book by book and sheet by sheet, whose command is `command`.
std::vector<const ScenarioRow*> FindCommands(const ScenarioSet& set, std::string_view command);
bool IsAdvChapterContainsSelection(const ScenarioChapter& chapter);
bool IsScenarioContainsSelection(const ScenarioSet& set);

} // namespace ScenarioHelper

/// A picture or template that a scenario names, from the content.
template <class T>
class AssetFileWarehouseObject : public ScenarioAssetFile {
public:
    using ScenarioAssetFile::ScenarioAssetFile;

    bool CheckCacheOrLocal() override { return true; }
    Routine LoadAsync(std::function<void()> onComplete, std::function<void()> onFailed) override;
    void Unload() override;

protected:
    virtual void Setter(const T& loaded) = 0;
    void Done(const T& loaded, const std::function<void()>& onComplete, const std::function<void()>& onFailed);
};

class AssetBundleWarehouseTexture final : public AssetFileWarehouseObject<Ref<Texture>> {
public:
    using AssetFileWarehouseObject::AssetFileWarehouseObject;

protected:
    void Setter(const Ref<Texture>& loaded) override { LoadedTexture = loaded; }
};

class AssetBundleWarehouseEngineObject final : public AssetFileWarehouseObject<Handle<EngineObject>> {
public:
    using AssetFileWarehouseObject::AssetFileWarehouseObject;

protected:
    void Setter(const Handle<EngineObject>& loaded) override { LoadedEngineObject = loaded; }
};

/// A scenario sound: a cue of a cue sheet that the sound manager loads.
class CueSheetAssetFile final : public ScenarioAssetFile {
public:
    CueSheetAssetFile(ScenarioAssetFileManager& manager, ScenarioFileInfo fileInfo,
                      const ScenarioSettingData* settingData);

    bool CheckCacheOrLocal() override { return true; }
    Routine LoadAsync(std::function<void()> onComplete, std::function<void()> onFailed) override;
    void Unload() override;

    std::string AcbPath() const { return "Sounds/" + CueSheet + ".acb"; }

    ScenarioSoundType soundType = ScenarioSoundType::Voice;
    std::string CueSheet;
    std::string CueName;
    const ScenarioSoundSettingData* SoundSetting = nullptr;
};

/// The engine's sounds, through the game's sound manager, so that they obey its volumes and channels.
class SoundManagerSystem final : public IScenarioSoundSystem {
public:
    static constexpr int AnySoundChannel = -1;

    void Init(ScenarioSoundManager& soundManager, const std::vector<std::string>& saveStreamNameList) override;
    void Play(std::string_view groupName, std::string_view label, const ScenarioSoundData& soundData, float fadeInTime,
              float fadeOutTime) override;
    void Stop(std::string_view groupName, std::string_view label, float fadeTime) override;
    void StopGroup(std::string_view groupName, float fadeTime) override;
    void StopGroupIgnoreLoop(std::string_view groupName, float fadeTime) override;
    void StopAll(float fadeTime) override;
    void StopAllLoop(float fadeTime) override;
    Handle<Component> GetAudioSource(std::string_view groupName, std::string_view label) override;

    /// The channel of the last ambience, while one was started.
    std::optional<int> ReservedAmbienceChannel() const { return reservedAmbienceChannel; }

private:
    std::optional<int> reservedAmbienceChannel;
    ScenarioSoundManager* soundManager = nullptr;
};

/// Beside the engine's sound manager: gives it the game's sound system when it asks for one.
class CueSheetLeForScenario final : public Component {
public:
    void OnCreateSoundSystem(ScenarioSoundManager& soundManager);

    void OnWake() override;
};

} // namespace Orvel
