/*
 * Keeps the tutorial's progress for each world and moves the game along by it. Most calls read or
 * write the record of the current world through progressInformation, and a world without a record
 * counts as being at Start. RestartStep returns to a step's return point and its view,
 * UpdateResidentView fits the shared header, menu and background to the step, and EndTutorial
 * signs in and leads to the town, by way of a download if one is needed. Process-wide hooks feed
 * in world lists and supply the main unit for home photos.
 */
#include "common/tutorial/tutorial_manager.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/log.h"
#include "common/downloads/dlc_utility.h"
#include "common/downloads/download_properties.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_messages.h"
#include "core/logging/client_logs_logger.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/tables/guides/tutorials.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/player_messages.h"
#include "network/apis/player/account.h"
#include "network/apis/player/sign_in_state.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "view/scene_names.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// There is no player yet, so its records are told apart by the device.
class ClientLogsTutorialLogger final : public DeviceLogsLogger {
public:
    explicit ClientLogsTutorialLogger(std::string url) : DeviceLogsLogger("ClientLogsTutorialLogger", std::move(url)) {}
};

// SendPassingPointLog writes this out as JSON through FIELDS.
struct PassingPointInfo {
    TutorialLogPassingPointType passingPointId{};
    int mainUnitId = 0;
    std::string worldId;
    /// The tutorial has never been finished on this device.
    bool isFirstUser = false;
    FIELDS(passingPointId, mainUnitId, worldId, isFirstUser)
};

/// Hears, for the whole process, of the worlds that the server lists, whichever scene asked.
struct WorldNews {
    WorldNews()
    {
        Broker::Receive<PlayerWorldsListedMessage>().Subscribe(lifetime, [](const PlayerWorldsListedMessage& listed) {
            // The manager is looked up for each message, because the one that existed at
            // subscription goes with its scene.
            TutorialManager::Instance()->UpdateWorldStep(*listed.Response);
        });
    }

    Lifetime lifetime;
};

// Built with the program's statics, so it listens without any scene having to create it.
const WorldNews worldNews;

/// A home photo that names no avatar shows the tutorial's main unit.
const bool isMainUnitGiven = [] {
    // The source is a function and not a value, so a photo gets the main unit of the moment and of
    // the current world.
    PlayerHomePhotoEntity::SetTutorialMainUnitSource(
        [] { return TutorialManager::Instance()->CurrentTutorialMainUnitId(); });
    return true;
}();

} // namespace

Handle<TutorialManager> TutorialManager::Instance()
{
    // It goes with its scene and loads the stored progress as it wakes, so each scene makes its own on first use.
    return ComponentLocator::Create<TutorialManager>();
}

int TutorialManager::WorldId()
{
    return WorldSettings::CurrentWorldId();
}

void TutorialManager::OnWake()
{
    const std::string versionKey = StoredSettingsKeys::TutorialVersion();
    // A device with no stored version gets the current one as the default, so its progress is
    // loaded and not cleared. Only a stored version that differs resets it.
    if (StoredSettings::GetInt(versionKey, TutorialVersion) == TutorialVersion) {
        progressInformation.Load();
    } else {
        progressInformation.Clear();
        LogInfo("The tutorial's progress is reset");
    }
    // Written in both cases, so that a reset happens once and the next wake loads normally.
    StoredSettings::SetInt(versionKey, TutorialVersion);
    Broker::Receive<FinishBackgroundDownloadMessage>().Subscribe(this, [this](const FinishBackgroundDownloadMessage&) {
        IsBackgroundDownloading = false;
        HasBackgroundDownloadEnded = true;
    });
}

Ref<ProgressInformation> TutorialManager::Current() const
{
    return progressInformation.GetCurrentWorldProgressInformation(WorldId());
}

TutorialStepType TutorialManager::CurrentStep() const
{
    const auto record = Current();
    return record ? record->step : TutorialStepType::Start;
}

void TutorialManager::SetStep(TutorialStepType step)
{
    LogInfo("SetStep:{0}", step);
    // Progress belongs to the current world; the steps of other worlds stay as they are.
    progressInformation.SetStep(step, WorldId());
}

TutorialStepType TutorialManager::GetReturnPointStep() const
{
    const auto record = Current();
    return record ? record->GetReturnPointStep() : TutorialStepType::Start;
}

void TutorialManager::RestartStep()
{
    // The player goes back to the step's return point, which may be earlier than the step reached,
    // and that point becomes the stored step.
    SetStep(GetReturnPointStep());
    progressInformation.UpdateTimestamp(WorldId());

    const TutorialStepType step = CurrentStep();
    // A step with no row or no view name is logged and the view stays as it is; the download check
    // below still runs.
    const Row<TutorialStepData> row = Table<TutorialStepData>().FirstWhere(&TutorialStepData::StepType, step);
    if (!row)
        LogError("TutorialStepType[{}] has no row in the step table", step);
    else if (row->ReturnPointViewName.empty())
        LogError("TutorialStepType [{0}] has no ReturnPointViewName", step);
    else
        ViewDirector::Current().Replace(0, row->ReturnPointViewName);

    if (DlcUtility::CheckDlc(DlcRequiredTimingType::Tutorial).isNeeded) {
        // Both flags are set before the message goes out, so that an end reported while it is
        // being handled is not overwritten.
        IsBackgroundDownloading = true;
        HasBackgroundDownloadEnded = false;
        Broker::Publish(StartBackgroundDownloadMessage{DlcRequiredTimingType::Tutorial});
    }
}

// The comparisons follow the declared order of the steps, so a step added or moved in the enum
// changes which of these branches it falls in. Nothing is remembered here: the messages are sent
// afresh for the current step on each call.
void TutorialManager::UpdateResidentView() const
{
    using enum TutorialStepType;
    const TutorialStepType step = CurrentStep();
    if (step > SelectCenter)
        Broker::Publish(ActiveBackgroundMessage{false});
    // At AfterDemoProduceMovie itself the header buttons are still off and the menu closed, but
    // the background movie is no longer told to stop. From the next step on, the buttons and the
    // touch guard are turned on.
    if (step <= AfterDemoProduceMovie) {
        Broker::Publish(GlobalHeaderButtonsActiveMessage{false});
        Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
        Broker::Publish(GlobalMenuTouchGuardActiveMessage{false});
        if (step < AfterDemoProduceMovie)
            Broker::Publish(InactiveBgMovie{});
    } else {
        Broker::Publish(GlobalHeaderButtonsActiveMessage{true});
        Broker::Publish(GlobalMenuTouchGuardActiveMessage{true});
    }
    if (step >= MemberOpen1)
        Broker::Publish(RootCanvasGroupFade{.IsActive = true, .IsAnimated = false});
}

void TutorialManager::EndTutorial()
{
    // End is stored before the sign-in is queued, so it does not depend on how the sign-in turns
    // out.
    SetStep(TutorialStepType::End);
    Then(SignIn::Queue(), this, [this](const Ref<ITask>& task) { OnInitializeTask(task); });
}

void TutorialManager::OnInitializeTask(const Ref<ITask>& task)
{
    // The way on to the town opens only after a successful sign-in.
    if (task->TaskResult() != TaskResult::Success)
        return;
    if (!PushDownloadDialogIfNeedDownload())
        TransitionToTown();
}

// True means that the download view was pushed and the town follows when it finishes; false leaves
// the move to the caller.
bool TutorialManager::PushDownloadDialogIfNeedDownload()
{
    if (!DlcUtility::CheckDlc(DlcRequiredTimingType::Title).isNeeded)
        return false;
    // Drops the subscription of an earlier call, so that one finished download does not switch
    // scenes twice.
    downloadFinishDisposable.Dispose();
    downloadFinishDisposable =
        Broker::Receive<DownloadFinishMessage>().Subscribe(this, [this](const DownloadFinishMessage&) {
            // One finish is enough: later downloads must not send the player to the town again.
            downloadFinishDisposable.Dispose();
            TransitionToTown();
        });
    const auto download = New<CommonDownloadProperties>();
    download->SetLoadMode(LoadMode::Required);
    download->SetRequiredTimingType(DlcRequiredTimingType::Title);
    // The data is required for what follows, so the view offers no back button.
    download->SetIsHideBackButton(true);
    ViewDirector::Current().Push(ViewNames::CommonDownload, download);
    return true;
}

void TutorialManager::TransitionToTown()
{
    QueueSceneSwitchTo(Names::Scenes::Town);
}

bool TutorialManager::IsTutorialEnd(int worldId) const
{
    // Takes whichever world is asked about, not just the current one; a world without a record has
    // not ended.
    const auto record = progressInformation.GetCurrentWorldProgressInformation(worldId);
    return record && record->IsTutorialEnd();
}

int TutorialManager::CurrentTutorialMainUnitId() const
{
    const auto record = Current();
    // NotSelectMainUnitId stands both for a world without a record and for a record whose main
    // unit is still to be chosen.
    return record ? record->mainUnitId : NotSelectMainUnitId;
}

void TutorialManager::SetCurrentTutorialMainUnitId(int value)
{
    // Stored first, since the entity is then given the value read back from the record. The entity
    // exists once the canned main units have been read; before that only the record changes.
    progressInformation.SetMainUnitId(value, WorldId());
    if (const auto entity = EntityRepository::GetOrNull<TutorialEntity>())
        entity->SetMainUnitId(CurrentTutorialMainUnitId());
}

std::optional<std::string> TutorialManager::CurrentTutorialPlayerName() const
{
    const auto record = Current();
    // No value means that the world has no record, which differs from a record whose name is
    // empty.
    return record ? std::optional(record->playerName) : std::nullopt;
}

void TutorialManager::SetCurrentTutorialPlayerName(const std::string& value)
{
    progressInformation.SetPlayerName(value, WorldId());
}

void TutorialManager::UpdateWorldStep(const PlayerUnsignedWorldListResponse& response)
{
    for (const Ref<WorldWorld>& world : response.PlayerWorlds)
        progressInformation.SetCreatedUser(*world);
}

std::vector<Ref<ProgressInformation>> TutorialManager::GetSelectedMainUnitProgressInformations() const
{
    // Worlds where the tutorial was left midway, after a main unit was chosen.
    return Where(progressInformation.GetAllWorldProgressInformations(), [](const Ref<ProgressInformation>& record) {
        return !record->IsTutorialEnd() && record->mainUnitId != NotSelectMainUnitId;
    });
}

void TutorialManager::SendPassingPointLog(TutorialLogPassingPointType type) const
{
    const PassingPointInfo info{
        .passingPointId = type,
        .mainUnitId = CurrentTutorialMainUnitId(),
        .worldId = std::to_string(WorldId()),
        .isFirstUser = !Any(progressInformation.GetAllWorldProgressInformations(),
                            [](const Ref<ProgressInformation>& record) { return record->IsTutorialEnd(); }),
    };
    LoggerPool::GetOrAdd<ClientLogsTutorialLogger>(Environment::Current.LogModuleUrl)->Info(LoggerTag, ToJson(info));
}

} // namespace Orvel
