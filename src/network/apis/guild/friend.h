#pragma once

#include "network/api.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

/// A request for the next page of a list.
template <class TResponse>
struct FriendPageRequest : ApiRequest<TResponse> {
    /// How many are listed already.
    int offset = 0;
    FIELDS(offset)
};

/// A request that is about one other player.
template <class TResponse>
struct FriendTargetRequest : ApiRequest<TResponse> {
    std::string target_player_id;
    int target_player_world_id = 0;
    FIELDS(target_player_id, target_player_world_id)
};

struct FriendListResponse : ApiResponse {
    int friend_count = 0;
    std::vector<Ref<FriendFriend>> friend_list;
    Ref<FriendNotification> friend_notification;
    FIELDS(friend_count, friend_list, friend_notification)
};

struct FriendListRequest : FriendPageRequest<FriendListResponse> {
    static constexpr std::string_view Path = "/api/friend/list";
};

struct FriendRequestListResponse : ApiResponse {
    int friend_count = 0;
    Ref<FriendNotification> friend_notification;
    int request_count = 0;
    std::vector<Ref<FriendFriend>> request_list;
    FIELDS(friend_count, friend_notification, request_count, request_list)
};

/// The players whom the player has asked.
struct FriendRequestListRequest : FriendPageRequest<FriendRequestListResponse> {
    static constexpr std::string_view Path = "/api/friend/request_list";
};

struct FriendRequestedListResponse : ApiResponse {
    int friend_count = 0;
    Ref<FriendNotification> friend_notification;
    int requested_count = 0;
    std::vector<Ref<FriendFriend>> requested_list;
    FIELDS(friend_count, friend_notification, requested_count, requested_list)
};

/// The players who have asked the player.
struct FriendRequestedListRequest : FriendPageRequest<FriendRequestedListResponse> {
    static constexpr std::string_view Path = "/api/friend/requested_list";
};

struct FriendBlockListResponse : ApiResponse {
    int block_count = 0;
    std::vector<Ref<FriendFriend>> block_list;
    Ref<FriendNotification> friend_notification;
    FIELDS(block_count, block_list, friend_notification)
};

struct FriendBlockListRequest : FriendPageRequest<FriendBlockListResponse> {
    static constexpr std::string_view Path = "/api/friend/block_list";
};

struct FriendSearchResponse : ApiResponse {
    Ref<FriendFriend> friend_;
    int friend_count = 0;
    Ref<FriendNotification> friend_notification;
    FIELDS(friend_, friend_count, friend_notification)
};

struct FriendSearchRequest : ApiRequest<FriendSearchResponse> {
    static constexpr std::string_view Path = "/api/friend/search";
    int64_t target_friend_id = 0;
    FIELDS(target_friend_id)
};

struct FriendRequestResponse : ApiResponse {
    Ref<FriendNotification> friend_notification;
    FIELDS(friend_notification)
};

struct FriendRequestRequest : FriendTargetRequest<FriendRequestResponse> {
    static constexpr std::string_view Path = "/api/friend/request";
};

struct FriendRequestCancelResponse : ApiResponse {
    Ref<FriendNotification> friend_notification;
    FIELDS(friend_notification)
};

struct FriendRequestCancelRequest : FriendTargetRequest<FriendRequestCancelResponse> {
    static constexpr std::string_view Path = "/api/friend/request/cancel";
};

struct FriendRequestAcceptResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<FriendFriend> friend_;
    Ref<FriendNotification> friend_notification;
    FIELDS(achieved_missions, friend_, friend_notification)

    void OnAfterDeserialize() override;
};

struct FriendRequestAcceptRequest : FriendTargetRequest<FriendRequestAcceptResponse> {
    static constexpr std::string_view Path = "/api/friend/request/accept";
};

struct FriendRequestRejectResponse : ApiResponse {
    Ref<FriendNotification> friend_notification;
    FIELDS(friend_notification)
};

struct FriendRequestRejectRequest : FriendTargetRequest<FriendRequestRejectResponse> {
    static constexpr std::string_view Path = "/api/friend/request/reject";
};

struct FriendRemoveResponse : ApiResponse {
    Ref<FriendNotification> friend_notification;
    std::string target_player_id;
    int target_player_world_id = 0;
    FIELDS(friend_notification, target_player_id, target_player_world_id)

    void OnAfterDeserialize() override;
};

struct FriendRemoveRequest : FriendTargetRequest<FriendRemoveResponse> {
    static constexpr std::string_view Path = "/api/friend/remove";
};

struct FriendBlockResponse : ApiResponse {
    Ref<FriendNotification> friend_notification;
    std::string target_player_id;
    int target_player_world_id = 0;
    FIELDS(friend_notification, target_player_id, target_player_world_id)

    void OnAfterDeserialize() override;
};

struct FriendBlockRequest : FriendTargetRequest<FriendBlockResponse> {
    static constexpr std::string_view Path = "/api/friend/block";
};

struct FriendUnblockResponse : ApiResponse {
    Ref<FriendFriend> friend_;
    Ref<FriendNotification> friend_notification;
    std::string target_player_id;
    int target_player_world_id = 0;
    FIELDS(friend_, friend_notification, target_player_id, target_player_world_id)

    void OnAfterDeserialize() override;
};

struct FriendUnblockRequest : FriendTargetRequest<FriendUnblockResponse> {
    static constexpr std::string_view Path = "/api/friend/unblock";
};

} // namespace Orvel
