#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/tables/player/profile.h"

namespace Orvel {

struct PlayerEmblem {
    int emblem_id = 0;
    std::string inserted_at;
    FIELDS(emblem_id, inserted_at)

    DateTimeOffset InsertedAt;

    void OnAfterDeserialize();
};

struct PlayerProfileIcon {
    std::string inserted_at;
    int profile_icon_id = 0;
    FIELDS(inserted_at, profile_icon_id)

    DateTimeOffset InsertedAt;

    void OnAfterDeserialize();
};

struct PlayerProfileIconFrame {
    std::string inserted_at;
    int profile_icon_frame_id = 0;
    FIELDS(inserted_at, profile_icon_frame_id)

    DateTimeOffset InsertedAt;

    void OnAfterDeserialize();
};

/// A frame that is open to the player. One with a price must still be bought before it can be used.
struct PlayerProfileFrame {
    std::string inserted_at;
    int profile_frame_id = 0;
    FIELDS(inserted_at, profile_frame_id)

    DateTimeOffset InsertedAt;

    void OnAfterDeserialize();
    Row<ProfileFrameData> ProfileFrame() const { return profileFrame.Lookup(profile_frame_id); }
    bool IsActivated() const;
    void ActivateFrame(const PlayerProfileFrame& bought);

private:
    CachedRow<ProfileFrameData> profileFrame;
    bool isActivated = false;
};

NAMED_ENUM(ProfileUpdateType, name = 10, description = 20, emblem = 30, profile_icon = 40, profile_icon_frame = 50,
           is_main_unit = 60, avatar_id = 70, sub_emblem = 80, profile_frame = 90, profile_display_pvp_ranking = 100,
           profile_display_guild_raid_best_score = 110, profile_display_max_stage = 120,
           profile_display_max_lesson_stage = 130);

/// One changed value of the profile, which travels as text whatever its kind.
struct PlayerProfileUpdateParam {
    PlayerProfileUpdateParam() = default;
    PlayerProfileUpdateParam(Orvel::ProfileUpdateType type, std::string value)
        : type(ToInt(type)), value(std::move(value))
    {
    }
    PlayerProfileUpdateParam(Orvel::ProfileUpdateType type, int value) : type(ToInt(type)), value(std::to_string(value))
    {
    }
    /// A template, or a string literal would convert to `bool` and come here.
    PlayerProfileUpdateParam(Orvel::ProfileUpdateType type, std::same_as<bool> auto value)
        : type(ToInt(type)), value(value ? "True" : "False")
    {
    }

    int type = 0;
    std::string value;
    FIELDS(type, value)

    Orvel::ProfileUpdateType ProfileUpdateType() const { return static_cast<Orvel::ProfileUpdateType>(type); }
};

} // namespace Orvel
