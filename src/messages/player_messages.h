#pragma once

#include <cstdint>

namespace Orvel {

enum class GameMode : int32_t;
struct PlayerUnsignedWorldListResponse;

/// The player's record or coins changed.
struct UpdatePlayerEntityMessage {};

struct PlayerRankUpMessage {
    int BeforeRank = 0;
    int AfterRank = 0;
};

struct PlayerVipLevelUpMessage {
    int BeforeVipLevel = 0;
    int AfterVipLevel = 0;
};

struct UpdatePlayerSetListEntityMessage {
    Orvel::GameMode GameMode{};
};

struct UpdatePlayerPassportEntityMessage {};

struct UpdatePlayerProfileFrameMessage {};

/// The server has listed the worlds in which the player has an account; the tutorial's progress records them.
struct PlayerWorldsListedMessage {
    const PlayerUnsignedWorldListResponse* Response = nullptr;
};

/// A tutorial sequence was finished.
struct UpdatePlayerTutorialEntityMessage {
    int TutorialId = 0;
};

} // namespace Orvel
