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

/// One frame of a board in its detail: the card that stands in it, or the one that could.
struct DetailCardListCellModel {
    DetailCardListCellModel(int groupLinksId, int groupLinksCardId);

    int GroupLinksId = 0;
    int GroupLinksCardId = 0;
    bool IsSet = false;
    std::string CardName;
    int CurrentLevel = 0;
    int MaxLevel = 0;
    bool IsBorrow = false;
    /// The player's own fragments of the card, once it is set.
    int Quantity = 0;
};

/// One tier of a board's skill in its detail.
struct DetailSkillListCellModel {
    DetailSkillListCellModel(Row<GroupLinksSkillMappingData> skill, int rank, const GroupLinksSkill& currentSkill,
                             int sumLevel);

    Row<GroupLinksSkillMappingData> Skill;
    /// From 1, in table order.
    int Rank = 0;
    bool IsActivation = false;
    bool IsOpened = false;
    int SumLevel = 0;
};

/// One board whose skill is in effect.
struct GroupLinksSkillCellModel {
    std::string GroupLinksName;
    GroupLinksSkill Skill;
    int SumLevel = 0;
};

/// The order of the frames in a board's detail: the graduates first, in the order they left, then by generation and
/// reading, keeping the board's order among equals.
std::vector<DetailCardListCellModel> SortedFrames(const GroupLinksCache& cache);
/// The tier in effect first, then those not reached, then those below it.
std::vector<DetailSkillListCellModel> SortedTiers(const GroupLinksCache& cache);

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
