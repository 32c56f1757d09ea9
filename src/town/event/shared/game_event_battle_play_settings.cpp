/*
 * Keeps the battle playback switch as an integer in the stored settings; a missing value reads as
 * on.
 */
#include "town/event/shared/game_event_battle_play_settings.h"

#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"

namespace Orvel::GameEventBattlePlaySettings {

bool IsOn()
{
    return StoredSettings::GetInt(StoredSettingsKeys::GameEventIsBattlePlay, BattleOn) == BattleOn;
}

void SetIsOn(bool isOn)
{
    StoredSettings::SetInt(StoredSettingsKeys::GameEventIsBattlePlay, isOn ? BattleOn : BattleOff);
    // Reads the setting back, so the log shows the stored state and not the argument.
    LogInfo("Set Battle : {0}", IsOn());
}

} // namespace Orvel::GameEventBattlePlaySettings
