#pragma once

#include <cstdint>
#include <vector>

namespace Orvel {

enum class AllUnitDeckType : int32_t;
class IPlayerUnit;
class UnitUpdateDifference;

/// Asks that the unit list be fetched from the server again.
struct UpdateUnitMessage {
    bool IsBlockTap = false;
};

/// Units changed.
struct UpdatedUnitMessage {
    bool IsAfterResponseUnitList = false;
};

struct UnitOpenedMessage {};

struct UnitAvatarUpgradedMessage {};

/// A main unit now wears this avatar, or 0 when none changed.
struct MainUnitAvatarChangedMessage {
    int AvatarId = 0;
};

struct OpenedMainUnitAvatarMessage {};

struct UpdateAvatarFragmentMessage {};

/// A unit's parameters changed by what the player did: the parameter box shows how.
struct UnitParametersChangedMessage {
    const UnitUpdateDifference* Difference = nullptr;
};

/// An avatar was opened, and the unit now wears it.
struct UnitAvatarOpenedMessage {
    const IPlayerUnit* Unit = nullptr;
};

/// The player has just collected the last fragment of an avatar.
struct OpenUnitAvatarEnqueueMessage {
    int AvatarId = 0;
};

struct UpdateCenterSkillMessage {};

struct UpdatedDeckMessage {
    int DeckNumber = 0;
};

struct UpdatedDeckAssignmentEditMessage {
    std::vector<int> DeckNumbers;
};

struct UpdateAllUnitDeckMessage {
    AllUnitDeckType DeckType{};
};

struct UpdatePvpDeckMessage {};

struct UpdatePvpExDeckMessage {};

} // namespace Orvel
