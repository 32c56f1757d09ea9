#pragma once

#include "base/date_time.h"
#include "base/ref.h"
#include "masterdata/events/raid_type.h"
#include "town/memoria/limited_type.h"

namespace Orvel {

struct MemoriaMemoria;

/// One of the player's cards, and when the latest event that it has a bonus in began. The guild raid has no such date.
struct MemoriaDate {
    Ref<MemoriaMemoria> Memoria;
    DateTime StartAt;
};

/// Which cards have a bonus right now, in an event or in the guild raid. Nothing is remembered between calls.
namespace MemoriaLimitedBonusUtility {

LimitedType GetLimitedType(int memoriaId);

/// Of one event, whether it is running or not. An id may repeat.
std::vector<int> GetGameEventMemorias(RaidType raidType, int raidId);
std::vector<int> GetGameEventMemoriaIds();
std::vector<int> GetGuildRaidMemoriaIds();

std::vector<MemoriaDate> GetPossessionGameEventMemorias();
/// Empty while that event is not running.
std::vector<MemoriaDate> GetPossessionGameEventMemorias(RaidType raidType, int raidId);
std::vector<MemoriaDate> GetPossessionGuildRaidMemorias();

} // namespace MemoriaLimitedBonusUtility

} // namespace Orvel
