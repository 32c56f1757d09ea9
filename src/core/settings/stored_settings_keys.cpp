#include "core/settings/stored_settings_keys.h"

#include "base/log.h"
#include "core/settings/environment.h"
#include "engine/storage/stored_settings.h"

namespace Orvel {

std::string StoredSettingsKeys::WithWorldSuffix(std::string_view prefix)
{
    constexpr int NoWorldChosen = -1;
    if (!Environment::Current.Initialized) {
        LogError("A key tied to the environment and channel was read before the environment was set up.\nRead it after "
                 "=> {}",
                 prefix);
        return {};
    }
    return fmt::format("{}{}{}", prefix, StoredSettings::GetInt(WorldId(), NoWorldChosen),
                       Environment::Current.ShortName);
}

std::string StoredSettingsKeys::EnvironmentKey::operator()() const
{
    return std::string(prefix) + Environment::Current.ShortName;
}

void StoredSettingsDelete::DeleteAll()
{
    StoredSettings::DeleteAll();
    StoredSettings::Save();
}

void StoredSettingsDelete::ClearSaveAccountData()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::GachaSave);
    StoredSettings::DeleteKey(StoredSettingsKeys::BattleFailedTips);
    StoredSettings::DeleteKey(StoredSettingsKeys::PlayerAlertTimestamp());
    StoredSettings::DeleteKey(StoredSettingsKeys::ChatSerialNumbers());
    // What this device last told her, kept under her id: an account that comes back after playing elsewhere has been
    // told there, and would hear again of a rise or a report that another device showed her.
    StoredSettings::DeleteKey(StoredSettingsKeys::UnshownPlayerRankUp());
    StoredSettings::DeleteKey(StoredSettingsKeys::UnshownBulkProduceResult());
    StoredSettings::Save();
}

} // namespace Orvel
