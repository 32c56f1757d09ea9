/*
 * Drives the launch, the reboot and the end of the tutorial. Launch opens the boot scene, whose
 * director chooses in OnStart what to do from the flags in `process`, which outlive the scene. On
 * the first boot two routines run side by side and wait for each other through flags: Booting
 * readies the content, Caution then shows the notice, and Booting goes on to the title when that
 * is finished. A reboot runs as a routine of its own, clears the state of the last session and
 * repeats the steps from UpdateBootTasks onwards.
 */
#include "app/boot/bootstrap_director.h"

#include "app/boot/app_tasks_supervisor.h"
#include "app/boot/back_key_handler.h"
#include "app/boot/boot_caution.h"
#include "app/boot/startup_tasks.h"
#include "app/scenes/scene_loaders.h"
#include "base/io/files.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/links/dynamic_link_manager.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/page_not_shown.h"
#include "common/title_character.h"
#include "common/tutorial/tutorial_manager.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/index/configuration.h"
#include "content/index/indexer.h"
#include "core/objects/engine_objects_pool.h"
#include "core/objects/reboot_hook.h"
#include "core/reports/attribution_event_tracker.h"
#include "core/reports/crash_report_handler.h"
#include "core/reports/notification_manager.h"
#include "core/reports/store_review_manager.h"
#include "core/scenes/scene_transition.h"
#include "core/system/app_global_settings.h"
#include "core/system/device_checker.h"
#include "core/system/event_system_controller.h"
#include "core/tasks/task_queue.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "messages/wallet_messages.h"
#include "network/apis/player/sign_in_state.h"
#include "network/entity_repository.h"
#include "sound/sound_manager.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/dance/motion_show.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/graphics/rendering_unit_manager.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/loading/unit_loader.h"
#include "town/produce/loop/produce_director.h"
#include "town/produce/screen/view_buttons.h"
#include "ui/loaders/instant_url_image_loader.h"
#include "ui/touch/touch_animation.h"
#include "ui/touch/vibrate_utils.h"
#include "view/loaders/sprite_atlas_loader.h"
#include "view/overlays/overlay_objects.h"
#include "view/overlays/tap_blocker.h"
#include "view/scene_names.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// When not given, it is "content/builtin" beside the program.
const ConfigKey<std::filesystem::path> BuiltInDirectoryKey("builtin_directory", std::filesystem::path());

constexpr float SoundFadeSeconds = 0.5f;

/// What outlasts the boot scene.
struct ProcessState {
    // Set by Booting after all of UpdateBootTasks, the world task included, and awaited by
    // Caution.
    bool isDlcInitialized = false;
    // Stays true during a reboot. OnStart therefore leaves the boot scene alone then, and
    // ResetApplication can start another reboot instead of quitting.
    bool isInitialized = false;
    // Set just before the boot scene is loaded to end the tutorial, and read by the new director,
    // which shares no members with the old one.
    bool isAfterTutorialProcess = false;
    // Held here and not in a director, since the reboot itself replaces the scene that a director
    // belongs to.
    RoutineHandle reboot;
};

ProcessState process;

const ShutdownHook resetBootstrapDirector([] { process = {}; });

// Found from the path of the executable, so the working directory has no influence: a program at
// /opt/game/bin/app gives /opt/game/bin/content/builtin. A configured path is taken as it is. The
// link is a Linux one, and read_symlink throws where it cannot be read.
std::filesystem::path BuiltInDirectory()
{
    const std::filesystem::path configured = BuiltInDirectoryKey.Get();
    return configured.empty() ? std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content/builtin"
                              : configured;
}

// Queues a task and waits until it says that it is done. There is no time limit and no result: a
// task that leaves isDone false, as UpdateAppTask does when an update is required, holds the whole
// sequence at this step. The task is taken by value, so the routine keeps its own reference while
// it is suspended.
Routine RunTask(Ref<ITask> task, TaskAttributes attributes = TaskAttributes::Important)
{
    AddToTaskQueue(task, attributes);
    co_await WaitUntil([task] { return task->IsDone(); });
}

// The steps common to the first boot and a reboot, in an order that matters: the first stores the
// content version that the server announces, the second stops a program that is too old before it
// loads content, and the third loads the master data and the downloads.
Routine UpdateBootTasks()
{
    co_await RunTask(New<AppConfigUpdateTask>());
    co_await RunTask(New<UpdateAppTask>());
    co_await RunTask(New<DlcInitializeTask>());
    const auto world = AddToTaskQueue(New<WorldInitializeTask>(), TaskAttributes::Important);
    // Waits for success and not just for the end, so a world task that finishes without it does
    // not let the boot go on.
    co_await WaitUntil([world] { return world->IsSuccess; });
}

/// What lives as long as the application and is there before the first step of the launch.
void CreateServices()
{
    ComponentLocator::Create<TaskQueue>();
    ComponentLocator::Create<AppTasksSupervisor>();
    ComponentLocator::Create<SceneTransition>();
    ComponentLocator::Create<CrashReportHandler>();
    ComponentLocator::Create<EngineObjectsPool>();
    ComponentLocator::Create<GraphicsSettings>();
    ComponentLocator::Create<BackKeyHandler>();
    ComponentLocator::Create<GameDateHandler>();
    ComponentLocator::Create<EventSystemController>();
    ComponentLocator::Create<DynamicLinkManager>();
    ComponentLocator::Create<PageNotShownNotice>();
    Layouts::Create("TapBlocker")->KeepAcrossScenes();
    Layouts::Create("CommonOverlayObjects");
    Layouts::Create("DanceSceneManager");
    Layouts::Create("MotionShowManager");
    // The developer tools, in a build that has them. They stay unarmed unless the configuration says otherwise.
    if (const ComponentType* tools = ComponentRegistry::Find("DevTools"))
        EngineObject::Create("DevTools")->AddComponent(*tools);
}

/// What lives as long as the application and needs the content and the player's device first.
void CreateLaterServices()
{
    ComponentLocator::Create<NotificationManager>();
    ComponentLocator::Create<StoreReviewManager>();
    ComponentLocator::Create<AvatarContext>();
    ComponentLocator::Create<AvatarPool>();
    ComponentLocator::Create<UnitLoader>();
    ComponentLocator::Create<RenderingUnitManager>();
}

// The last step of both the first boot and a reboot. Input, which ResetApplication has switched
// off, comes back here before the title is queued.
void OnInitialized()
{
    process.isInitialized = true;
    AttributionEventTracker::Start();
    CreateLaterServices();
    EventSystemController::SetEnableCurrent(true);
    QueueSceneSwitch(New<TitleLoader>());
}

// Called by Reboot once the boot scene has taken the place of the old screen. What is looked up
// with GetOrNull may be absent and is then skipped; what is looked up with Get is counted on to
// exist.
void ClearAll()
{
    Broker::Publish(ActiveWalletBar{.IsEnabledBgImage = true, .IsInteractableChargeButton = true});
    ComponentLocator::Get<TapBlocker>()->Clear();
    AppTasksSupervisor::Instance()->Clear(true);
    ComponentLocator::Get<EngineObjectsPool>()->Clear();
    ComponentLocator::Get<SoundManager>()->Clear(SoundFadeSeconds);
    if (const auto danceScene = ComponentLocator::GetOrNull<DanceSceneManager>())
        danceScene->Clear();
    if (const auto motionShow = ComponentLocator::GetOrNull<MotionShowManager>())
        motionShow->Clear();
    SignIn::Clear();
    EntityRepository::ClearAll();
    RebootHook::ForgetAll();
    if (const auto pool = ComponentLocator::GetOrNull<AvatarPool>())
        pool->Clear();
    if (const auto produce = ComponentLocator::GetOrNull<ProduceDirector>())
        produce->Clear();
    SpriteAtlasLoader::ClearCache();
    AssetBundleSpawner::ForceClearBundleCacheImmediate(true);
    // BootCaution reads zero as no character, and plays no voice for it.
    TitleStart::StartCharacterId = 0;
    // Has to be last, because the calls above find their components through the locator.
    ComponentLocator::Clear();
}

// Runs the reboot from the sign-in to the title. The configuration and sound tasks of Booting are
// not repeated, as they belong to the first boot alone. If a step never finishes, the routine
// stays suspended there until ResetApplication stops it and starts a new one.
Routine Reboot()
{
    Broker::Publish(PreparationRebootMessage{});
    BootstrapDirector::ApplyDeviceSettings();
    // Done before this routine queues its own tasks, which the clearing would otherwise take away
    // while RunTask waits for them.
    TaskQueue::Instance()->Clear();
    DynamicLinkManager::Instance()->ResetInitialize();

    // Input is off until the reboot ends, but a step that fails waits for an answer to its dialog.
    const Lifetime rebooting;
    Broker::Receive<ViewEnter>().Subscribe(rebooting, [] { EventSystemController::SetEnableCurrent(true); });

    // The screen that asked stays as it was until the curtain falls, and input is off: the busy mark tells her that
    // her tap was taken while the sign-in is answered, however long that takes.
    {
        const BusyMark signingIn;
        co_await RunTask(New<SessionInitializeTask>(), TaskAttributes::Default);
    }
    // The director of the newly loaded boot scene does nothing in OnStart, because isInitialized
    // is still true, so this routine alone carries the boot forward.
    co_await RunTask(New<SceneTransitionTask>(New<BootstrapLoader>()), TaskAttributes::Default);
    ClearAll();
    co_await UpdateBootTasks();
    OnInitialized();
    LogInfo("Rebooted.");
}

// The caches go first, since ResetApplication starts the routine whose DlcInitializeTask downloads
// the content again.
void ClearDownloadsAndReboot()
{
    Indexer::ClearDownloadCacheAll();
    InstantUrlImageLoader::ClearCache();
    DynamicLinkManager::Instance()->Clear();
    BootstrapDirector::ResetApplication();
}

/// Hears, for the whole process, the layers below that ask for a reboot and cannot name the boot.
struct RebootRequests {
    RebootRequests()
    {
        Broker::Receive<ResetApplicationMessage>().Subscribe(lifetime, [] { BootstrapDirector::ResetApplication(); });
        Broker::Receive<AfterTutorialRebootMessage>().Subscribe(lifetime,
                                                                [] { BootstrapDirector::AfterTutorialReboot(); });
        Broker::Receive<CacheClearConfirmMessage>().Subscribe(lifetime, [](const CacheClearConfirmMessage& message) {
            BootstrapDirector::PushCacheClearConfirmDialog(message.IsMountDialog);
        });
    }

    // Both the subscriptions and this object last as long as the process, as the one instance is a
    // namespace-scope constant.
    Lifetime lifetime;
};

// Nothing refers to it by name: its constructor, run during static initialisation, is what makes
// the subscriptions.
const RebootRequests rebootRequests;

} // namespace

void BootstrapDirector::Launch()
{
    Resources::SetDirectory(BuiltInDirectory());
    Layouts::ServeScenes();
    Scenes::LoadAsync(std::string(Names::Scenes::Bootstrap));
}

bool BootstrapDirector::IsInitialized()
{
    return process.isInitialized;
}

// Three cases. After the tutorial the flag is tested first, because isInitialized is true by then
// as well and would hide it. On the first boot the services are made and both routines start. In a
// reboot neither branch applies, and Reboot does the work.
void BootstrapDirector::OnStart()
{
    if (process.isAfterTutorialProcess) {
        FinishTutorial();
    } else if (!process.isInitialized) {
        InitializeOnce();
        CoroutineRunner::Run(Together(Caution(), Booting()));
    }
}

void BootstrapDirector::ApplyDeviceSettings()
{
    AppGlobalSettings::Initialize();
    VibrateSettings::Initialize();
    TouchUtil::DisableMultiTouch();
    // Needs the component that CreateServices makes, which is why InitializeOnce calls that first.
    const auto graphics = ComponentLocator::Get<GraphicsSettings>();
    LogInfo("Initialized GlobalSettings. SpecLevel: {0}, \n[GraphicsSettings] RenderScaleLevel: {1}, "
            "lightweight mode Change to: {2}, RenderInterval: {3}, IsTimelineHalf: {4}",
            DeviceChecker::GetSpecLevel(), graphics->RenderScaleLevel(), graphics->IsLightweightMode(),
            GraphicsSettings::GetRenderingInterval(), GraphicsSettings::IsEvaluateTimelineHalfInterval());
}

void BootstrapDirector::InitializeOnce()
{
    // A run stopped between writing a file and renaming it has left its draft. The content has an upkeep of its own.
    const std::string content(AssetBundleWarehouse::Configuration::AssetBundleSourceName);
    // Runs before CreateServices, so no service of this run can have a draft under way that might
    // be removed. A count of zero is not logged.
    if (const int drafts = RemoveStaleDrafts(Application::DataDirectory(), {content}))
        LogInfo("Deleted {} drafts that an earlier run left", drafts);
    CreateServices();
    BootstrapDirector::ApplyDeviceSettings();
    // The vibration is the player's choice even where the settings could not be read at the start.
    StoredSettings::OnReadAgain().Subscribe(Forever, [] { VibrateSettings::Initialize(); });
    TouchAnimation::Create();
}

// The first task sets up the server addresses and the network session that the later requests rely
// on, so it cannot be moved down. The notice opens only after UpdateBootTasks, and the title waits
// for both.
Routine BootstrapDirector::Booting()
{
    co_await RunTask(New<AppConfigInitializeTask>());
    co_await RunTask(New<SoundInitializeTask>());
    co_await RunTask(New<SessionInitializeTask>());
    co_await UpdateBootTasks();
    process.isDlcInitialized = true;
    // The flag belongs to this director, so the boot scene must still be there; the switch to the
    // title is queued only after this wait.
    co_await WaitUntil([this] { return isCautionFinish; });
    OnInitialized();
}

// Ends as soon as the notice is open. The rest is left to the callback, which sets the flag that
// Booting waits for.
Routine BootstrapDirector::Caution()
{
    co_await WaitUntil([] { return process.isDlcInitialized; });
    caution->OpenCaution([this] { isCautionFinish = true; });
}

void BootstrapDirector::ResetApplication()
{
    if (!process.isInitialized) {
        LogWarning("Environment is invalid or has not selected.");
        return QuitApp();
    }
    if (SceneTransition::IsCurrentLoading())
        return LogWarning("Loading Scene....");

    // Stays off until OnInitialized, or until a view enters during the reboot, so that an error
    // dialog can be answered.
    EventSystemController::SetEnableCurrent(false);
    Produce::BattleScreenOrientation::ForceSetDefaultScreenOrientation();
    // An earlier reboot may be waiting behind the dialog that has asked for this one.
    process.reboot.Stop();
    process.reboot = CoroutineRunner::Run(Reboot());
}

// A lighter way than ResetApplication: only the entities are cleared, and no boot task runs again.
// The flag has to be set before the switch, as the new director reads it in OnStart.
void BootstrapDirector::AfterTutorialReboot()
{
    AttributionEventTracker::SendEvent(AttributionEventTracker::EventStatus::TutorialEnd);
    EntityRepository::ClearAll();
    process.isAfterTutorialProcess = true;
    QueueSceneSwitch(New<BootstrapLoader>());
}

void BootstrapDirector::FinishTutorial()
{
    caution->SetActive(false);
    ComponentLocator::Get<CommonOverlayObjects>()->ManualRising();
    TutorialManager::Instance()->EndTutorial();
    // Cleared so that the next load of the boot scene, for instance in a reboot, does not end the
    // tutorial again.
    process.isAfterTutorialProcess = false;
}

// Only the primary button leads to the deletion and the reboot; any other answer leaves everything
// as it is. The answer is heard under Forever, so it does not depend on the screen that asked.
void BootstrapDirector::PushCacheClearConfirmDialog(bool isMountDialog)
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("TownHomeMenuOptionDialogLayer-19"));
    dialog->SetMessage(LocalizationText::Get("TownHomeMenuOptionDialogLayer-20"));
    dialog->SetIsMountDialog(isMountDialog);
    dialog->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    dialog->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, dialog)
        .OnResult(Forever, [](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                ClearDownloadsAndReboot();
        });
}

void BootstrapDirector::QuitApp()
{
    Engine::Quit();
}

REGISTER_COMPONENT(BootstrapDirector);

} // namespace Orvel
