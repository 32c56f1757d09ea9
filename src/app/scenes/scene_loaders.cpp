/*
 * Carries a scene switch through its phases: the On methods start work, and the Has methods tell
 * whether the switch may go on. The base loader does what all switches share, which is waiting for
 * the curtain, fetching the scene's bundles, freeing resources and announcing each phase. The
 * title, town and tutorial loaders add their views and conditions through the Impl hooks. The town
 * also waits for the session and for the shared SignIn state, and queues the sign-in itself if it
 * has not been done.
 */
#include "app/scenes/scene_loaders.h"

#include "app/boot/player_initialize_task.h"
#include "base/containers/collections.h"
#include "common/title_character.h"
#include "common/tutorial/tutorial_manager.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "core/scenes/loader_messages.h"
#include "core/settings/environment.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "engine/scene/scene.h"
#include "network/apis/player/sign_in_state.h"
#include "network/qeth_session.h"
#include "title/title_properties.h"
#include "town/home/home_properties.h"
#include "ui/touch/touch_animation.h"
#include "view/overlays/overlay_objects.h"
#include "view/scene_names.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// The scenes that a screen may switch to by name.
const bool sceneLoadersRegistered = [] {
    // Each switch gets a new loader, so flags such as isRestartStepOnce start afresh.
    RegisterSceneLoader(Names::Scenes::Title, [] { return New<TitleLoader>(); });
    RegisterSceneLoader(Names::Scenes::Town, [] { return New<TownLoader>(); });
    RegisterSceneLoader(Names::Scenes::Tutorial, [] { return New<TutorialLoader>(); });
    return true;
}();

const std::vector<std::string_view> TownResidentViews = {
    ViewNames::CommonOffscreenView, ViewNames::CommonBgMovie, ViewNames::CommonScreenTransition,
    ViewNames::CommonGlobalMenu,    ViewNames::CommonChat,    ViewNames::CommonFrontTop,
    ViewNames::TownResidentProduce,
};

// This list is also a condition: TutorialLoader waits until every view in it is active. A view
// added here that never becomes active would keep the switch from finishing.
const std::vector<std::string_view> TutorialResidentViews = {
    ViewNames::CommonOffscreenView,   ViewNames::CommonBgMovie,      ViewNames::CommonScreenTransition,
    ViewNames::CommonMinimumFrontTop, ViewNames::TutorialGlobalMenu, ViewNames::TutorialBackgroundDownload,
    ViewNames::TutorialBackground,
};

/// Those two are there before any content is.
bool IsBuiltinScene(std::string_view name)
{
    return name == Names::Scenes::Bootstrap || name == Names::Scenes::Loading;
}

void UsePlainCurtain()
{
    if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>())
        overlay->ResetFaderParameter();
}

// No overlay counts as a curtain that is down, as a switch would otherwise wait for one that is
// not there.
bool IsCurtainDownOrAbsent()
{
    const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    return !overlay || overlay->IsFalled;
}

bool IsActive(const Ref<View>& view)
{
    // A null view counts as not active, so callers can pass the result of a lookup that may find
    // nothing.
    return view && view->State == ViewState::Active;
}

bool IsTopViewActive()
{
    return IsActive(ViewDirector::Current().TopView());
}

} // namespace

std::string BaseLoader::LoadingScene() const
{
    return std::string(Names::Scenes::Loading);
}

void BaseLoader::OnStarted()
{
    UsePlainCurtain();
    Broker::Publish(SceneLoaders::LoaderStarted{Scenes::Active()->Name(), SceneName()});
}

bool BaseLoader::HasPrepared()
{
    return IsCurtainDownOrAbsent();
}

void BaseLoader::OnLoadingSceneLoaded()
{
    Broker::Publish(SceneLoaders::LoadingSceneLoaded{SceneName()});
}

void BaseLoader::OnPreloadStart()
{
    ComponentLocator::Get<CrashReportHandler>()->LeaveBreadcrumb(SceneName());
    // The routine runs on the SceneTransition component, with its handle kept here. For a built-in
    // scene the handle stays unused, and HasPreloaded relies on such a handle not counting as
    // running.
    if (!IsBuiltinScene(SceneName()))
        bundleLoad = ComponentLocator::Get<SceneTransition>()->StartRoutine(LoadSceneBundleTask());
    UsePlainCurtain();
    Broker::Publish(SceneLoaders::PreloadStarted{Scenes::Active()->Name(), SceneName()});
    ResourceDisposableManager::RequestUnload();
}

Routine BaseLoader::LoadSceneBundleTask()
{
    // A bundle can be asked for before the environment is settled, so the routine waits for that
    // first.
    co_await WaitUntil([] { return Environment::Current.Initialized; });
    const auto preparation = AssetBundleSpawner::PrepareSceneAsync(SceneName());
    co_await preparation;
    // Kept in a member because the routine ends here, while the bundle is needed until OnFinished.
    loadedSceneBundle = preparation->Result;
}

bool BaseLoader::HasPreloaded()
{
    // The hook is asked last, so a scene's own condition counts once the curtain is down and the
    // bundles have been fetched.
    return IsCurtainDownOrAbsent() && !bundleLoad.IsRunning() && HasPreloadedImpl();
}

void BaseLoader::OnLoadStart()
{
    ResourceDisposableManager::RequestUnload();
    OnLoadStartImpl();
    Broker::Publish(SceneLoaders::LoadStarted{SceneName()});
}

bool BaseLoader::HasLoaded()
{
    // Important tasks in the queue hold up any scene, whatever its own hook says.
    return !TaskQueue::Instance()->HasTasks(TaskAttributes::Important) && HasLoadedImpl();
}

void BaseLoader::OnPostloadStart()
{
    OnPostloadStartImpl();
    Broker::Publish(SceneLoaders::PostloadStarted{SceneName()});
}

void BaseLoader::OnFinished()
{
    OnFinishedImpl();
    Broker::Publish(SceneLoaders::Finished{SceneName()});
    // Let go before the unload is requested, so that this loader no longer holds the bundle when
    // resources are freed.
    loadedSceneBundle = nullptr;
    ResourceDisposableManager::RequestUnload();
}

std::string BootstrapLoader::SceneName() const
{
    return std::string(Names::Scenes::Bootstrap);
}

std::string TitleLoader::SceneName() const
{
    return std::string(Names::Scenes::Title);
}

void TitleLoader::OnPostloadStartImpl()
{
    ViewDirector& director = ViewDirector::Current();
    director.PushAll({ViewNames::CommonScreenTransition, ViewNames::CommonMinimumFrontTop});
    // Picked when the id is still 0 and then kept outside the loader. A later return to the title
    // finds it set and shows the same character.
    if (TitleStart::StartCharacterId == 0)
        TitleStart::StartCharacterId = TitleStart::PickCharacter();
    const auto title = New<TitleProperties>();
    title->SetCharacterId(TitleStart::StartCharacterId);
    // Pushed after the resident views, so that the title is the top view HasPostloadedImpl asks
    // about.
    director.Push(ViewNames::TitleTop, title);
}

bool TitleLoader::HasPostloadedImpl()
{
    return IsTopViewActive();
}

void TitleLoader::OnFinishedImpl()
{
    TouchAnimation::Create();
}

std::string TownLoader::SceneName() const
{
    return std::string(Names::Scenes::Town);
}

bool TownLoader::HasPreloadedImpl()
{
    return ComponentLocator::Get<QethSession>()->IsDone();
}

void TownLoader::OnLoadStartImpl()
{
    if (SignIn::IsInitialized)
        return;
    // This switch holds the queue and waits for the sign-in, so it has to step aside for it.
    TaskQueue& queue = *TaskQueue::Instance();
    // The sign-in is added between the stash and the pop to get ahead of the tasks already
    // waiting. Added plainly, it would stand behind this switch, which waits for it in
    // HasLoadedImpl, and neither would move.
    queue.StashQueue();
    queue.Add(New<PlayerInitializeTask>());
    queue.PopStashedQueue();
}

bool TownLoader::HasLoadedImpl()
{
    // PlayerInitializeTask sets this when it succeeds. While a sign-in is held up by an error
    // dialog, the switch waits here.
    return SignIn::IsInitialized;
}

void TownLoader::OnPostloadStartImpl()
{
    ViewDirector& director = ViewDirector::Current();
    director.HomeViewName = ViewNames::TownHome;
    // The views keep the order of the list, less those in HeldViews, which must therefore be
    // filled before this phase.
    director.PushAll(Where(TownResidentViews, [this](std::string_view view) { return !Contains(HeldViews, view); }));

    const auto home = New<HomeProperties>();
    home->SetIsWaitFadeRising(true);
    home->SetCurrentStep(HomeStartStep::Start);
    director.Push(ViewNames::TownHome, home);
}

bool TownLoader::HasPostloadedImpl()
{
    return IsTopViewActive();
}

void TownLoader::OnFinishedImpl()
{
    TouchAnimation::Create();
}

std::string TutorialLoader::SceneName() const
{
    return std::string(Names::Scenes::Tutorial);
}

void TutorialLoader::OnPostloadStartImpl()
{
    // No view of a tutorial step is pushed here. RestartStep is called for that once the resident
    // views stand.
    ViewDirector::Current().HomeViewName = ViewNames::TutorialHome;
    ViewDirector::Current().PushAll(TutorialResidentViews);
}

bool TutorialLoader::HasPostloadedImpl()
{
    const auto stands = [](std::string_view name) {
        return IsActive(FindEquals(ViewDirector::Current().AllViews(), &View::Name, name));
    };
    if (!All(TutorialResidentViews, stands))
        return false;
    // The exchange returns the old flag. The first call with all views active gets false, restarts
    // the step and answers false, since the top view may still be a resident one. Later calls get
    // true and ask whether the top view is active. While a resident view is missing, the flag is
    // not touched.
    if (std::exchange(isRestartStepOnce, true))
        return IsTopViewActive();
    TutorialManager::Instance()->RestartStep();
    return false;
}

void TutorialLoader::OnFinishedImpl()
{
    TouchAnimation::Create();
    TutorialManager::Instance()->UpdateResidentView();
}

} // namespace Orvel
