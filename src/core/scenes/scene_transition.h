#pragma once

#include "core/tasks/task.h"
#include "engine/scene/component.h"

namespace Orvel {

/// Replaces all scenes by another, by way of a loading scene. One switch runs at a time, and none can be cancelled.
class SceneTransition final : public Component {
public:
    /// Takes part in a switch. It is called in the order below, and each test is asked once a frame until it holds.
    class ILoader : public Shared {
    public:
        virtual std::string LoadingScene() const = 0;
        virtual std::string SceneName() const = 0;

        virtual void OnStarted() = 0;
        /// The loading scene may be shown.
        virtual bool HasPrepared() = 0;
        virtual void OnLoadingSceneLoaded() = 0;
        virtual void OnPreloadStart() = 0;
        virtual bool HasPreloaded() = 0;
        virtual void OnLoadStart() = 0;
        /// The next scene may be shown.
        virtual bool HasLoaded() = 0;
        virtual void OnPostloadStart() = 0;
        virtual bool HasPostloaded() = 0;
        virtual void OnFinished() = 0;
    };

    /// It is ignored during another switch. `QueueSceneSwitch` waits its turn instead.
    void LoadAsync(Ref<ILoader> next);

    bool CalledLoadOnce() const { return static_cast<bool>(loader); }
    bool IsLoading() const { return isLoading; }
    /// A switch runs, or the last one left the loading scene showing.
    static bool IsCurrentLoading();

    void OnWake() override;

private:
    Routine ShowLoadingScene();
    Routine LoadNextScene();

    bool isLoading = false;
    Ref<ILoader> loader;
};

/// A scene switch as a task. It never fails.
class SceneTransitionTask final : public ITask {
public:
    explicit SceneTransitionTask(Ref<SceneTransition::ILoader> loader, std::function<void()> onSuccess = {});

    bool IsDone() override;
    Orvel::TaskResult TaskResult() override { return TaskResult::Success; }
    void Execute() override;
    void OnSuccess() override;

private:
    Ref<SceneTransition::ILoader> loader;
    std::function<void()> onSuccess;
    bool isExecuted = false;
};

/// `QueueSceneSwitch(New<TownLoader>())`.
Ref<SceneTransitionTask> QueueSceneSwitch(Ref<SceneTransition::ILoader> loader, std::function<void()> onSuccess = {});

/// The loaders belong to the application, which registers one for each scene by the scene's name; a screen switches by
/// name alone: `QueueSceneSwitchTo(Names::Scenes::Town)`. A name with no loader throws.
using SceneLoaderFactory = std::function<Ref<SceneTransition::ILoader>()>;
void RegisterSceneLoader(std::string_view sceneName, SceneLoaderFactory factory);
Ref<SceneTransitionTask> QueueSceneSwitchTo(std::string_view sceneName, std::function<void()> onSuccess = {});

} // namespace Orvel
