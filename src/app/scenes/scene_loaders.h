#pragma once

#include "core/scenes/scene_transition.h"

namespace Orvel {

class SceneDependentBundle;

/// What every switch does: it waits for the curtain, fetches the scene's bundles and announces its phases.
class BaseLoader : public SceneTransition::ILoader {
public:
    std::string LoadingScene() const final;

    void OnStarted() final;
    bool HasPrepared() final;
    void OnLoadingSceneLoaded() final;
    void OnPreloadStart() final;
    bool HasPreloaded() final;
    void OnLoadStart() final;
    bool HasLoaded() final;
    void OnPostloadStart() final;
    bool HasPostloaded() final { return HasPostloadedImpl(); }
    void OnFinished() final;

protected:
    virtual bool HasPreloadedImpl() { return true; }
    virtual void OnLoadStartImpl() {}
    virtual bool HasLoadedImpl() { return true; }
    virtual void OnPostloadStartImpl() {}
    virtual bool HasPostloadedImpl() { return true; }
    virtual void OnFinishedImpl() {}

private:
    Routine LoadSceneBundleTask();

    RoutineHandle bundleLoad;
    /// Held until the scene's objects exist.
    Ref<SceneDependentBundle> loadedSceneBundle;
};

class BootstrapLoader final : public BaseLoader {
public:
    std::string SceneName() const override;
};

/// The scenes that screens switch to by name (`QueueSceneSwitchTo`) are registered in `scene_loaders.cpp`.
class TitleLoader final : public BaseLoader {
public:
    std::string SceneName() const override;

private:
    void OnPostloadStartImpl() override;
    bool HasPostloadedImpl() override;
    void OnFinishedImpl() override;
};

/// It signs the player in if nobody has yet.
class TownLoader final : public BaseLoader {
public:
    std::string SceneName() const override;

    /// Resident views that this arrival leaves out, for a run that will never show them.
    std::vector<std::string_view> HeldViews;

private:
    bool HasPreloadedImpl() override;
    void OnLoadStartImpl() override;
    bool HasLoadedImpl() override;
    void OnPostloadStartImpl() override;
    bool HasPostloadedImpl() override;
    void OnFinishedImpl() override;
};

class TutorialLoader final : public BaseLoader {
public:
    std::string SceneName() const override;

private:
    void OnPostloadStartImpl() override;
    bool HasPostloadedImpl() override;
    void OnFinishedImpl() override;

    bool isRestartStepOnce = false;
};

} // namespace Orvel
