#pragma once

#include "masterdata/cards/arcanum.h"

namespace Orvel {

struct MemoriaMemoria;
struct UnitPlayerAvatar;

/// What another player's profile lists. They are read only when asking about another player.
using OtherPlayerAvatars = std::vector<Ref<UnitPlayerAvatar>>;
using OtherPlayerMemoria = std::vector<Ref<MemoriaMemoria>>;

// Which conditions of an arcanum the player, as the entities have her, or another player, as her profile lists, has
// met.
namespace ArcanumUtility {

/// Whether the player, or another, holds that avatar or card. A jewel is never held.
bool IsUnLockConditionItem(int conditionId, int arcanumId, ArcanumConditionType type, bool isOtherPlayer,
                           const OtherPlayerAvatars& otherPlayerAvatars, const OtherPlayerMemoria& otherPlayerMemoria);
bool IsMet(const ArcanumResonanceItemSettingData& condition, bool isOtherPlayer,
           const OtherPlayerAvatars& otherPlayerAvatars, const OtherPlayerMemoria& otherPlayerMemoria);

/// Whether every one of the conditions is met.
bool CanResonate(const Rows<ArcanumResonanceItemSettingData>& settings, bool isOtherPlayer,
                 const OtherPlayerAvatars& otherPlayerAvatars, const OtherPlayerMemoria& otherPlayerMemoria);

int UnLockConditionCount(const ArcanumData& arcanum, bool isOtherPlayer = false,
                         const OtherPlayerAvatars& otherPlayerAvatars = {},
                         const OtherPlayerMemoria& otherPlayerMemoria = {});
int LockConditionCount(const ArcanumData& arcanum, bool isOtherPlayer = false,
                       const OtherPlayerAvatars& otherPlayerAvatars = {},
                       const OtherPlayerMemoria& otherPlayerMemoria = {});

/// The player has opened it, or the other player's profile lists it.
bool IsResonated(const ArcanumData& arcanum, bool isOtherPlayer = false,
                 const std::vector<int>& otherOpenArcanumIds = {});

} // namespace ArcanumUtility

} // namespace Orvel
