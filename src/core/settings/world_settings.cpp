#include "core/settings/world_settings.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "network/network_supervisor.h"

namespace Orvel {

namespace {

void SetWorldHeader(int worldId)
{
    NetworkSupervisor::SetCustomHeader("X-VEKK-WORLDID", std::to_string(worldId));
}

} // namespace

std::string WorldSettings::WorldIdKey()
{
    if (Environment::Current.Initialized)
        return StoredSettingsKeys::WorldId();
    LogError(
        "Orvel.AppConfigurations.Environment.Current.Initializedがtrueな状態でWorldIdを参照するようにしてください!!");
    return {};
}

int WorldSettings::CurrentWorldId()
{
    return StoredSettings::GetInt(WorldIdKey(), NotSavedWorldId);
}

void WorldSettings::SetCurrentWorldId(int worldId)
{
    StoredSettings::SetInt(WorldIdKey(), worldId);
    SetWorldHeader(worldId);
    if (const auto crashReports = ComponentLocator::GetOrNull<CrashReportHandler>())
        crashReports->UpdateWorldAttribute(worldId);
}

bool WorldSettings::IsSavedWorldId()
{
    return CurrentWorldId() != NotSavedWorldId;
}

void WorldSettings::ClearSavedWordlId()
{
    StoredSettings::DeleteKey(WorldIdKey());
}

void WorldSettings::SetCustomHeader()
{
    if (IsSavedWorldId())
        SetWorldHeader(CurrentWorldId());
    else
        LogError("ワールドが設定されていません");
}

} // namespace Orvel
