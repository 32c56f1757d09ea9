/*
 * Declares the requests and responses for the present box and the present party. The box is split
 * into tabs, told apart by type, and its list is fetched piece by piece through an offset.
 * Responses other than the history update shared entities in OnAfterDeserialize. The history stays
 * in its response for the caller to read.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/rewards/present_records.h"

namespace Orvel {

struct PresentHistoryResponse : ApiResponse {
    std::vector<Ref<PresentPresent>> presents;
    FIELDS(presents)
};

struct PresentHistoryRequest : ApiRequest<PresentHistoryResponse> {
    static constexpr std::string_view Path = "/api/present/history";
};

struct PresentListResponse : ApiResponse {
    std::vector<Ref<PresentPresent>> presents;
    // Counts the tab as a whole, while presents may hold just the part that starts at the
    // request's offset. Comparing the two tells whether more can be fetched.
    int total_count = 0;
    int type = 0;
    FIELDS(presents, total_count, type)

    Orvel::PresentTabType PresentTabType() const { return static_cast<Orvel::PresentTabType>(type); }
    // Relies on type as well as presents, because the entity files them by tab.
    void OnAfterDeserialize() override;
};

struct PresentListRequest : ApiRequest<PresentListResponse> {
    static constexpr std::string_view Path = "/api/present/list";
    /// How many of the tab's presents are held already.
    int offset = 0;
    // Must name the same tab that offset was counted in, since each tab has its own count.
    int type = 0;
    FIELDS(offset, type)
};

struct PresentReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Left alone by OnAfterDeserialize, as is has_expired. Both are there for the caller to show.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    /// Some of those asked for had expired.
    bool has_expired = false;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    // Can be shorter than the request's present_ids when has_expired is set, so use this list to
    // tell what was really received.
    std::vector<int> received_present_ids;
    int total_count = 0;
    int type = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, has_expired, opened_sub_unit_memorias, received_present_ids, total_count,
           type, updated_items)

    Orvel::PresentTabType PresentTabType() const { return static_cast<Orvel::PresentTabType>(type); }
    // Needs the PresentsEntity that a PresentListResponse makes.
    void OnAfterDeserialize() override;
};

struct PresentReceiveRequest : ApiRequest<PresentReceiveResponse> {
    static constexpr std::string_view Path = "/api/present/receive";
    std::vector<int> present_ids;
    // One type covers all the present_ids, so presents from different tabs need separate requests.
    int type = 0;
    FIELDS(present_ids, type)
};

struct PresentPartyPresentResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Becomes the member's point as it stands. With before_point 120 and after_point 150 the
    // present was worth 30, and the member ends at 150. before_point is not stored and serves
    // those who show the change.
    int after_point = 0;
    int before_point = 0;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    int target_member_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, after_point, before_point, converted_items, target_member_id, updated_items)

    void OnAfterDeserialize() override;
};

/// Gives medals to a member.
struct PresentPartyPresentRequest : ApiRequest<PresentPartyPresentResponse> {
    static constexpr std::string_view Path = "/api/present_party/present";
    /// The player's holding of each medal given.
    std::vector<Ref<ItemEntity>> current_items;
    // The medals being given away, kept apart from current_items, which states what the player
    // holds.
    std::vector<Ref<ItemEntity>> present_items;
    int target_member_id = 0;
    FIELDS(current_items, present_items, target_member_id)
};

struct PresentPartyTopResponse : ApiResponse {
    // Handed to PresentPartyEntity, which must exist by the time this response is read.
    std::vector<Ref<PresentPartyMember>> members;
    FIELDS(members)

    void OnAfterDeserialize() override;
};

struct PresentPartyTopRequest : ApiRequest<PresentPartyTopResponse> {
    static constexpr std::string_view Path = "/api/present_party/top";
    int present_party_id = 0;
    FIELDS(present_party_id)
};

} // namespace Orvel
