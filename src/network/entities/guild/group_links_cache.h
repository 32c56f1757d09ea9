#pragma once

#include "network/apis/guild/group_links_records.h"

namespace Orvel {

using GroupLinksPlayerCards = std::vector<Ref<GroupLinksPlayerGroupLinksCard>>;
using GroupLinksBorrowingCards = std::vector<Ref<GroupLinksBorrowingCard>>;
using GroupLinksReturnedCards = std::vector<Ref<GroupLinksReturnedBorrowingCard>>;

/// A card that stands on a board.
struct GroupLinksFrameCard {
    int GroupLinksCardId = 0;
    std::string CardName;
    int Level = 0;
    int MaxLevel = 0;
    bool IsBorrow = false;
};

/// One tier of a board's skill.
struct GroupLinksSkill {
    Row<GroupLinksSkillMappingData> Skill;
    int Rank = 0;

    bool IsValid() const { return static_cast<bool>(Skill); }
};

/// One board as it stands with the given cards. It is replaced when they change, never updated.
class GroupLinksCache {
public:
    /// The borrowed cards may be those of every board. An unknown board is logged, and leaves every field empty.
    GroupLinksCache(int groupLinksId, const GroupLinksBorrowingCards& borrowingCards,
                    const GroupLinksPlayerCards& playerGroupLinksCards);

    bool IsBorrowCard(int groupLinksCardId) const;
    int TotalFrameSetCardCount() const;
    int TotalFrameSetCardLevel() const;

    int GroupLinksId = 0;
    std::string GroupLinksName;
    /// Every card that has started is set, borrowed or not.
    bool IsCompleteCards = false;
    int MaxFrameSetCardCount = 0;
    /// The borrowed one first.
    std::vector<GroupLinksFrameCard> GroupLinksFrameCards;
    /// Its rank counts from 1, and is 0 while no tier is in effect.
    GroupLinksSkill CurrentActivationSkill;
    /// Its rank is the number of tiers listed before it.
    GroupLinksSkill NextActivationSkill;
    Rows<GroupLinksFrameData> GroupLinksFrames;
    Rows<GroupLinksSkillMappingData> GroupLinksSkillMappings;

private:
    void FindSkills();
};

} // namespace Orvel
