/*
 * Finds, loads and remembers the files that a scenario names. Load looks a name up in the
 * manager's own map, else asks the find-asset hooks, one list shared by all managers, and falls
 * back to a plain ScenarioAssetFile, whose LoadAsync just fails. Unless the file is already loaded
 * or failed, it awaits LoadAsync and then a callback. A failed file is returned like a loaded one,
 * so callers must check IsLoadError.
 */
#include "engine/scenario/scenario_assets.h"

#include "base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"

namespace Orvel {
namespace {

struct Hook {
    int id;
    ScenarioAssetFileManager::FindAsset find;
};

std::vector<Hook> hooks;
int lastHookId = 0;
const ShutdownHook forgetHooks([] { hooks.clear(); });

} // namespace

ScenarioAssetFile::ScenarioAssetFile(ScenarioAssetFileManager& manager, ScenarioFileInfo fileInfo,
                                     const ScenarioSettingData* settingData)
    : manager(&manager), fileInfo(std::move(fileInfo)), settingData(settingData)
{
}

Routine ScenarioAssetFile::LoadAsync(std::function<void()> /*onComplete*/, std::function<void()> onFailed)
{
    LogError("Nothing can load the scenario file {}", fileInfo.FileName);
    IsLoadError = true;
    onFailed();
    co_return;
}

void ScenarioAssetFile::Unload()
{
    LoadedTexture = nullptr;
    LoadedEngineObject = {};
    IsLoadEnd = false;
}

int ScenarioAssetFileManager::AddFindAssetHook(FindAsset hook)
{
    hooks.push_back({++lastHookId, std::move(hook)});
    return lastHookId;
}

void ScenarioAssetFileManager::RemoveFindAssetHook(int id)
{
    std::erase_if(hooks, [id](const Hook& hook) { return hook.id == id; });
}

RoutineOf<Ref<ScenarioAssetFile>> ScenarioAssetFileManager::Load(ScenarioFileInfo fileInfo,
                                                                 const ScenarioSettingData* settingData)
{
    Ref<ScenarioAssetFile> file;
    if (const auto known = files.find(fileInfo.FileName); known != files.end()) {
        file = known->second;
    } else {
        // Walks a copy, so that a hook may add or remove hooks while it is being asked.
        for (const Hook& hook : std::vector(hooks))
            if (hook.find(*this, fileInfo, settingData, file))
                break;
        if (!file)
            file = New<ScenarioAssetFile>(*this, fileInfo, settingData);
        // Kept before loading, and even if that fails: later calls get the failed file back at
        // once, without asking the hooks again, until UnloadAll.
        files[fileInfo.FileName] = file;
    }
    if (file->IsLoadEnd || file->IsLoadError)
        co_return file;

    bool isOver = false;
    const auto over = [&isOver] { isOver = true; };
    co_await file->LoadAsync(over, [&isOver, file] {
        file->IsLoadError = true;
        isOver = true;
    });
    // LoadAsync may end before the work it began calls back, so its end alone isn't enough. For
    // the plain file onFailed has already run, and this doesn't suspend.
    co_await WaitUntil([&isOver] { return isOver; });
    co_return file;
}

void ScenarioAssetFileManager::UnloadAll()
{
    // Others may still hold a Ref to a file, so clearing the map alone need not release what it
    // loaded.
    for (const auto& [name, file] : files)
        file->Unload();
    files.clear();
}

std::string_view SoundGroupName(ScenarioSoundType type)
{
    switch (type) {
    case ScenarioSoundType::Bgm: return "Bgm";
    case ScenarioSoundType::Se: return "Se";
    case ScenarioSoundType::Ambience: return "Ambience";
    case ScenarioSoundType::Voice: return "Voice";
    }
    return "Se";
}

} // namespace Orvel
