/*
 * Answers where the player stands in the tutorial by looking up one world's progress record, with
 * a fallback for a world that has none. Changes go to the same progress object, which is loaded or
 * cleared when the component wakes, so the getters mean little before that. The current world is
 * read afresh on each call, so a switch of world needs no notice here. The record also feeds the
 * passing point log and, for the main unit, the tutorial entity in the repository.
 */
#include "tutorial/tutorial_manager.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/log.h"
#include "core/logging/client_logs_logger.h"
#include "core/objects/component_locator.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/player/account.h"
#include "network/entity_repository.h"
#include "tutorial/tutorial_entity.h"

namespace Orvel {
namespace {

/// There is no player yet, so its records are told apart by the device.
class ClientLogsTutorialLogger final : public DeviceLogsLogger {
public:
    explicit ClientLogsTutorialLogger(std::string url) : DeviceLogsLogger("ClientLogsTutorialLogger", std::move(url)) {}
};

struct PassingPointInfo {
    TutorialLogPassingPointType passingPointId{};
    int mainUnitId = 0;
    std::string worldId;
    /// The tutorial has never been finished on this device.
    bool isFirstUser = false;
    FIELDS(passingPointId, mainUnitId, worldId, isFirstUser)
};

} // namespace

Handle<TutorialManager> TutorialManager::Instance()
{
    return ComponentLocator::Get<TutorialManager>();
}

int TutorialManager::WorldId()
{
    return WorldSettings::CurrentWorldId();
}

void TutorialManager::OnWake()
{
    const std::string versionKey = StoredSettingsKeys::TutorialVersion();
    // The current version is also the default, so a device with no stored version takes the
    // loading path. A stored 3 against the present 4 clears the progress instead.
    if (StoredSettings::GetInt(versionKey, TutorialVersion) == TutorialVersion) {
        progressInformation.Load();
    } else {
        progressInformation.Clear();
        LogInfo("チュートリアルの進行度リセット");
    }
    // Written on both paths; without it a device with an old version would lose its progress again
    // on each wake.
    StoredSettings::SetInt(versionKey, TutorialVersion);
}

// Null while the world has no record, so each caller picks its own fallback.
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
    LogInfo("SetStep:{}", step);
    progressInformation.SetStep(step, WorldId());
}

TutorialStepType TutorialManager::GetReturnPointStep() const
{
    const auto record = Current();
    return record ? record->GetReturnPointStep() : TutorialStepType::Start;
}

bool TutorialManager::IsTutorialEnd(int worldId) const
{
    const auto record = progressInformation.GetCurrentWorldProgressInformation(worldId);
    return record && record->IsTutorialEnd();
}

int TutorialManager::CurrentTutorialMainUnitId() const
{
    const auto record = Current();
    return record ? record->mainUnitId : NotSelectMainUnitId;
}

void TutorialManager::SetCurrentTutorialMainUnitId(int value)
{
    progressInformation.SetMainUnitId(value, WorldId());
    // The entity receives the value read back from the progress, so the order of the two writes
    // matters. Without an entity in the repository, the progress alone changes.
    if (const auto entity = EntityRepository::GetOrNull<TutorialEntity>())
        entity->SetMainUnitId(CurrentTutorialMainUnitId());
}

std::optional<std::string> TutorialManager::CurrentTutorialPlayerName() const
{
    const auto record = Current();
    // An empty optional means that there is no record; a record whose name is still blank gives an
    // engaged optional with an empty string.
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
    return Where(progressInformation.GetAllWorldProgressInformations(), [](const Ref<ProgressInformation>& record) {
        return !record->IsTutorialEnd() && record->mainUnitId != NotSelectMainUnitId;
    });
}

void TutorialManager::SendPassingPointLog(TutorialLogPassingPointType type) const
{
    // All worlds count for isFirstUser, not just the current one: with world 1 finished and world
    // 2 at its start, a log sent from world 2 says false. With no records at all it says true.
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
