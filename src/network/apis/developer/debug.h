/*
 * Declares the request and answer types for the routes under /api/debug. A request names its
 * answer through ApiRequest and its route through Path, and FIELDS lists the members that travel,
 * under the names the server uses. Answers without FIELDS add nothing to ApiResponse.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"

// For development builds and their tools. The game itself sends none of these.

namespace Orvel {

// One entry of the list in DebugPlayerGetResponse.
struct DebugPlayer {
    int emblem_id = 0;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int world_id = 0;
    FIELDS(emblem_id, name, player_id, profile_icon_frame_id, profile_icon_id, rank, world_id)
};

struct DebugErrorInternalErrorResponse : ApiResponse {};

struct DebugErrorInternalErrorRequest : ApiRequest<DebugErrorInternalErrorResponse> {
    static constexpr std::string_view Path = "/api/debug/error/internal_error";
};

struct DebugErrorSafetyErrorResponse : ApiResponse {};

struct DebugErrorSafetyErrorRequest : ApiRequest<DebugErrorSafetyErrorResponse> {
    static constexpr std::string_view Path = "/api/debug/error/safety_error";
};

struct DebugItemGiveResponse : ApiResponse {};

// Gives one kind of item per call, named by type and id; DebugPresentGrantRequest takes a list
// instead.
struct DebugItemGiveRequest : ApiRequest<DebugItemGiveResponse> {
    static constexpr std::string_view Path = "/api/debug/item/give";
    int delete_id = 0;
    int id = 0;
    int quantity = 0;
    int type = 0;
    FIELDS(delete_id, id, quantity, type)
};

struct DebugPlayerGetResponse : ApiResponse {
    std::vector<Ref<DebugPlayer>> players;
    FIELDS(players)
};

struct DebugPlayerGetRequest : ApiRequest<DebugPlayerGetResponse> {
    static constexpr std::string_view Path = "/api/debug/player/get";
    int quantity = 0;
    FIELDS(quantity)
};

struct DebugPlayerRegisterResponse : ApiResponse {
    // The friend and short ids are 64-bit numbers, while player_id is text, so the three must not
    // be stored in one another's place.
    int64_t player_friend_id = 0;
    std::string player_id;
    int64_t player_short_id = 0;
    FIELDS(player_friend_id, player_id, player_short_id)
};

struct DebugPlayerRegisterRequest : ApiRequest<DebugPlayerRegisterResponse> {
    static constexpr std::string_view Path = "/api/debug/player/register";
    int main_unit_id = 0;
    std::string name;
    FIELDS(main_unit_id, name)
};

struct DebugPresentGrantResponse : ApiResponse {};

struct DebugPresentGrantRequest : ApiRequest<DebugPresentGrantResponse> {
    static constexpr std::string_view Path = "/api/debug/present/grant";
    std::string expire_at;
    // It starts false, so a present meant to expire needs this set as well as expire_at.
    bool has_deadline = false;
    std::vector<Ref<ItemEntity>> items;
    std::string message;
    FIELDS(expire_at, has_deadline, items, message)
};

} // namespace Orvel
