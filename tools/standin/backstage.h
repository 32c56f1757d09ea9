#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Her backstage follows her guild's flower stands and her slots, before any answer: a slot is open when it is one of
/// the first two, or when the stand whose level adds it, by the master data's unlock effects, has reached that level;
/// a closed slot names that stand and level, and holds nobody. The counts of her slots with a member, which the
/// sign-in and the guild's page carry, are those of her slots.
void KeepBackstageCurrent(Call& call);

/// Her backstage's food gauge, with the times that were given from now fixed on first use, so that it drains as the
/// clock runs; the guild's page and the backstage's answers tell the same one.
JsonValue& PinnedBackstageGauge(Call& call);

/// What the guild login bonus gives her from the flower stands: the items of the reward group of each login bonus
/// effect whose level her guild's stands have reached, as the stands' unlocked effects list them.
JsonValue::Array FlowerStandLoginBonus(Call& call);

/// How many of her backstage's slots hold a member.
int BackstageSlotUnitCount(Call& call);

} // namespace Orvel::StandIn
