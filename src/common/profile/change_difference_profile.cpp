/*
 * Holds a working copy of the player's profile and works out which fields differ from the cached
 * player. Edits gather in `ChangeDifferenceProfile`; `CollectProfileDifferences` then goes through
 * the fields and has `UpdateList` put or remove one entry for each. It can run again on the same
 * list after further edits, since each run corrects the entries that the last one left.
 * `FitProfileComment` stands apart and trims a typed comment before it is stored.
 */
#include "common/profile/change_difference_profile.h"

#include "base/text/text.h"
#include "network/apis/player/profile_records.h"

namespace Orvel {
namespace {

/// The list of update entries, with at most one of each type.
class UpdateList {
public:
    // Keeps a reference and edits the caller's list in place, so the list has to outlive this
    // object.
    explicit UpdateList(std::vector<Ref<PlayerProfileUpdateParam>>& parameters) : parameters(parameters) {}

    // With a cached frame of 3, an edit to 5 adds an entry, a later edit to 8 changes that entry's
    // value, and going back to 3 removes it.
    template <class T>
    void Compare(ProfileUpdateType type, const T& cached, const T& edited)
    {
        if (cached == edited)
            Remove(type);
        else
            Put(PlayerProfileUpdateParam(type, edited));
    }

    void Put(const PlayerProfileUpdateParam& entry)
    {
        // The first match is enough, because entries are added only here, after the search has
        // found none of that type.
        for (const Ref<PlayerProfileUpdateParam>& held : parameters) {
            if (held->type == entry.type) {
                held->value = entry.value;
                return;
            }
        }
        parameters.push_back(New<PlayerProfileUpdateParam>(entry));
    }

    void Remove(ProfileUpdateType type)
    {
        std::erase_if(parameters, [&](const auto& held) { return held->type == ToInt(type); });
    }

private:
    std::vector<Ref<PlayerProfileUpdateParam>>& parameters;
};

// Both are one UTF-16 unit long, so swapping them does not change how much of a comment fits.
constexpr std::string_view Space = " ";
constexpr std::string_view NoBreakSpace = "\u00A0";

} // namespace

// The avatar and display setting of `player` must not be null, as both are copied through. The
// name, rank, power and display information are not taken over and keep their defaults, the last
// of them null.
ChangeDifferenceProfile::ChangeDifferenceProfile(const PlayerPlayer& player)
    : thumbnailId(player.profile_icon_id),
      thumbnailFrameId(player.profile_icon_frame_id),
      emblemId(player.emblem_id),
      subEmblemId(player.sub_emblem_id),
      avatarLarge(New<PlayerProfileAvatar>(*player.profile_avatar)),
      frameId(player.profile_frame_id),
      displaySetting(New<PlayerProfileDisplaySetting>(*player.profile_display_setting)),
      description(player.description),
      playerId(player.player_id),
      worldId(player.world_id)
{
}

void ChangeDifferenceProfile::UpdateAvatarLarge(bool isMainUnit, int avatarId)
{
    isChangeAvatarLarge = true;
    avatarLarge->is_main_unit = isMainUnit;
    avatarLarge->avatar_id = avatarId;
}

void CollectProfileDifferences(const PlayerPlayer& cached, const ChangeDifferenceProfile& edited,
                               std::vector<Ref<PlayerProfileUpdateParam>>& parameters)
{
    UpdateList list(parameters);
    // The avatar's two entries come and go together: from cached avatar 7 to 9 puts both, and back
    // to 7 removes both. `IsChangeAvatarLarge` is not consulted.
    const PlayerProfileAvatar& avatar = *edited.AvatarLarge();
    // Only the avatar says whether the picture changed: the flag follows from it.
    if (cached.profile_avatar->avatar_id == avatar.avatar_id) {
        list.Remove(ProfileUpdateType::is_main_unit);
        list.Remove(ProfileUpdateType::avatar_id);
    } else {
        list.Put(PlayerProfileUpdateParam(ProfileUpdateType::is_main_unit, avatar.is_main_unit));
        list.Put(PlayerProfileUpdateParam(ProfileUpdateType::avatar_id, avatar.avatar_id));
    }

    list.Compare(ProfileUpdateType::profile_frame, cached.profile_frame_id, edited.FrameId());
    list.Compare(ProfileUpdateType::profile_icon, cached.profile_icon_id, edited.ThumbnailId());
    list.Compare(ProfileUpdateType::profile_icon_frame, cached.profile_icon_frame_id, edited.ThumbnailFrameId());
    list.Compare(ProfileUpdateType::emblem, cached.emblem_id, edited.EmblemId());
    list.Compare(ProfileUpdateType::sub_emblem, cached.sub_emblem_id, edited.SubEmblemId());

    // Each switch is an entry of its own, so changing one display choice does not send the others.
    const PlayerProfileDisplaySetting& was = *cached.profile_display_setting;
    const PlayerProfileDisplaySetting& is = *edited.DisplaySetting();
    list.Compare(ProfileUpdateType::profile_display_pvp_ranking, was.is_pvp_ranking_display, is.is_pvp_ranking_display);
    list.Compare(ProfileUpdateType::profile_display_guild_raid_best_score, was.is_guild_raid_best_score_display,
                 is.is_guild_raid_best_score_display);
    list.Compare(ProfileUpdateType::profile_display_max_stage, was.is_cleared_max_stage_display,
                 is.is_cleared_max_stage_display);
    list.Compare(ProfileUpdateType::profile_display_max_lesson_stage, was.is_cleared_max_lesson_stage_display,
                 is.is_cleared_max_lesson_stage_display);

    list.Compare(ProfileUpdateType::description, cached.description, edited.Description());
}

std::optional<std::string> FitProfileComment(std::string_view typed, int maxLength, int maxLines,
                                             const std::function<int(std::string_view)>& lineCount)
{
    // The spaces are replaced before anything is measured, so `lineCount` sees the text as it will
    // be kept.
    std::string comment = Utf16Substring(Replace(typed, Space, NoBreakSpace), 0, maxLength);
    // Looks at the text after the replacement and the cut, so `IsBlank` has to count a no-break
    // space as blank for a comment of spaces alone to give nothing.
    if (IsBlank(comment))
        return std::nullopt;
    // A character that would be cut in half goes whole, so the text stays well formed.
    while (!comment.empty() && lineCount(comment) > maxLines)
        comment = Utf16Substring(comment, 0, Utf16Length(comment) - 1);
    return comment;
}

} // namespace Orvel
