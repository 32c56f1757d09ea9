#include "town/guild/grouplinks/group_links_cell_models.h"

#include "base/containers/collections.h"
#include "masterdata/guild/group_links.h"
#include "network/entities/guild/group_links_entity.h"

namespace Orvel::GroupLinks {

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

void GroupLinksSelectCellModel::Update(bool isSelected, bool forceUpdateForDefaultSelect)
{
    IsSelected = isSelected;
    if (forceUpdateForDefaultSelect)
        IsDefaultSelected = isSelected;
}

} // namespace Orvel::GroupLinks
