#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class SceneOperation;

/// Loads one stage at a time over the screens, with its sub stage, and makes it the active scene. Reach it through the
/// `ComponentLocator`.
class StageSceneLoader final : public Component {
public:
    /// The loaded stage, or empty.
    static const std::string& CurrentStage();

    bool LoadStage(std::string stageName, bool isEnableEffect, std::function<void()> completeAction)
    {
        return LoadStage(std::move(stageName), "", isEnableEffect, std::move(completeAction));
    }
    /// `completeAction` runs once the stage stands, also when it could not be loaded, which is logged. A request while
    /// another loads is dropped, and answers false, unless the stage was ordered away since.
    bool LoadStage(std::string stageSceneName, std::string subPrefabName, bool isEnableEffect,
                   std::function<void()> completeAction);
    /// Also cuts short a load in progress, which then does not complete.
    void UnloadStage();

    bool IsLoading() const { return isLoading; }

    void OnDestroy() override;

private:
    Routine LoadRoutine(std::string stageSceneName, std::string subStagePath, bool isEnableEffect);
    Routine UnloadRoutine(std::string sceneName);
    Routine LoadSubStage(std::string path);
    Routine WaitForEffect(Ref<SceneOperation> operation);
    /// A scene that a replaced load left half made.
    Routine DropOrphan();

    bool isLoading = false;
    bool isUnloadOrder = false;
    RoutineHandle currentEnumerator;
    RoutineHandle unloading;
    std::function<void()> loadCompleteAction;
    Ref<SceneOperation> sceneLoading;
};

} // namespace Orvel
