#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// A battle joins the head of one of the events' histories: `entry` with the time of the call and an id after every one
/// in the list, under `idKey`. Answers the id.
int RememberEventBattle(Call& call, std::string_view list, const char* idKey, JsonValue entry);

/// A raid's battle, alone or in a room, joins the head of the raids' history, which keeps whose raid it was.
void RememberRaidBattle(Call& call, const JsonValue& raid, int questId, bool isWin, int score);

} // namespace Orvel::StandIn
