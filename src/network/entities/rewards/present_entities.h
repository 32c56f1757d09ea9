#pragma once

#include "engine/scene/lifetime.h"
#include "network/apis/rewards/present_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct ErrorData;
struct PresentPartyData;

/// The present box: two tabs, each loaded a page at a time.
class PresentsEntity : public Entity<PresentsEntity> {
public:
    struct PresentListEntity {
        /// Newest first.
        std::vector<Ref<PresentPresent>> Presents;
        /// Counts those not loaded too.
        int TotalCount = 0;
    };

    PresentsEntity(PresentTabType tab, const std::vector<Ref<PresentPresent>>& presents, int totalCount);

    /// Adds a page.
    void Update(PresentTabType tab, const std::vector<Ref<PresentPresent>>& presents, int totalCount);
    void Remove(PresentTabType tab, const std::vector<int>& ids, int totalCount);
    /// Logs an error, and is empty, for a tab that does not exist.
    Ref<PresentListEntity> GetTabList(PresentTabType tab) const;

    const Ref<PresentListEntity> NoDeadlinePresentList = New<PresentListEntity>();
    const Ref<PresentListEntity> HasDeadlinePresentList = New<PresentListEntity>();
};

/// The present party that is open, and its members' points.
class PresentPartyEntity : public Entity<PresentPartyEntity> {
public:
    explicit PresentPartyEntity(Row<PresentPartyData> party) : OpeningPresentParty(std::move(party)) {}

    /// Another event's members are dropped, so that the next `Request` fetches this one's.
    void SetPresentParty(Row<PresentPartyData> party);

    /// Fetches the members, once. When they are there already it calls back at once.
    void Request(Owner owner, std::function<void()> onResponse, std::function<void(Row<ErrorData>)> onError = {});
    bool IsMembersInitialized() const { return Members.has_value(); }
    void UpdateMembers(std::vector<Ref<PresentPartyMember>> members) { Members = std::move(members); }
    void UpdatePoint(int targetMemberId, int point);

    Row<PresentPartyData> OpeningPresentParty;
    std::optional<std::vector<Ref<PresentPartyMember>>> Members;
};

} // namespace Orvel
