#pragma once

#include "base/time/date_time.h"
#include "masterdata/guild/guild_raid.h"
#include "network/apis/other_player_profile.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

struct GuildGiftData;
struct GuildLevelData;

/// `admin` is the leader.
NAMED_ENUM(GuildMemberRoleType, admin = 1, sub_admin, member);

/// What a guild's thumbnail shows.
class IGuild {
public:
    virtual ~IGuild() = default;
    virtual int GuildId() const = 0;
    virtual int IconId() const = 0;
};

/// A player's guild, and their role in it.
struct GuildGuildBasicWithRole {
    /// 0 for a player with no guild.
    int guild_id = 0;
    int icon_id = 0;
    std::string name;
    int role = 0;
    int world_id = 0;
    FIELDS(guild_id, icon_id, name, role, world_id)

    GuildMemberRoleType Role() const { return static_cast<GuildMemberRoleType>(role); }
    bool IsAdmin() const { return Role() == GuildMemberRoleType::admin; }
};

/// What anyone may know of a guild.
struct GuildGuildInfo : IGuild {
    int current_member_number = 0;
    int exp = 0;
    int guild_id = 0;
    int guild_point = 0;
    int icon_id = 0;
    int level = 0;
    std::string name;
    FIELDS(current_member_number, exp, guild_id, guild_point, icon_id, level, name)

    int GuildId() const override { return guild_id; }
    int IconId() const override { return icon_id; }

    /// A level that has no row is logged, and then the two numbers below are 0.
    Row<GuildLevelData> GuildLevel() const;
    int MaxMemberNumber() const;
    /// Counted from the guild's founding. At the top level it is that level's own.
    int NextNeededExp() const;
};

/// A guild as its rivals in a guild war see it.
struct GuildGvgGuildInfo {
    int current_member_number = 0;
    int guild_id = 0;
    std::string guild_message;
    int icon_id = 0;
    int level = 0;
    std::string name;
    FIELDS(current_member_number, guild_id, guild_message, icon_id, level, name)
};

struct GuildGuildJoinSetting {
    std::string invite_message;
    /// Joining needs the leaders' approval.
    bool is_request_required = false;
    int min_deck_total_battle_point = 0;
    FIELDS(invite_message, is_request_required, min_deck_total_battle_point)
};

/// A guild proposed to a player who has none.
struct GuildGuildSuggestion {
    Ref<GuildGuildInfo> guild_info;
    bool is_request_required = false;
    /// The player has already asked to join.
    bool is_requested = false;
    int min_deck_total_battle_point = 0;
    FIELDS(guild_info, is_request_required, is_requested, min_deck_total_battle_point)
};

struct GuildGuildMember : IOtherPlayerProfile {
    /// Of the membership.
    int id = 0;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int role = 0;
    int world_id = 0;
    FIELDS(id, name, player_id, profile_icon_frame_id, profile_icon_id, rank, role, world_id)

    GuildMemberRoleType Role() const { return static_cast<GuildMemberRoleType>(role); }

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return name; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int Rank() const override { return rank; }
};

/// A member of the player's own guild.
struct GuildGuildMemberDetail : IOtherPlayerProfile {
    int64_t deck_total_battle_point = 0;
    int emblem_id = 0;
    /// Of the membership.
    int id = 0;
    std::string last_loggedin_at;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int role = 0;
    int world_id = 0;
    FIELDS(deck_total_battle_point, emblem_id, id, last_loggedin_at, name, player_id, profile_icon_frame_id,
           profile_icon_id, rank, role, world_id)

    void OnAfterDeserialize();
    GuildMemberRoleType Role() const { return static_cast<GuildMemberRoleType>(role); }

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

/// A player who waits to be let in.
struct GuildGuildJoinRequest : IOtherPlayerProfile {
    int64_t deck_total_battle_point = 0;
    int join_request_id = 0;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int world_id = 0;
    FIELDS(deck_total_battle_point, join_request_id, name, player_id, profile_icon_frame_id, profile_icon_id, rank,
           world_id)

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return name; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int Rank() const override { return rank; }
    int64_t TotalPower() const override { return deck_total_battle_point; }
};

/// A gift that waits for the player. The profile is its sender's.
struct GuildGuildGift : IOtherPlayerProfile {
    int gift_id = 0;
    std::string guild_gift_expire_at;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    /// What to send back to receive it.
    int receive_gift_id = 0;
    int world_id = 0;
    FIELDS(gift_id, guild_gift_expire_at, name, player_id, profile_icon_frame_id, profile_icon_id, receive_gift_id,
           world_id)

    DateTimeOffset ExpireAt;

    void OnAfterDeserialize();
    Row<GuildGiftData> Gift() const;

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return name; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
};

/// An icon that the guild owns.
struct GuildGuildIcon {
    int icon_id = 0;
    std::string inserted_at;
    FIELDS(icon_id, inserted_at)
};

/// How many gifts of one kind were received.
struct GuildReceiveGuildGift {
    int count = 0;
    int guild_gift_id = 0;
    FIELDS(count, guild_gift_id)
};

struct GuildRewardEntity {
    int id = 0;
    int quantity = 0;
    int type = 0;
    FIELDS(id, quantity, type)

    GuildRewardType RewardType() const { return static_cast<GuildRewardType>(type); }
};

struct GuildGuildDailyBonus {
    std::vector<Ref<ItemEntity>> flower_stand_player_rewards;
    std::vector<Ref<GuildRewardEntity>> guild_rewards;
    bool is_received = false;
    std::vector<Ref<ItemEntity>> player_rewards;
    FIELDS(flower_stand_player_rewards, guild_rewards, is_received, player_rewards)
};

/// A guild's page, as the rankings of guild events open it.
class IGuildDetailSimpleResponse {
public:
    virtual ~IGuildDetailSimpleResponse() = default;
    virtual Ref<GuildGuildMember> AdminMember() const = 0;
    virtual Ref<GuildGuildInfo> GuildInfo() const = 0;
    virtual std::string GuildMessage() const = 0;
};

} // namespace Orvel
