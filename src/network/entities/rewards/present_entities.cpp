/*
 * Keeps the loaded presents of each tab sorted and free of repeated ids, and holds the member list
 * of one present party. A page goes through `Update`, which merges it into the tab's list, drops
 * expired deadline presents and then stores the caller's total; `Remove` ends with the same two
 * steps. On the party side, `Request` sends only while `Members` is unset, and `SetPresentParty`
 * unsets it when the party's id changes.
 */
#include "network/entities/rewards/present_entities.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/guild/present_party.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/present.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace Orvel {

namespace {

// Leaves `TotalCount` alone. Both callers assign the total after this, so presents dropped here do
// not lower it.
void DropExpired(PresentTabType tab, PresentsEntity::PresentListEntity& list)
{
    if (tab == PresentTabType::HasDeadline)
        std::erase_if(list.Presents, [](const auto& present) { return present->IsExpired(); });
}

/// Newest first, and of two at one time the higher id.
bool IsShownBefore(const Ref<PresentPresent>& a, const Ref<PresentPresent>& b)
{
    return a->InsertedAt != b->InsertedAt ? a->InsertedAt > b->InsertedAt : a->id > b->id;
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
    // The loaded list is in order already: only the page is sorted, then merged in. A present loaded before keeps
    // its place over the page's copy. Ids are unique, so the order is total and needs no stable sort.
    std::vector<Ref<PresentPresent>>& loaded = list->Presents;
    // `std::merge` needs both ranges in order, and `Presents` can be changed from outside through
    // `GetTabList`.
    if (!std::is_sorted(loaded.begin(), loaded.end(), IsShownBefore))
        std::sort(loaded.begin(), loaded.end(), IsShownBefore);
    // A page is small beside the list: the list is checked against the page's ids.
    std::unordered_set<int> pageIds;
    std::vector<Ref<PresentPresent>> fresh;
    // `insert` reports false for an id seen earlier in the page, so the first copy of a repeated
    // present is the one kept.
    for (const auto& present : presents)
        if (pageIds.insert(present->id).second)
            fresh.push_back(present);
    // With 9, 7 and 4 loaded and a page of 7 and 3, only 3 is left in `fresh`, and the list
    // becomes 9, 7, 4, 3 if their times fall in that order.
    for (const auto& present : loaded)
        if (pageIds.contains(present->id))
            std::erase_if(fresh, [&](const auto& added) { return added->id == present->id; });
    std::sort(fresh.begin(), fresh.end(), IsShownBefore);
    std::vector<Ref<PresentPresent>> merged;
    merged.reserve(loaded.size() + fresh.size());
    std::merge(std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()),
               std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()), std::back_inserter(merged),
               IsShownBefore);
    // The merge moved the elements out of `loaded`, so it has to be refilled before anything reads
    // the tab again.
    loaded = std::move(merged);
    DropExpired(tab, *list);
    list->TotalCount = totalCount;
}

void PresentsEntity::Remove(PresentTabType tab, const std::vector<int>& ids, int totalCount)
{
    const auto list = GetTabList(tab);
    if (!list)
        return;
    // Ids that are not loaded are passed over, but the total is still replaced.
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
    LogError("Invalid PresentTabType = {0}", tab);
    return nullptr;
}

void PresentPartyEntity::SetPresentParty(Row<PresentPartyData> party)
{
    const auto idOf = [](const Row<PresentPartyData>& row) { return row ? row->Id : 0; };
    // Compared by id, with 0 for no party, so a new row for the same party keeps its members. This
    // has to come before `party` is moved from.
    if (idOf(party) != idOf(OpeningPresentParty))
        Members.reset();
    OpeningPresentParty = std::move(party);
}

void PresentPartyEntity::Request(Owner owner, std::function<void()> onResponse,
                                 std::function<void(Row<ErrorData>)> onError)
{
    // Takes any arguments, so that the same callback serves the response and the direct call
    // below.
    const auto finish = [onResponse = std::move(onResponse)](const auto&...) {
        if (onResponse)
            onResponse();
    };
    if (IsMembersInitialized()) {
        finish();
        return;
    }
    PresentPartyTopRequest request;
    // A party must be set by now, since its id is read from the row.
    request.present_party_id = OpeningPresentParty->Id;
    QueueRequest(std::move(request), owner, finish, std::move(onError));
}

void PresentPartyEntity::UpdatePoint(int targetMemberId, int point)
{
    // Points that arrive before the members are loaded are dropped, and so are those of a member
    // who is not listed.
    if (!Members)
        return;
    if (const auto member = FindEquals(*Members, &PresentPartyMember::member_id, targetMemberId))
        member->UpdatePoint(point);
}

} // namespace Orvel
