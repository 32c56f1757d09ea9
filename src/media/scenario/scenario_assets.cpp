/*
 * Feeds the scenario engine from the game's content and routes its sounds to the game's sound
 * manager. While a story screen is registered, a hook turns a file request into an asset object
 * chosen by file type, and that object loads itself in a routine and reports through callbacks.
 * Sounds become cue sheet files, which SoundManagerSystem recognises in the sound data and plays
 * by group name. CueSheetLeForScenario installs that sound system on waking. Other helpers build
 * scenario sets and search their rows for a command.
 */
#include "media/scenario/scenario_assets.h"

#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/render/texture.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "media/scenario/scenario_constants.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"

#include <filesystem>

namespace Orvel {
namespace {

// Each entry ends in a slash, so only whole folder names match: "Texture/BGM/" is not touched by
// "Texture/BG/".
constexpr std::string_view DefaultDirs[] = {"Texture/BG/", "Texture/Character/", "Texture/Event/", "Texture/Sprite/",
                                            "Particle/"};
constexpr std::string_view SelectionCommand = "Selection";

int hookId = 0;
/// The story screens that need the hook: one story may open while the last one is still going away.
int hookUsers = 0;

Handle<SoundManager> Sounds()
{
    return ComponentLocator::Get<SoundManager>();
}

// The path is taken by value because the routine keeps it past the caller's expression. A template
// handle loads an EngineObject; any other T takes the texture branch.
template <class T>
RoutineOf<T> LoadFromContent(std::string path)
{
    if constexpr (std::is_same_v<T, Handle<EngineObject>>) {
        const auto load = AssetBundleSpawner::LoadAsync<EngineObject>(std::move(path));
        co_await load;
        co_return load->Result;
    } else {
        const auto load = AssetBundleSpawner::LoadAsync<Texture>(std::move(path));
        co_await load;
        co_return load->Result;
    }
}

} // namespace

REGISTER_COMPONENT(CueSheetLeForScenario);

void ScenarioHelper::RegisterFindAsset()
{
    // Only the step from 0 to 1 adds the hook. With two screens open the count is 2; the first to
    // close leaves 1 and the hook stays, the second leaves 0 and removes it.
    if (hookUsers++ == 0)
        hookId = ScenarioAssetFileManager::AddFindAssetHook(&FindAsset);
}

void ScenarioHelper::UnregisterFindAsset()
{
    // The test for zero comes first, so a surplus call returns before the count can go negative.
    if (hookUsers == 0 || --hookUsers > 0)
        return;
    ScenarioAssetFileManager::RemoveFindAssetHook(std::exchange(hookId, 0));
}

// True means that `asset` now holds a new file object, not yet loaded. False leaves `asset` as it
// was and the request to the engine.
bool ScenarioHelper::FindAsset(ScenarioAssetFileManager& manager, const ScenarioFileInfo& fileInfo,
                               const ScenarioSettingData* settingData, Ref<ScenarioAssetFile>& asset)
{
    switch (fileInfo.FileType) {
    case ScenarioFileType::Texture:
        asset = New<AssetBundleWarehouseTexture>(manager, fileInfo, settingData);
        return true;
    case ScenarioFileType::Sound: asset = New<CueSheetAssetFile>(manager, fileInfo, settingData); return true;
    case ScenarioFileType::EngineObject:
        asset = New<AssetBundleWarehouseEngineObject>(manager, fileInfo, settingData);
        return true;
    case ScenarioFileType::Text: break;
    }
    return false;
}

// Removes every occurrence, wherever it stands in the path: "Texture/BG/room.png" becomes
// "room.png". Each erase shortens the path, so the inner loop ends.
std::string ScenarioHelper::StripDefaultDir(std::string path)
{
    for (const std::string_view dir : DefaultDirs)
        for (size_t at = path.find(dir); at != std::string::npos; at = path.find(dir))
            path.erase(at, dir.size());
    return path;
}

Ref<ScenarioSet> ScenarioHelper::CreateAdvImportScenarios(Ref<ScenarioChapter> common, Ref<ScenarioBook> book)
{
    auto chapter = New<ScenarioChapter>();
    // The name is read before the book is moved into the chapter, as the pointer is empty
    // afterwards.
    chapter->Name = book->Name();
    chapter->Books = {std::move(book)};
    auto set = New<ScenarioSet>();
    set->Chapters = {std::move(common), std::move(chapter)};
    return set;
}

namespace {

// The results point into the sheets' own rows, so they are good only while the chapter's books
// live and their rows stay unchanged. The command is compared exactly with the second cell, and
// rows of RowMinLength cells or fewer are passed over before that cell is read.
std::vector<const ScenarioRow*> FindInChapter(const ScenarioChapter& chapter, std::string_view command)
{
    std::vector<const ScenarioRow*> rows;
    for (const Ref<ScenarioBook>& book : chapter.Books)
        for (const Ref<ScenarioSheet>& sheet : book->Sheets())
            for (const ScenarioRow& row : sheet->Rows())
                if (static_cast<int>(row.Cells().size()) > ScenarioConstants::RowMinLength && row.Cells()[1] == command)
                    rows.push_back(&row);
    return rows;
}

} // namespace

std::vector<const ScenarioRow*> ScenarioHelper::FindCommands(const ScenarioSet& set, std::string_view command)
{
    std::vector<const ScenarioRow*> rows;
    for (const Ref<ScenarioChapter>& chapter : set.Chapters)
        for (const ScenarioRow* row : FindInChapter(*chapter, command))
            rows.push_back(row);
    return rows;
}

bool ScenarioHelper::IsAdvChapterContainsSelection(const ScenarioChapter& chapter)
{
    return !FindInChapter(chapter, SelectionCommand).empty();
}

bool ScenarioHelper::IsScenarioContainsSelection(const ScenarioSet& set)
{
    // Stops at the first chapter that has a selection; an empty set gives false.
    return std::ranges::any_of(set.Chapters,
                               [](const auto& chapter) { return IsAdvChapterContainsSelection(*chapter); });
}

template <class T>
Routine AssetFileWarehouseObject<T>::LoadAsync(std::function<void()> onComplete, std::function<void()> onFailed)
{
    const T loaded = co_await LoadFromContent<T>(ScenarioHelper::StripDefaultDir(FileInfo().FileName));
    Done(loaded, onComplete, onFailed);
}

template <class T>
void AssetFileWarehouseObject<T>::Done(const T& loaded, const std::function<void()>& onComplete,
                                       const std::function<void()>& onFailed)
{
    // Runs for a failed load too, so an empty result replaces whatever was held before.
    Setter(loaded);
    if (loaded) {
        // Set before the callback, so that code run by onComplete already sees the file as loaded.
        IsLoadEnd = true;
        onComplete();
    } else {
        onFailed();
    }
}

template <class T>
void AssetFileWarehouseObject<T>::Unload()
{
    ScenarioAssetFile::Unload();
}

// The template's bodies are in this source file, so each T in use must be instantiated here; a new
// asset type without its line would fail to link.
template class AssetFileWarehouseObject<Ref<Texture>>;
template class AssetFileWarehouseObject<Handle<EngineObject>>;

// The cue is named after the file without folder and extension: "Voice/ch01_003.ogg" gives
// "ch01_003". The cue sheet comes from the setting's row instead. A setting that is missing or not
// a sound setting leaves SoundSetting null and the type at Voice.
CueSheetAssetFile::CueSheetAssetFile(ScenarioAssetFileManager& manager, ScenarioFileInfo fileInfo,
                                     const ScenarioSettingData* settingData)
    : ScenarioAssetFile(manager, fileInfo, settingData),
      CueName(std::filesystem::path(fileInfo.FileName).stem().string()),
      SoundSetting(dynamic_cast<const ScenarioSoundSettingData*>(settingData))
{
    if (SoundSetting)
        soundType = SoundSetting->Type;
    if (settingData && settingData->Row)
        CueSheet = settingData->Row->Cell("CueSheet");
}

Routine CueSheetAssetFile::LoadAsync(std::function<void()> onComplete, std::function<void()> /*onFailed*/)
{
    LogInfo("CueSheetAssetFile: {} {}", CueSheet, CueName);
    // The sound manager is handed the path only after the download step has finished. A cue sheet
    // "ch01" gives "Sounds/ch01.acb".
    co_await RawAsset::DownloadIfNeeded(AcbPath());
    Sounds()->LoadVoice(AcbPath());
    IsLoadEnd = true;
    onComplete();
}

void CueSheetAssetFile::Unload()
{
    IsLoadEnd = false;
    if (soundType == ScenarioSoundType::Voice)
        Sounds()->ReleaseVoice(AcbPath());
    else if (soundType == ScenarioSoundType::Bgm)
        Sounds()->ReleaseBGM(AcbPath());
}

void SoundManagerSystem::Init(ScenarioSoundManager& manager, const std::vector<std::string>& /*saveStreamNameList*/)
{
    soundManager = &manager;
}

// The group name alone picks the call; label and fade times are ignored, so the fades the engine
// asks for have no effect here.
void SoundManagerSystem::Play(std::string_view groupName, std::string_view /*label*/,
                              const ScenarioSoundData& soundData, float /*fadeInTime*/, float /*fadeOutTime*/)
{
    const auto* file = dynamic_cast<const CueSheetAssetFile*>(soundData.File.Get());
    // A voice that the engine made itself has no cue to play.
    if (!file)
        return;
    if (groupName == "Bgm") {
        PlayBGMFromResource(Sounds(), file->CueName, 0, 0, 0, 0.5f, 0.5f, 0, 0, false);
    } else if (groupName == "Se") {
        Sounds()->PlaySE(file->CueName, -1, 0, false);
    } else if (groupName == "Ambience") {
        const int channel = Sounds()->PlaySE(file->CueName, AnySoundChannel, 0, soundData.IsLoop);
        // Kept so that StopGroup can end the ambience alone, without the other sound effects. A
        // negative result is not stored and leaves the earlier channel in place.
        if (channel >= 0)
            reservedAmbienceChannel = channel;
    } else if (groupName == "Voice") {
        Sounds()->PlayVoice(file->CueSheet, file->CueName, 0, 0);
    } else {
        LogError("Play: groupName: {} CueSheet: {} is not supported", groupName, file->CueSheet);
    }
}

// The label is ignored, so stopping one sound stops its whole group.
void SoundManagerSystem::Stop(std::string_view groupName, std::string_view /*label*/, float fadeTime)
{
    StopGroup(groupName, fadeTime);
}

void SoundManagerSystem::StopGroup(std::string_view groupName, float fadeTime)
{
    if (groupName == "Bgm") {
        Sounds()->StopBGM(-1, fadeTime);
    } else if (groupName == "Se") {
        Sounds()->StopSE(-1, fadeTime);
    } else if (groupName == "Voice") {
        Sounds()->StopVoice(-1, fadeTime);
    } else if (groupName == "Ambience") {
        // With no ambience started there is nothing to stop, and channel 0 may be another sound's.
        if (const std::optional<int> channel = std::exchange(reservedAmbienceChannel, std::nullopt))
            Sounds()->StopSE(*channel, fadeTime);
    } else {
        LogError("StopGroup: groupName: {} is not supported", groupName);
    }
}

void SoundManagerSystem::StopGroupIgnoreLoop(std::string_view groupName, float fadeTime)
{
    StopGroup(groupName, fadeTime);
}

void SoundManagerSystem::StopAll(float fadeTime)
{
    Sounds()->StopAll(fadeTime);
}

void SoundManagerSystem::StopAllLoop(float fadeTime)
{
    Sounds()->StopAll(fadeTime);
}

Handle<Component> SoundManagerSystem::GetAudioSource(std::string_view /*groupName*/, std::string_view /*label*/)
{
    // Cues play through the sound manager, so there is no source component to hand out; callers
    // must cope with an empty handle.
    LogError("Not Support AudioSource");
    return {};
}

void CueSheetLeForScenario::OnWake()
{
    if (const Handle<ScenarioSoundManager> manager = GetComponent<ScenarioSoundManager>()) {
        // Both steps are needed: the subscription answers later requests, and the direct call
        // below serves a manager that asked before this component woke.
        manager->OnCreateSoundSystem().Subscribe(this,
                                                 [this](ScenarioSoundManager& asking) { OnCreateSoundSystem(asking); });
        OnCreateSoundSystem(*manager);
    }
}

void CueSheetLeForScenario::OnCreateSoundSystem(ScenarioSoundManager& soundManager)
{
    // The manager takes ownership first, and Init then reaches the system through it. The stream
    // list may be empty because Init does not read it.
    soundManager.SetSoundSystem(std::make_unique<SoundManagerSystem>());
    soundManager.System().Init(soundManager, {});
}

} // namespace Orvel
