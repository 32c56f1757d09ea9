#pragma once

#include "base/json/fields.h"
#include "base/ref.h"

#include <optional>
#include <vector>

namespace Orvel {

class BattleProperties;

namespace Battle {

/// A battle that the server has fought and whose replay the player has not watched to its end, kept on the device.
/// What she earned by it is the server's already, but a client that stops in the middle of the replay (killed, or its
/// device turned off) would never show her the outcome, the rise in rank that waited for it, or what it brought: the
/// next start takes the replay up again.
///
/// A replay of the past, from a history, is not kept: it earns nothing, and the history keeps it. A guild war's battle
/// is kept: only its venue's log holds it, and only while the venue is fought for.
namespace UnfinishedReplay {

/// Kept as the replay begins. A rise in rank that waits for its end is kept by the rank-up itself.
void Keep(const BattleProperties& replay);
/// Watched to its end: the replay has been left by its close or skip.
void Forget();

/// Of an encore's battle: what its result shows besides the answer, as the run that fought it knew it.
struct EncoreFight {
    struct Slot {
        int position = 0;
        int uuid = 0;
        FIELDS(position, uuid)
    };

    int encoreEventId = 0;
    int questId = 0;
    /// Her total before the battle, from which the result counts up to that of the answer.
    int totalPointBefore = 0;
    /// The deck's slots that held a member, in order.
    std::vector<Slot> battled;
    FIELDS(encoreEventId, questId, totalPointBefore, battled)
};

struct Taken {
    Ref<BattleProperties> Replay;
    std::optional<EncoreFight> Encore;
};

/// The signed-in player's replay, if one is kept. It stays kept until it is watched to its end: what stands between the
/// start and the replay (an arena's question of a download, the arena's answer) may be cut off by another stop, and
/// the start after it takes it up again. One that can no longer be read, or another player's, is forgotten.
std::optional<Taken> Take();

} // namespace UnfinishedReplay
} // namespace Battle
} // namespace Orvel
