#pragma once

namespace Orvel::GameEventBattlePlaySettings {

inline constexpr int BattleOff = 0;
inline constexpr int BattleOn = 1;

/// Whether event battles are played out before their results, for the whole device. On until it is turned off.
bool IsOn();
void SetIsOn(bool isOn);

} // namespace Orvel::GameEventBattlePlaySettings
