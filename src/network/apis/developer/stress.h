/*
 * Declares the request and answer types for the routes under /api/stress. A tool sends a request
 * to its Path, and the answer type named in ApiRequest receives what the server reports, often as
 * ids that the tool can work with. The plain structs at the top are not calls of their own: they
 * are nested records that the calls below hold through Ref. Numbers start at 0 and lists empty, so
 * a value missing from an answer looks the same as a real 0.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/appearance_records.h"

// For load tests: each puts a test player into a prepared state. The game itself sends none of these.

namespace Orvel {

// Nested in the answer of StressEquipmentVariousInitializeRequest, beside the lists for remaking
// and selling.
struct StressEquipmentVariousInitializeResponseDisassemblyEquipment {
    int change_quantity = 0;
    int equipment_fragment_id = 0;
    int player_equipment_id = 0;
    FIELDS(change_quantity, equipment_fragment_id, player_equipment_id)
};

// Names a player by id and world together; StressInitSetInitialDataRequest sends a list of these.
struct StressInitSetInitialDataRequestPlayerIdAndWorldIdList {
    std::string player_id;
    int world_id = 0;
    FIELDS(player_id, world_id)
};

// The same two fields as the entry for the initial data, but a type of its own, so a change to one
// call leaves the other alone.
struct StressRaidCreateGuildRequestMemberPlayers {
    std::string player_id;
    int world_id = 0;
    FIELDS(player_id, world_id)
};

// The single main unit record of StressUnitInitializeResponse; item_type and item_id together name
// an item.
struct StressUnitInitializeResponseMainUnit {
    int battle_skill_id = 0;
    int change_main_unit = 0;
    int item_id = 0;
    int item_type = 0;
    FIELDS(battle_skill_id, change_main_unit, item_id, item_type)
};

struct StressUnitInitializeResponseSubUnits {
    int character_id = 0;
    bool is_character_rank_up = false;
    // Marks a main unit within the sub_units list, although the answer also has a separate
    // main_unit record.
    bool is_main_unit = false;
    std::vector<int> player_equipment_ids;
    int unit_id = 0;
    int upgrade_avatar_id = 0;
    FIELDS(character_id, is_character_rank_up, is_main_unit, player_equipment_ids, unit_id, upgrade_avatar_id)
};

struct StressArcanumInitializeResponse : ApiResponse {
    std::vector<int> arcanum_ids;
    FIELDS(arcanum_ids)
};

struct StressArcanumInitializeRequest : ApiRequest<StressArcanumInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/arcanum/initialize";
};

struct StressBackstageInitializeResponse : ApiResponse {
    int box_lunch_id = 0;
    int need_coin_for_gauge_extend = 0;
    int sub_unit_id = 0;
    FIELDS(box_lunch_id, need_coin_for_gauge_extend, sub_unit_id)
};

struct StressBackstageInitializeRequest : ApiRequest<StressBackstageInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/backstage/initialize";
};

// Gathers the pieces of a deck in one answer: set lists come as full records, the others only as
// ids.
struct StressDeckInitializeResponse : ApiResponse {
    std::vector<int> memoria_ids;
    int music_id = 0;
    std::vector<Ref<SetListPlayerSetList>> set_lists;
    std::vector<int> skill_ids;
    std::vector<int> sub_unit_ids;
    FIELDS(memoria_ids, music_id, set_lists, skill_ids, sub_unit_ids)
};

struct StressDeckInitializeRequest : ApiRequest<StressDeckInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/deck/initialize";
};

struct StressEquipmentInitializeResponse : ApiResponse {
    std::vector<int> same_type_equipment_ids;
    FIELDS(same_type_equipment_ids)
};

// Of the two equipment calls, this one takes a parameter; the various call below takes none.
struct StressEquipmentInitializeRequest : ApiRequest<StressEquipmentInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/equipment/initialize";
    /// The server spells it so.
    int equipment_flagment_id = 0;
    FIELDS(equipment_flagment_id)
};

// Sorts the prepared equipment by use: one record to take apart, and a list of ids each to remake
// and to sell.
struct StressEquipmentVariousInitializeResponse : ApiResponse {
    Ref<StressEquipmentVariousInitializeResponseDisassemblyEquipment> disassembly_equipment;
    std::vector<int> remake_player_equipment_ids;
    std::vector<int> sale_player_equipment_ids;
    FIELDS(disassembly_equipment, remake_player_equipment_ids, sale_player_equipment_ids)
};

struct StressEquipmentVariousInitializeRequest : ApiRequest<StressEquipmentVariousInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/equipment/various/initialize";
};

// The friend id is 64-bit, wider than the int ids used for cards and units.
struct StressFriendGetMyFriendIdResponse : ApiResponse {
    int64_t friend_id = 0;
    FIELDS(friend_id)
};

struct StressFriendGetMyFriendIdRequest : ApiRequest<StressFriendGetMyFriendIdResponse> {
    static constexpr std::string_view Path = "/api/stress/friend/get_my_friend_id";
};

// An answer with no fields: the caller learns nothing about what was prepared beyond what
// ApiResponse holds.
struct StressGachaInitializeResponse : ApiResponse {};

struct StressGachaInitializeRequest : ApiRequest<StressGachaInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/gacha/initialize";
};

struct StressGuildInitializeResponse : ApiResponse {};

struct StressGuildInitializeRequest : ApiRequest<StressGuildInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/guild/initialize";
};

struct StressInitSetInitialDataResponse : ApiResponse {};

// Names its players itself, and so can prepare several in one call.
struct StressInitSetInitialDataRequest : ApiRequest<StressInitSetInitialDataResponse> {
    static constexpr std::string_view Path = "/api/stress/init/set_initial_data";
    std::vector<Ref<StressInitSetInitialDataRequestPlayerIdAndWorldIdList>> player_id_and_world_id_list;
    FIELDS(player_id_and_world_id_list)
};

struct StressItemGiveResponse : ApiResponse {};

// Like DebugItemGiveRequest, but without delete_id.
struct StressItemGiveRequest : ApiRequest<StressItemGiveResponse> {
    static constexpr std::string_view Path = "/api/stress/item/give";
    int id = 0;
    int quantity = 0;
    int type = 0;
    FIELDS(id, quantity, type)
};

struct StressPlayerAddCommonCoinResponse : ApiResponse {};

// Sends no amount, so the caller cannot choose how much is added.
struct StressPlayerAddCommonCoinRequest : ApiRequest<StressPlayerAddCommonCoinResponse> {
    static constexpr std::string_view Path = "/api/stress/player/add_common_coin";
};

struct StressPlayerProfileInitializeResponse : ApiResponse {
    int emblem_id = 0;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    FIELDS(emblem_id, profile_icon_frame_id, profile_icon_id)
};

struct StressPlayerProfileInitializeRequest : ApiRequest<StressPlayerProfileInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/player_profile/initialize";
};

struct StressPresentGrantResponse : ApiResponse {};

// Same fields as DebugPresentGrantRequest; a present with a deadline needs has_deadline set along
// with expire_at.
struct StressPresentGrantRequest : ApiRequest<StressPresentGrantResponse> {
    static constexpr std::string_view Path = "/api/stress/present/grant";
    std::string expire_at;
    bool has_deadline = false;
    std::vector<Ref<ItemEntity>> items;
    std::string message;
    FIELDS(expire_at, has_deadline, items, message)
};

struct StressPvpRankingInitializeResponse : ApiResponse {};

struct StressPvpRankingInitializeRequest : ApiRequest<StressPvpRankingInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/pvp/ranking/initialize";
};

struct StressRaidConstructDefinitionResponse : ApiResponse {};

struct StressRaidConstructDefinitionRequest : ApiRequest<StressRaidConstructDefinitionResponse> {
    static constexpr std::string_view Path = "/api/stress/raid/construct_definition";
};

struct StressRaidCreateGuildResponse : ApiResponse {};

struct StressRaidCreateGuildRequest : ApiRequest<StressRaidCreateGuildResponse> {
    static constexpr std::string_view Path = "/api/stress/raid/create_guild";
    // The leader is named apart from member_players, again by player id and world id together.
    std::string leader_player_id;
    int leader_world_id = 0;
    std::vector<Ref<StressRaidCreateGuildRequestMemberPlayers>> member_players;
    FIELDS(leader_player_id, leader_world_id, member_players)
};

struct StressRaidInitializeResponse : ApiResponse {};

struct StressRaidInitializeRequest : ApiRequest<StressRaidInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/raid/initialize";
};

struct StressStyleInitializeResponse : ApiResponse {
    int character_id = 0;
    int costume_id = 0;
    int hair_id = 0;
    FIELDS(character_id, costume_id, hair_id)
};

// The caller picks the sub-unit; the answer returns character, costume and hair ids.
struct StressStyleInitializeRequest : ApiRequest<StressStyleInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/style/initialize";
    int sub_unit_id = 0;
    FIELDS(sub_unit_id)
};

struct StressUnitInitializeResponse : ApiResponse {
    // A single record, null until the answer fills it, whereas sub_units is a list that may be
    // empty.
    Ref<StressUnitInitializeResponseMainUnit> main_unit;
    std::vector<Ref<StressUnitInitializeResponseSubUnits>> sub_units;
    FIELDS(main_unit, sub_units)
};

struct StressUnitInitializeRequest : ApiRequest<StressUnitInitializeResponse> {
    static constexpr std::string_view Path = "/api/stress/unit/initialize";
};

} // namespace Orvel
