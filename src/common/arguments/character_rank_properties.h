#pragma once

#include "view/properties.h"

namespace Orvel {

struct ArchiveCharacterRankUpRewardModel;

/// The arguments of "TownArchiveCharacterRankDialog". The star level and the highest power decide what can be
/// unlocked; the present power is only shown.
struct TownArchiveCharacterRankDialogProperties : Properties {
    BAG_ENTRY(int, CharacterId, "CharacterId")
    BAG_ENTRY(std::string, CharacterName, "CharacterName")
    /// The name of her rank.
    BAG_ENTRY(std::string, Title, "KeyTitle")
    BAG_ENTRY(int, StarLevel, "KeyStarLevel")
    BAG_ENTRY(int64_t, ViewCharacterTotalBattlePoint, "KeyViewCharacterTotalBattlePoint")
    BAG_ENTRY(int64_t, CheckCharacterTotalBattlePoint, "KeyCheckCharacterTotalBattlePoint")
};

/// What "TownArchiveCharacterRankDialog" hands back: the name of the rank that it shows as it closes.
struct PopTownArchiveCharacterRankDialogProperties : Properties {
    BAG_ENTRY(std::string, Title, "KeyTitle")
};

/// How a finished rank-up comes back to "TownArchiveCharacterRankDialog".
struct PopTownArchiveCharacterRankUpProperties : Properties {
    /// The name of the new rank.
    BAG_ENTRY(std::string, Title, "KeyTitle")
};

/// The arguments of "TownArchiveCharacterRankUp".
struct TownArchiveCharacterRankUpProperties : Properties {
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
    BAG_ENTRY(std::string, CharacterName, "KeyCharacterName")
    BAG_ENTRY(std::string, BeforeTitle, "KeyBeforeTitle")
    /// What she says of the new rank.
    BAG_ENTRY(std::string, Message, "KeyMessage")
    /// The new rank's number, which chooses her voice.
    BAG_ENTRY(int, Rank, "KeyRank")
    /// The movie that the step brought, or 0.
    BAG_ENTRY(int, MovieId, "MovieId")
    BAG_ENTRY(Ref<ArchiveCharacterRankUpRewardModel>, RewardModel, "RewardModel")
};

} // namespace Orvel
