/*
 * Turns boards, cards and skill tiers into the values that list cells show. The numbers and flags
 * are copied as a model is built, so a later change of the board's cache needs new models.
 * SortedFrames and SortedTiers build the rows of a board's detail and fix their order. The select
 * models can change afterwards, through Update.
 */
#include "town/guild/grouplinks/group_links_cell_models.h"

#include "base/containers/collections.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/units/character.h"
#include "network/entities/guild/group_links_entity.h"

namespace Orvel::GroupLinks {

// GroupLinks is declared first in the struct, so it is set before the members that read from it;
// moving its declaration below them would make them read a reference not yet set. IsBorrow is true
// as soon as one set card is borrowed.
GroupLinksBannerCellModel::GroupLinksBannerCellModel(const GroupLinksData& board, std::vector<int> filterIds)
    : GroupLinks(EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(board.Id)),
      MaxCardsNum(GroupLinks->MaxFrameSetCardCount),
      SetCardsNum(GroupLinks->TotalFrameSetCardCount()),
      HasActivationSkill(GroupLinks->CurrentActivationSkill.IsValid()),
      IsComplete(GroupLinks->IsCompleteCards),
      IsBorrow(AnyEquals(GroupLinks->GroupLinksFrameCards, &GroupLinksFrameCard::IsBorrow, true)),
      FilterIds(std::move(filterIds))
{
}

ShownGroupLinksSkill::ShownGroupLinksSkill(const GroupLinksCache& cache)
    : TierCount(static_cast<int>(cache.GroupLinksSkillMappings.size()))
{
    const GroupLinksSkill& shown =
        cache.CurrentActivationSkill.IsValid() ? cache.CurrentActivationSkill : cache.NextActivationSkill;
    if (!shown.IsValid())
        return;
    Description = shown.Skill->SkillDescriptionLong();
    Rank = shown.Rank;
}

// A card that is set is described by the board's frame card, one that is not by the table. In the
// second case CurrentLevel stays 0, which makes the cell show the level as empty.
DetailCardListCellModel::DetailCardListCellModel(int groupLinksId, int groupLinksCardId)
    : GroupLinksId(groupLinksId), GroupLinksCardId(groupLinksCardId)
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    const auto cache = boards->GetGroupLinksCache(groupLinksId);
    if (const auto frameCard = TryFirst(cache->GroupLinksFrameCards, [&](const GroupLinksFrameCard& card) {
            return card.GroupLinksCardId == groupLinksCardId;
        })) {
        IsSet = true;
        CardName = frameCard->CardName;
        CurrentLevel = frameCard->Level;
        MaxLevel = frameCard->MaxLevel;
        IsBorrow = frameCard->IsBorrow;
        const auto own = boards->GetPlayerGroupLinksCard(groupLinksCardId);
        // A card can be set without the player owning it, as when it is borrowed; that counts as 0
        // fragments.
        Quantity = own ? own->fragment_quantity : 0;
        return;
    }
    const auto card = Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(groupLinksCardId);
    if (!card)
        return;
    CardName = card->BrowseName();
    const auto levels = card->Levels();
    // The last row gives the maximum, so this relies on the levels coming in rising order: rows 1
    // to 5 give 5.
    MaxLevel = levels.empty() ? 0 : levels.back()->Level;
}

// With the current skill at rank 2, tier 1 is opened, tier 2 is both opened and active, and tier 3
// is neither.
DetailSkillListCellModel::DetailSkillListCellModel(Row<GroupLinksSkillMappingData> skill, int rank,
                                                   const GroupLinksSkill& currentSkill, int sumLevel)
    : Skill(std::move(skill)),
      Rank(rank),
      IsActivation(rank == currentSkill.Rank),
      IsOpened(currentSkill.Rank >= rank),
      SumLevel(sumLevel)
{
}

std::vector<DetailCardListCellModel> SortedFrames(const GroupLinksCache& cache)
{
    std::vector<DetailCardListCellModel> models;
    for (const auto& frame : cache.GroupLinksFrames)
        models.emplace_back(cache.GroupLinksId, frame->GroupLinksCardId);
    // A frame whose card has not started, or names no member, goes last.
    const auto characterOf = [](const DetailCardListCellModel& model) {
        const auto card = Table<GroupLinksCardData>().FirstOrDefault(model.GroupLinksCardId);
        return card ? card->Character() : nullptr;
    };
    // False sorts before true, so frames with a character lead and, among those, the ones no
    // longer joined. Later keys break ties only: of two graduates the one who left earlier comes
    // first, whatever their generations. Each key tests for a missing character again, because it
    // is worked out for those frames too.
    return OrderBy(
        models, [&](const auto& model) { return !characterOf(model); },
        [&](const auto& model) { return characterOf(model) && characterOf(model)->IsJoin(); },
        [&](const auto& model) {
            return characterOf(model) ? characterOf(model)->GraduateAtForSort() : DateTimeOffset::MaxValue();
        },
        [&](const auto& model) { return characterOf(model) ? characterOf(model)->Generation : 0; },
        [&](const auto& model) { return characterOf(model) ? characterOf(model)->Phonetic : std::string(); });
}

std::vector<DetailSkillListCellModel> SortedTiers(const GroupLinksCache& cache)
{
    std::vector<DetailSkillListCellModel> models;
    int rank = 0;
    for (const auto& skill : cache.GroupLinksSkillMappings)
        models.emplace_back(skill, ++rank, cache.CurrentActivationSkill, cache.TotalFrameSetCardLevel());
    return OrderBy(models, [](const DetailSkillListCellModel& model) {
        // With four tiers and rank 2 in effect the keys are 2, 0, 1, 1, so the ranks come out as
        // 2, 3, 4, 1. IsActivation is tested first because the active tier counts as opened too.
        return model.IsActivation ? 0 : model.IsOpened ? 2 : 1;
    });
}

GroupLinksSelectCellModel::GroupLinksSelectCellModel(int groupLinksId, int groupLinksCardId,
                                                     const GroupLinksGuildMemberCard& card)
    : GroupLinksCardId(groupLinksCardId),
      BorrowingPlayerId(card.player_id),
      BorrowingWorldId(card.world_id),
      Level(card.level),
      PlayerName(card.name)
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    IsDefaultSelected = IsSelected =
        boards->IsBorrowingPlayer(groupLinksId, groupLinksCardId, card.player_id, card.world_id);
    if (IsSelected) {
        const auto cache = boards->GetGroupLinksCache(groupLinksId);
        if (const auto borrowed =
                TryFirst(cache->GroupLinksFrameCards, [](const auto& frameCard) { return frameCard.IsBorrow; }))
            Level = borrowed->Level;
    }
}

GroupLinksSelectCellModel::GroupLinksSelectCellModel(int groupLinksCardId, int level, bool isSelected)
    : IsDefaultSelected(isSelected),
      GroupLinksCardId(groupLinksCardId),
      Level(level),
      IsSelf(true),
      IsSelected(isSelected)
{
}

// A plain pick moves IsSelected alone, so the card that fills the frame keeps its own mark; the
// force flag moves both.
void GroupLinksSelectCellModel::Update(bool isSelected, bool forceUpdateForDefaultSelect)
{
    IsSelected = isSelected;
    if (forceUpdateForDefaultSelect)
        IsDefaultSelected = isSelected;
}

} // namespace Orvel::GroupLinks
