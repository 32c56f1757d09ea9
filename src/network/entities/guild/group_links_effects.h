#pragma once

#include <vector>

namespace Orvel {

/// Something that happened on the boards, and waits to be celebrated.
class IGroupLinksEffect {
public:
    explicit IGroupLinksEffect(int id) : Id(id) {}
    virtual ~IGroupLinksEffect() = default;

    /// Of the board; for `GetCardGroupLinksEffect`, of the card.
    int Id;
};

class GetCardGroupLinksEffect : public IGroupLinksEffect {
public:
    using IGroupLinksEffect::IGroupLinksEffect;
};

/// A change of a board's skill, and the cards that brought it about.
class SkillGroupLinksEffect : public IGroupLinksEffect {
public:
    SkillGroupLinksEffect(int id, std::vector<int> cardIds)
        : IGroupLinksEffect(id), GroupLinksCardIds(std::move(cardIds))
    {
    }

    std::vector<int> GroupLinksCardIds;
};

/// The skill reached its first tier.
class ReleaseSkillGroupLinksEffect : public SkillGroupLinksEffect {
public:
    using SkillGroupLinksEffect::SkillGroupLinksEffect;
};

/// The skill rose in any other way.
class RankupSkillGroupLinksEffect : public SkillGroupLinksEffect {
public:
    using SkillGroupLinksEffect::SkillGroupLinksEffect;
};

/// Every frame holds a card of the player's own.
class CompleteSkillGroupLinksEffect : public IGroupLinksEffect {
public:
    using IGroupLinksEffect::IGroupLinksEffect;
};

} // namespace Orvel
