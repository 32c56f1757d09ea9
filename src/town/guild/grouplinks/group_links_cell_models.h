#pragma once

#include "network/entities/guild/group_links_cache.h"

namespace Orvel {
struct GroupLinksData;
struct GroupLinksGuildMemberCard;
} // namespace Orvel

namespace Orvel::GroupLinks {

/// One board of the board list.
struct GroupLinksBannerCellModel {
    /// Reads the board's picture from the entity.
    GroupLinksBannerCellModel(const GroupLinksData& board, std::vector<int> filterIds);

    Ref<const GroupLinksCache> GroupLinks;
    int MaxCardsNum = 0;
    int SetCardsNum = 0;
    bool HasActivationSkill = false;
    bool IsComplete = false;
    bool IsBorrow = false;
    /// The boards of the list it belongs to, which the board screen pages through.
    std::vector<int> FilterIds;
};

/// The tier that a board's banner and screen show: the one in effect, else the next. A board without tiers has
/// neither, and shows no description, rank 0 of 0, in the look of a tier not reached.
struct ShownGroupLinksSkill {
    explicit ShownGroupLinksSkill(const GroupLinksCache& cache);

    bool IsReached() const { return Rank >= 1; }

    std::string Description;
    int Rank = 0;
    int TierCount = 0;
};

/// A card that could fill a frame: the player's own, or a guild member's copy.
class GroupLinksSelectCellModel {
public:
    /// A member's copy. The lender of the board's borrowed card shows the level it had when it was borrowed.
    GroupLinksSelectCellModel(int groupLinksId, int groupLinksCardId, const GroupLinksGuildMemberCard& card);
    /// The player's own.
    GroupLinksSelectCellModel(int groupLinksCardId, int level, bool isSelected);

    void Update(bool isSelected, bool forceUpdateForDefaultSelect);

    /// It fills the frame now.
    bool IsDefaultSelected = false;
    int GroupLinksCardId = 0;
    /// Empty, and 0, for the player's own.
    std::string BorrowingPlayerId;
    int BorrowingWorldId = 0;
    int Level = 0;
    std::string PlayerName;
    bool IsSelf = false;
    /// The one the player has picked.
    bool IsSelected = false;
    int Index = 0;
};

} // namespace Orvel::GroupLinks
