#pragma once

#include <cstdint>
#include <vector>

namespace Orvel {

enum class AllUnitDeckType : int32_t;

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

struct OpenedMainUnitAvatarMessage {};

struct UpdateAvatarFragmentMessage {};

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
