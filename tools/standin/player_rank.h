#pragma once

#include "tools/standin/player.h"

namespace Orvel::StandIn {

/// Her rank is the one her EXP has reached, by the EXP that each rank takes in all (from the sample's rank table), in
/// her own record and in the world list.
void CatchUpRank(Call& call);

/// Raises her EXP, and her rank as far as it now reaches, so that the next answer that names her rank agrees with the
/// rank the client has already shown. Answers the EXP before.
int64_t GainPlayerExp(Call& call, int64_t exp);

/// What her profile shows of what she has done, as she does it: the furthest stage and lesson cleared
/// ("cleared_max_stage_id", "cleared_max_lesson_stage_id"), her Versus Live place ("pvp_ranking") and her best raid
/// score ("guild_raid_best_score").
void RecordOnProfile(Call& call, const char* key, const JsonValue& value);

} // namespace Orvel::StandIn
