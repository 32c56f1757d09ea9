#pragma once

#include "tools/standin/player.h"

namespace Orvel::StandIn {

/// Her rank is the one her EXP has reached, by the EXP that each rank takes in all (from the sample's rank table), in
/// her own record and in the world list.
void CatchUpRank(Call& call);

/// Raises her EXP, and her rank as far as it now reaches, so that the next answer that names her rank agrees with the
/// rank the client has already shown. Answers the EXP before.
int64_t GainPlayerExp(Call& call, int64_t exp);

/// Her profile's records as her own records stand: the furthest stage and lesson that her produce has cleared and her
/// Versus Live place. Kept in "shared/profile_achievements", which every answer that shows her profile takes up.
void CatchUpProfileRecords(Call& call);

/// Her centre is `unitId` in the lists of worlds, whose entry for her world shows that member in that type.
void TellHerCentre(Call& call, const JsonValue& unitId);

/// A raid score above her best so far becomes her profile's best.
void RecordRaidScore(Call& call, int64_t score);

} // namespace Orvel::StandIn
