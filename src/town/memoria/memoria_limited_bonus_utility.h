#pragma once

#include "base/ref.h"
#include "base/time/date_time.h"
#include "masterdata/events/raid_type.h"
#include "network/apis/cards/limited_type.h"

#include <vector>

namespace Orvel {

struct MemoriaMemoria;

/// An owned card, and the start of the latest running event in which it gives a bonus, if any.
struct MemoriaDate {
    Ref<MemoriaMemoria> Memoria;
    DateTime StartAt;
};

/// Which cards give a bonus at this moment. Every call reads the tables and the clock afresh.
namespace MemoriaLimitedBonusUtility {

LimitedType GetLimitedType(int memoriaId);

/// The ids of the cards whose limited skill counts in that event. An id may repeat.
std::vector<int> GetGameEventMemorias(RaidType raidType, int raidId);
/// Of all running events but the regular raids.
std::vector<int> GetGameEventMemoriaIds();
/// Against today's boss, in the current round.
std::vector<int> GetGuildRaidMemoriaIds();

std::vector<MemoriaDate> GetPossessionGameEventMemorias();
/// Empty outside the event's period.
std::vector<MemoriaDate> GetPossessionGameEventMemorias(RaidType raidType, int raidId);
std::vector<MemoriaDate> GetPossessionGuildRaidMemorias();

} // namespace MemoriaLimitedBonusUtility
} // namespace Orvel
