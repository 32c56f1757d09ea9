/*
 * Defines the messages for enhancing, awakening, favouriting and making memoria cards, claiming
 * their missions, and spending rainbow fragments. Each request names its path and, through
 * ApiRequest, the response type that answers it. FIELDS lists the members that travel; what a
 * response works out for itself stays outside it. Each response overrides OnAfterDeserialize to
 * pass what it brought to the shared stores, so a new member that changes the player's data needs
 * a line there as well as in FIELDS.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

// The main units come back along with the card and the items, because a card's level can change
// the parameters of the units. OnAfterDeserialize stores all of them.
struct MemoriaEnhanceResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<MemoriaMemoria> memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    FIELDS(achieved_missions, memoria, updated_items, updated_main_units)

    void OnAfterDeserialize() override;
};

struct MemoriaEnhanceRequest : ApiRequest<MemoriaEnhanceResponse> {
    static constexpr std::string_view Path = "/api/memoria/enhance";
    int enhance_count = 0;
    /// The level afterwards.
    int enhanced_level = 0;
    int memoria_id = 0;
    /// The materials, then money.
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(enhance_count, enhanced_level, memoria_id, use_items)
};

struct MemoriaAwakenResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<MemoriaMemoria> memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    FIELDS(achieved_missions, memoria, updated_items, updated_main_units)

    /// Of the centre of the first deck that changed, if any. The dialog shows it after the awakening.
    Ref<UnitUpdateDifference> Diff;

    // Fills Diff, which is not in FIELDS because it is worked out here from the updated main units
    // rather than sent.
    void OnAfterDeserialize() override;
};

struct MemoriaAwakenRequest : ApiRequest<MemoriaAwakenResponse> {
    static constexpr std::string_view Path = "/api/memoria/awaken";
    /// The count afterwards.
    int awakening_count = 0;
    int memoria_id = 0;
    // What the awakening spends. The handler takes the new stock from updated_items in the
    // response, not from this list.
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(awakening_count, memoria_id, use_items)
};

// Brings a list of favourite ids rather than one card, so the store is updated from the server's
// list and the handler needs nothing from the request.
struct MemoriaChangeFavoriteResponse : ApiResponse {
    std::vector<int> favorite_memoria_ids;
    FIELDS(favorite_memoria_ids)

    void OnAfterDeserialize() override;
};

struct MemoriaChangeFavoriteRequest : ApiRequest<MemoriaChangeFavoriteResponse> {
    static constexpr std::string_view Path = "/api/memoria/change_favorite";
    bool is_favorite = false;
    int memoria_id = 0;
    FIELDS(is_favorite, memoria_id)
};

struct MemoriaMakeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Not applied by OnAfterDeserialize, which takes the stock from updated_items alone. Code that
    // wants to show the conversions has to read them from the response.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<MemoriaMemoria> memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, memoria, updated_items)

    void OnAfterDeserialize() override;
};

/// Makes a card from its fragments.
struct MemoriaMakeRequest : ApiRequest<MemoriaMakeResponse> {
    static constexpr std::string_view Path = "/api/memoria/make";
    // Names the fragment, not the card. The card that was made arrives in the response.
    int memoria_fragment_id = 0;
    FIELDS(memoria_fragment_id)
};

// Carries the mission's id because the handler marks that mission in the store and sees only the
// response.
struct MemoriaMissionOpenSkillResponse : ApiResponse {
    int memoria_mission_id = 0;
    FIELDS(memoria_mission_id)

    void OnAfterDeserialize() override;
};

/// Claims a mission whose reward is the card's awakening bonus.
struct MemoriaMissionOpenSkillRequest : ApiRequest<MemoriaMissionOpenSkillResponse> {
    static constexpr std::string_view Path = "/api/memoria_mission/open_skill";
    int memoria_mission_id = 0;
    FIELDS(memoria_mission_id)
};

// Applies the same mission update as the open-skill response, then the items and the achieved
// missions.
struct MemoriaMissionReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    int memoria_mission_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, memoria_mission_id, updated_items)

    void OnAfterDeserialize() override;
};

/// Claims a mission whose reward is items.
struct MemoriaMissionReceiveRequest : ApiRequest<MemoriaMissionReceiveResponse> {
    static constexpr std::string_view Path = "/api/memoria_mission/receive";
    int memoria_mission_id = 0;
    FIELDS(memoria_mission_id)
};

// Brings no avatar: what the handler changes is the item stock and the missions.
struct RainbowFragmentAvatarResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, updated_items)

    void OnAfterDeserialize() override;
};

/// Turns rainbow fragments into an avatar's.
struct RainbowFragmentAvatarRequest : ApiRequest<RainbowFragmentAvatarResponse> {
    static constexpr std::string_view Path = "/api/rainbow_fragment/avatar";
    int avatar_fragment_count = 0;
    int avatar_id = 0;
    /// What is spent: the rainbow fragments of the target's rarity, then those for any rarity.
    std::vector<Ref<ItemEntity>> rainbow_fragment_info;
    FIELDS(avatar_fragment_count, avatar_id, rainbow_fragment_info)
};

// Has the same members as MemoriaMakeResponse and is applied in the same steps, so a change to one
// handler usually concerns the other.
struct RainbowFragmentMemoriaResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<MemoriaMemoria> memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, memoria, updated_items)

    void OnAfterDeserialize() override;
};

/// Turns rainbow fragments into a card's, which may make the card.
struct RainbowFragmentMemoriaRequest : ApiRequest<RainbowFragmentMemoriaResponse> {
    static constexpr std::string_view Path = "/api/rainbow_fragment/memoria";
    int memoria_fragment_count = 0;
    // The target is named by its fragment, as in MemoriaMakeRequest, whereas the sub-unit request
    // names the memoria itself.
    int memoria_fragment_id = 0;
    std::vector<Ref<ItemEntity>> rainbow_fragment_info;
    FIELDS(memoria_fragment_count, memoria_fragment_id, rainbow_fragment_info)
};

struct RainbowFragmentSubUnitMemoriaResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<SubUnitMemoriaSubUnitMemoria> opened_sub_unit_memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, opened_sub_unit_memoria, updated_items)

    void OnAfterDeserialize() override;
};

/// Turns rainbow fragments into a sub-unit memoria's, which may unlock it.
struct RainbowFragmentSubUnitMemoriaRequest : ApiRequest<RainbowFragmentSubUnitMemoriaResponse> {
    static constexpr std::string_view Path = "/api/rainbow_fragment/sub_unit_memoria";
    std::vector<Ref<ItemEntity>> rainbow_fragment_info;
    int sub_unit_memoria_fragment_count = 0;
    int sub_unit_memoria_id = 0;
    FIELDS(rainbow_fragment_info, sub_unit_memoria_fragment_count, sub_unit_memoria_id)
};

} // namespace Orvel
