/*
 * Gathers what one card board shows: its table data, the borrowed and owned cards that fill it,
 * and the skill tiers those cards reach. The constructor does all the work in a fixed order, since
 * each step reads what earlier ones stored.
 */
#include "network/entities/guild/group_links_cache.h"

#include "base/containers/collections.h"

namespace Orvel {
namespace {

GroupLinksFrameCard ToFrameCard(const auto& card, bool isBorrow)
{
    return {card->group_links_card_id, card->CardName(), card->level, card->MaxLevel(), isBorrow};
}

} // namespace

GroupLinksCache::GroupLinksCache(int groupLinksId, const GroupLinksBorrowingCards& borrowingCards,
                                 const GroupLinksPlayerCards& playerGroupLinksCards)
{
    const auto board = Table<GroupLinksData>().FirstOrDefaultWithErrorLog(groupLinksId);
    // An unknown id leaves the members at their defaults.
    if (!board)
        return;
    const auto boardCardIds = Select(board->Cards(), &GroupLinksCardData::Id);
    GroupLinksId = board->Id;
    GroupLinksName = board->Name;
    MaxFrameSetCardCount = Count(boardCardIds);
    GroupLinksSkillMappings = board->SkillMappings();
    GroupLinksFrames = board->Frames();

    // Borrowed cards must go in first, because `IsBorrowCard` searches the list being built. If
    // card 2 is both borrowed and owned, only the borrowed copy is listed, and its level counts.
    for (const auto& card : borrowingCards) {
        if (card->group_links_id == groupLinksId)
            GroupLinksFrameCards.push_back(ToFrameCard(card, true));
    }
    for (const auto& card : playerGroupLinksCards) {
        if (Contains(boardCardIds, card->group_links_card_id) && !IsBorrowCard(card->group_links_card_id))
            GroupLinksFrameCards.push_back(ToFrameCard(card, false));
    }
    // Borrowed cards count too: a board of 1, 2, 3 is complete with 2 borrowed and 1 and 3 owned.
    IsCompleteCards =
        Except(boardCardIds, Select(GroupLinksFrameCards, &GroupLinksFrameCard::GroupLinksCardId)).empty();
    FindSkills();
}

bool GroupLinksCache::IsBorrowCard(int groupLinksCardId) const
{
    return Any(GroupLinksFrameCards,
               [&](const auto& card) { return card.IsBorrow && card.GroupLinksCardId == groupLinksCardId; });
}

int GroupLinksCache::TotalFrameSetCardCount() const
{
    return Count(GroupLinksFrameCards);
}

int GroupLinksCache::TotalFrameSetCardLevel() const
{
    return Sum(GroupLinksFrameCards, &GroupLinksFrameCard::Level);
}

void GroupLinksCache::FindSkills()
{
    // Stays in place when no tier is left to reach.
    NextActivationSkill.Rank = Count(GroupLinksSkillMappings);
    for (int index = 0; index < Count(GroupLinksSkillMappings); ++index) {
        const auto& tier = GroupLinksSkillMappings[index];
        // Expects tiers in rising order of cards needed. With tiers at 2, 4 and 6 and 3 cards set,
        // the current skill is the first tier with rank 1, and the next is the second, also with
        // rank 1, the number of tiers before it.
        if (tier->EffectiveNumberOfCards <= TotalFrameSetCardCount())
            CurrentActivationSkill = {tier, index + 1};
        else if (!NextActivationSkill.IsValid())
            NextActivationSkill = {tier, index};
    }
}

} // namespace Orvel
