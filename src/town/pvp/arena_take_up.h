#pragma once

#include "base/ref.h"
#include "engine/scene/lifetime.h"
#include "view/properties.h"

#include <functional>

namespace Orvel {

class BattleProperties;

/// What an arena's top is opened with: a battle that it replays as it opens, as if it had just been fought there. Its
/// close leads to the arena's result and reward, as that of any challenge does.
struct ArenaTopProperties : Properties {
    Ref<BattleProperties> TakenUpReplay;
};

namespace ArenaTakeUp {

/// Whether `replay` is a challenge of one of the arenas, whose result and reward only its top can show.
bool IsChallenge(const BattleProperties& replay);

/// Asks for the arena of the challenge `replay` and opens its top to replay it there. `onGivenUp` is called instead
/// when the arena cannot be asked for.
void Open(Owner owner, const Ref<BattleProperties>& replay, std::function<void()> onGivenUp);

} // namespace ArenaTakeUp
} // namespace Orvel
