#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

struct ArcanumData;
struct ArcanumResonanceItemSettingData;

/// Which arcana a player may see at all: those that have started and whose every condition names something that the
/// player's account can meet. The member detail, the memoria detail and the library share it.
namespace TownMemberUtility {

/// In table order. `playerStartAt` is the account start of the player whose view is built.
Rows<ArcanumData> GetValidArcanumFromJoinMember(DateTimeOffset playerStartAt);

/// A memoria that has started; an avatar that has started, of a member who had not graduated before that account
/// began. Anything else passes.
bool IsValidArcanumCondition(DateTimeOffset playerStartAt, const ArcanumResonanceItemSettingData& setting);

/// The arcana among those that one avatar takes part in, whatever the kind of condition that names its id: most
/// conditions first, then by id.
Rows<ArcanumData> GetArcanaOfAvatar(DateTimeOffset playerStartAt, int avatarId);

} // namespace TownMemberUtility

} // namespace Orvel
