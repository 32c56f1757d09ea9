#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The centre's skills are those of her unit type: "shared/units/skills" holds the four of the type that she leads
/// with, each open from the rank that it names. The levels that she reached with another type are kept in
/// "shared/units/center_skill_restores", by type, with what bringing them back costs: a change to that type offers
/// them again, and the restore gives them.

/// The skills of a unit type as the client's tables give them, each at its first level and open by her rank.
JsonValue::Array FirstCentreSkills(Call& call, int unitType);

/// A new account's centre leads with the skills that her rank opens, as her tutorial's lives fielded them: each deck
/// holds them in its first places, in their order of display, and its other places are empty. She chooses them anew
/// from then on.
void PlaceOpenCentreSkills(Call& call);

/// The centre leads with another type from now on: the levels of the type she leaves are kept for a later return, she
/// has the skills of the new one at their first level, and each deck's places hold the new type's skill of the same
/// order as the skill that they held. Nothing changes for the same type. Answers what raising the levels she leaves
/// took, which their restore costs again.
JsonValue::Array ChangeCentreType(Call& call, int fromType, int toType);

/// What a return to her centre's type offers: the levels kept of it, and their cost. Empty lists when none is kept.
JsonValue CentreSkillRestore(Call& call);

/// Raises her centre's skills to the levels that the restore offers, and takes the offer back: it gives them once.
/// Answers the items that it took.
JsonValue::Array RestoreCentreSkills(Call& call);

/// One of her centre's skills one level up, as the client's tables give that level: its power, its cost and the next
/// level's. False, and the skill as it was, when the tables give that level no row.
bool RaiseCentreSkill(Call& call, JsonValue& skill);

/// Counts the levels that her centre's skills stand above their first, which is her added skill level count and the
/// level of her type skill, and keeps it in her initial state. Answers it.
int CountAddedSkillLevels(Call& call);

/// The records of her centre's skills that a deck places, in the order of its places: what a deck's details show her
/// leading with.
JsonValue::Array PlacedCentreSkills(Call& call, const JsonValue& deck);

/// The centre's skills that a deck places, with their levels, as a battle fields her.
JsonValue::Array FieldedCentreSkills(Call& call, const JsonValue& deck);

} // namespace Orvel::StandIn
