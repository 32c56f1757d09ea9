#pragma once

#include "masterdata/cards/memoria_mission.h"
#include "masterdata/units/sub_unit_mission.h"

namespace Orvel {

struct MemoriaMemoria;

// The missions as the player stands with them, from the entities.

/// As the server recorded it, or else judged by her sub unit; in progress for a sub unit that she lacks.
SubUnitMissionState StateOf(const SubUnitMissionData& mission);

/// How far the player has brought the card.
MemoriaProgress ProgressOf(const MemoriaMemoria& memoria);
/// With what she has received.
MemoriaMissionState StateOf(const MemoriaMissionData& mission, const MemoriaMemoria& memoria);

} // namespace Orvel
