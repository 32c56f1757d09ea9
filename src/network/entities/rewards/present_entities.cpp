#include "network/entities/rewards/present_entities.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/guild/present_party.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/present.h"

namespace Orvel {

namespace {

void DropExpired(PresentTabType tab, PresentsEntity::PresentListEntity& list)
{
    if (tab == PresentTabType::HasDeadline)
        std::erase_if(list.Presents, [](const auto& present) { return present->IsExpired(); });
}

} // namespace

PresentsEntity::PresentsEntity(PresentTabType tab, const std::vector<Ref<PresentPresent>>& presents, int totalCount)
{
    Update(tab, presents, totalCount);
}

void PresentsEntity::Update(PresentTabType tab, const std::vector<Ref<PresentPresent>>& presents, int totalCount)
{
    const auto list = GetTabList(tab);
    if (!list)
        return;
    const auto merged = Distinct(Concat(list->Presents, presents), &PresentPresent::id);
    list->Presents = OrderBy(merged, Descending(&PresentPresent::InsertedAt), Descending(&PresentPresent::id));
    DropExpired(tab, *list);
    list->TotalCount = totalCount;
}

void PresentsEntity::Remove(PresentTabType tab, const std::vector<int>& ids, int totalCount)
{
    const auto list = GetTabList(tab);
    if (!list)
        return;
    std::erase_if(list->Presents, [&](const auto& present) { return Contains(ids, present->id); });
    DropExpired(tab, *list);
    list->TotalCount = totalCount;
}

Ref<PresentsEntity::PresentListEntity> PresentsEntity::GetTabList(PresentTabType tab) const
{
    switch (tab) {
    case PresentTabType::NoDeadline: return NoDeadlinePresentList;
    case PresentTabType::HasDeadline: return HasDeadlinePresentList;
    }
    LogError("Invalid PresentTabType = {}", tab);
    return nullptr;
}

void PresentPartyEntity::Request(Owner owner, std::function<void()> onResponse,
                                 std::function<void(Row<ErrorData>)> onError)
{
    const auto finish = [onResponse = std::move(onResponse)](const auto&...) {
        if (onResponse)
            onResponse();
    };
    if (IsMembersInitialized()) {
        finish();
        return;
    }
    PresentPartyTopRequest request;
    request.present_party_id = OpeningPresentParty->Id;
    QueueRequest(std::move(request), owner, finish, std::move(onError));
}

void PresentPartyEntity::UpdatePoint(int targetMemberId, int point)
{
    if (!Members)
        return;
    if (const auto member = FindEquals(*Members, &PresentPartyMember::member_id, targetMemberId))
        member->UpdatePoint(point);
}

} // namespace Orvel
