/*
 * Declares the requests that read and change the own profile, buy its decorations and look up
 * other players, with their answers. PlayerPlayerForProfile carries another player's profile
 * inside PlayerDetailResponse and presents it through two interfaces, so screens need not know the
 * names used in the answer. Answers about the own player update the shared entities in
 * OnAfterDeserialize. The deck answer and the one for multiple players declare no such step, so
 * their sender has to take what it needs from them.
 */
#pragma once

#include "network/api.h"
#include "network/apis/other_player_profile.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/profile_records.h"

namespace Orvel {

// Used below through Ref alone, so the names are enough until code looks inside these types.
struct BattleSkillLevelInfo;
struct DeckPlayerDeckInfo;
struct FriendStatus;
struct GuildGuildBasicWithRole;
struct MemoriaMemoria;
struct MemoriaMemoriaFragment;
struct MissionAchievedEntity;
struct SubUnitMemoriaSubUnitMemoria;
struct UnitPlayerAvatar;
struct UnitUnitForOtherPlayer;

/// Another player's whole profile.
struct PlayerPlayerForProfile : IOtherPlayerProfile, IPlayerProfile {
    int64_t deck_total_battle_point = 0;
    std::string description;
    int emblem_id = 0;
    std::string name;
    std::string player_id;
    // The date as text. OnAfterDeserialize parses it into StartAt, which keeps its default when
    // the text is not a valid date.
    std::string player_start_at;
    Ref<PlayerProfileAvatar> profile_avatar;
    Ref<PlayerProfileDisplayItem> profile_display_item;
    Ref<PlayerProfileDisplaySetting> profile_display_setting;
    int profile_frame_id = 0;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int sub_emblem_id = 0;
    // Counts sub units alone, so a player with 0 here is shown with 1 avatar, and one with 7 is
    // shown with 8.
    int sub_unit_avatars_count = 0;
    int world_id = 0;
    FIELDS(deck_total_battle_point, description, emblem_id, name, player_id, player_start_at, profile_avatar,
           profile_display_item, profile_display_setting, profile_frame_id, profile_icon_frame_id, profile_icon_id,
           rank, sub_emblem_id, sub_unit_avatars_count, world_id)

    DateTimeOffset StartAt;

    // Runs for a record nested in an answer, not for an answer itself. Its work stays within this
    // object and touches no entity.
    void OnAfterDeserialize();

    // The accessors below mostly rename members for the two interfaces. Two pairs are easy to mix
    // up: FrameId returns profile_frame_id while ThumbnailFrameId returns profile_icon_frame_id,
    // and TotalPower returns deck_total_battle_point.
    std::string PlayerId() const override { return player_id; }
    int WorldId() const override { return world_id; }
    std::string PlayerName() const override { return name; }
    std::string Description() const override { return description; }
    // Returns the same record that this profile holds, as do the other accessors that return a
    // Ref.
    Ref<PlayerProfileAvatar> AvatarLarge() const override { return profile_avatar; }
    int FrameId() const override { return profile_frame_id; }
    Ref<PlayerProfileDisplayItem> DisplayInformation() const override { return profile_display_item; }
    Ref<PlayerProfileDisplaySetting> DisplaySetting() const override { return profile_display_setting; }
    int64_t TotalPower() const override { return deck_total_battle_point; }
    int Rank() const override { return rank; }
    /// The main unit's counts too.
    int UnlockAvatarsCount() const override { return sub_unit_avatars_count + 1; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int EmblemId() const override { return emblem_id; }
    int SubEmblemId() const override { return sub_emblem_id; }
};

// Holds just the guild, in contrast to the target player, who also comes with a friend status and
// a profile.
struct PlayerDetailResponseSelfPlayer {
    Ref<GuildGuildBasicWithRole> guild;
    FIELDS(guild)
};

struct PlayerDetailResponseTargetPlayer {
    // The underscore is there because friend is a keyword in C++.
    Ref<FriendStatus> friend_;
    Ref<GuildGuildBasicWithRole> guild;
    Ref<PlayerPlayerForProfile> profile;
    FIELDS(friend_, guild, profile)
};

/// Which values are wanted.
struct PlayerMultiplePlayersDataRequestDataType {
    // Both flags start as false, so a sender has to switch on what it wants.
    bool last_loggedin_at = false;
    bool total_battle_point = false;
    FIELDS(last_loggedin_at, total_battle_point)
};

// Names a player by id and world together, as the other lookups of this header do.
struct PlayerMultiplePlayersDataRequestPlayers {
    std::string player_id;
    int world_id = 0;
    FIELDS(player_id, world_id)
};

// Repeats the id and the world of the player, so an entry can be matched to the request without
// relying on the order of the list. A value should be read only if data_type asked for it, as
// otherwise it may just be the default.
struct PlayerMultiplePlayersDataResponsePlayerDataList {
    std::string last_loggedin_at;
    std::string player_id;
    int64_t total_battle_point = 0;
    int world_id = 0;
    FIELDS(last_loggedin_at, player_id, total_battle_point, world_id)
};

struct PlayerProfileGetResponse : ApiResponse {
    // Shared with the own player's record after the answer has been handled.
    Ref<PlayerProfileDisplayItem> profile_display_item;
    FIELDS(profile_display_item)

    void OnAfterDeserialize() override;
};

struct PlayerProfileGetRequest : ApiRequest<PlayerProfileGetResponse> {
    static constexpr std::string_view Path = "/api/player/profile/get";
};

struct PlayerProfileUpdateResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // The handler applies this list to the PlayerEntity, so the local profile follows what the
    // server returned.
    std::vector<Ref<PlayerProfileUpdateParam>> update_params;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, update_params, updated_items)

    void OnAfterDeserialize() override;
};

struct PlayerProfileUpdateRequest : ApiRequest<PlayerProfileUpdateResponse> {
    static constexpr std::string_view Path = "/api/player/profile/update";
    /// The coins that the client believes the player holds, when the change has a price.
    std::vector<Ref<ItemEntity>> current_item_info;
    // Changes are sent as a list of parameters, so one request can carry several of them.
    std::vector<Ref<PlayerProfileUpdateParam>> update_params;
    FIELDS(current_item_info, update_params)
};

struct PlayerProfileAvatarBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // An id is enough here, as the handler just adds it to the activated avatars. The frame answer
    // below brings a whole record instead.
    int unit_avatar_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, unit_avatar_id, updated_items)

    void OnAfterDeserialize() override;
};

struct PlayerProfileAvatarBuyRequest : ApiRequest<PlayerProfileAvatarBuyResponse> {
    static constexpr std::string_view Path = "/api/player/profile_avatar/buy";
    // Means the same as in PlayerProfileUpdateRequest: the holdings as the client knows them.
    std::vector<Ref<ItemEntity>> current_item_info;
    int unit_avatar_id = 0;
    FIELDS(current_item_info, unit_avatar_id)
};

struct PlayerProfileFrameBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Dereferenced by the handler, so an answer to a purchase has to contain it.
    Ref<PlayerProfileFrame> activated_profile_frame;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, activated_profile_frame, updated_items)

    void OnAfterDeserialize() override;
};

struct PlayerProfileFrameBuyRequest : ApiRequest<PlayerProfileFrameBuyResponse> {
    static constexpr std::string_view Path = "/api/player/profile_frame/buy";
    std::vector<Ref<ItemEntity>> current_item_info;
    int profile_frame_id = 0;
    FIELDS(current_item_info, profile_frame_id)
};

struct PlayerProfileIconBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, updated_items)

    void OnAfterDeserialize() override;
};

// Sends no current_item_info, unlike the purchases of avatars and frames, although the answer can
// still bring updated items.
struct PlayerProfileIconBuyRequest : ApiRequest<PlayerProfileIconBuyResponse> {
    static constexpr std::string_view Path = "/api/player/profile_icon/buy";
    int profile_icon_id = 0;
    FIELDS(profile_icon_id)
};

// Sets the two players side by side, so that their guilds can be compared without a second
// request.
struct PlayerDetailResponse : ApiResponse {
    Ref<PlayerDetailResponseSelfPlayer> self_player;
    Ref<PlayerDetailResponseTargetPlayer> target_player;
    FIELDS(self_player, target_player)

    void OnAfterDeserialize() override;
};

struct PlayerDetailRequest : ApiRequest<PlayerDetailResponse> {
    static constexpr std::string_view Path = "/api/player/detail";
    // Belongs together with world_id, and both have to be set, as their defaults name no
    // particular player.
    std::string player_id;
    int world_id = 0;
    FIELDS(player_id, world_id)
};

// The records describe another player's deck and are kept out of the entities, which hold the own
// player's state.
struct PlayerDetailDeckResponse : ApiResponse {
    std::vector<Ref<BattleSkillLevelInfo>> all_battle_skill_in_main_unit;
    int main_unit_type_skill_level = 0;
    std::vector<Ref<MemoriaMemoriaFragment>> memoria_fragments;
    std::vector<Ref<MemoriaMemoria>> memorias;
    std::vector<int> open_arcanum_ids;
    std::vector<Ref<UnitPlayerAvatar>> player_avatars;
    Ref<DeckPlayerDeckInfo> player_deck_info;
    std::vector<Ref<UnitUnitForOtherPlayer>> player_sub_units;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> sub_unit_memorias;
    FIELDS(all_battle_skill_in_main_unit, main_unit_type_skill_level, memoria_fragments, memorias, open_arcanum_ids,
           player_avatars, player_deck_info, player_sub_units, sub_unit_memorias)
};

/// Asks for the deck that another player has registered for a game mode.
struct PlayerDetailDeckRequest : ApiRequest<PlayerDetailDeckResponse> {
    static constexpr std::string_view Path = "/api/player/detail/deck";
    int game_mode = 0;
    std::string player_id;
    int world_id = 0;
    FIELDS(game_mode, player_id, world_id)
};

// Holds a flat list, with one record for a player.
struct PlayerMultiplePlayersDataResponse : ApiResponse {
    std::vector<Ref<PlayerMultiplePlayersDataResponsePlayerDataList>> player_data_list;
    FIELDS(player_data_list)
};

struct PlayerMultiplePlayersDataRequest : ApiRequest<PlayerMultiplePlayersDataResponse> {
    static constexpr std::string_view Path = "/api/player/multiple_players_data";
    // Applies to the request as a whole, so the same values are asked for about each player in the
    // list.
    Ref<PlayerMultiplePlayersDataRequestDataType> data_type;
    std::vector<Ref<PlayerMultiplePlayersDataRequestPlayers>> players;
    FIELDS(data_type, players)
};

} // namespace Orvel
