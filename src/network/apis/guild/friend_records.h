#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"
#include "network/apis/other_player_profile.h"

namespace Orvel {

/// The values of `friend_status`: the player has asked, has been asked, or is a friend.
NAMED_ENUM(FriendStatusType, friend_request = 1, friend_requested, friend_ = 10);

/// Another player, in any of the friend lists.
struct FriendFriend : IOtherPlayerProfile {
    std::string block_updated_at;
    int cleared_max_lesson_stage_id = 0;
    int cleared_max_stage_id = 0;
    int64_t deck_total_battle_point = 0;
    int emblem_id = 0;
    int friend_count = 0;
    int friend_status = 0;
    std::string friend_updated_at;
    std::string guild_name;
    bool is_block = false;
    std::string last_loggedin_at;
    int max_friend_count = 0;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int world_id = 0;
    FIELDS(block_updated_at, cleared_max_lesson_stage_id, cleared_max_stage_id, deck_total_battle_point, emblem_id,
           friend_count, friend_status, friend_updated_at, guild_name, is_block, last_loggedin_at, max_friend_count,
           name, player_id, profile_icon_frame_id, profile_icon_id, rank, world_id)

    void OnAfterDeserialize();
    bool IsFriend() const { return friend_status == ToInt(FriendStatusType::friend_); }

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return name; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int Rank() const override { return rank; }
    int EmblemId() const override { return emblem_id; }
    int64_t TotalPower() const override { return deck_total_battle_point; }
    DateTimeOffset LastLoginAt() const override { return lastLoginAt; }

private:
    DateTimeOffset lastLoginAt;
};

/// How the player stands with the one whose profile is shown.
struct FriendStatus {
    std::string block_updated_at;
    int friend_count = 0;
    int friend_status = 0;
    std::string friend_updated_at;
    bool is_block = false;
    int max_friend_count = 0;
    FIELDS(block_updated_at, friend_count, friend_status, friend_updated_at, is_block, max_friend_count)
};

/// What has happened since the player last looked.
struct FriendNotification {
    bool has_new_friend = false;
    bool has_new_requested = false;
    FIELDS(has_new_friend, has_new_requested)
};

} // namespace Orvel
