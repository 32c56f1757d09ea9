/*
 * Gives the profile screens one view of another player, whatever record the player came in. A
 * record must supply the world, id, name, thumbnail and frame; the rest falls back to empty, 0 or
 * false, so such a value can also mean that the record does not carry it. OtherPlayerRecord
 * inherits the interface virtually, so a type that joins it with another virtual heir of the
 * interface still has a single base.
 */
#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"

namespace Orvel {

/// Another player, as the profile screens show them. What most records do not carry has a default.
class IOtherPlayerProfile {
public:
    virtual ~IOtherPlayerProfile() = default;

    virtual int WorldId() const = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;
    // Returned by value, because a reference to the empty default would dangle.
    virtual std::string Description() const { return {}; }
    virtual int64_t TotalPower() const { return 0; }
    virtual int Rank() const { return 0; }
    virtual int UnlockAvatarsCount() const { return 0; }
    virtual DateTimeOffset LastLoginAt() const { return {}; }
    virtual int ThumbnailId() const = 0;
    virtual int ThumbnailFrameId() const = 0;
    virtual int EmblemId() const { return 0; }
    virtual bool IsNpc() const { return false; }
};

/// The keys by which rooms and rankings name a player.
struct OtherPlayerRecord : virtual IOtherPlayerProfile {
    int emblem_id = 0;
    std::string player_id;
    std::string player_name;
    int player_rank = 0;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int world_id = 0;
    FIELDS(emblem_id, player_id, player_name, player_rank, profile_icon_frame_id, profile_icon_id, world_id)

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return player_name; }
    int Rank() const override { return player_rank; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int EmblemId() const override { return emblem_id; }
};

} // namespace Orvel
