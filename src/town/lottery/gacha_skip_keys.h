#pragma once

#include "town/lottery/gacha_properties.h"

#include <string>

// The day-long choices of the lottery: to skip the spend confirmation on the result screen, and the warning that a
// draw brings fragments of something already complete. The day-change handler deletes them.

namespace Orvel::Lottery {

class PickUpModel;

/// That of the signed-in player's record, else the world chosen on the device.
int PlayerWorldId();

/// In the signed-in player's world.
std::string SkipGachaResultConfirmTodayKey();
/// Of one lineup, in the signed-in player's world.
std::string SkipGachaFragmentCompleteTodayKey(int lineupId);
/// What OK on the fragment-complete warning of the result screen stores: the time when the box was ticked, else
/// nothing, and the lineup in the list that the day-change handler reads, once.
void RecordFragmentCompleteSkip(int lineupId, bool isSkipToday);
/// A key counts as set when its stored text is not empty.
bool IsSkipKeySet(const std::string& key);

/// Whether drawing the pickup would bring fragments of what the player has opened or can open already: a memoria that
/// is open or openable, a sub-unit memoria awakened to the end or holding the fragments for it, an open member. On the
/// result screen, not once the warning was skipped for the lineup today.
bool CanOpenFragmentCompleteDialog(const PickUpModel& pickup, GachaSceneType scene);

} // namespace Orvel::Lottery
