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

} // namespace Orvel::GroupLinks
