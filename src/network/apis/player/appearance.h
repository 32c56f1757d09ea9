/*
 * Describes the calls that change how a player looks and what the home screen shows and plays,
 * along with the archive, the set lists and the report of downloaded files. The exchanges for
 * music, costumes and hair share one pattern: the request names what is wanted, and the answer
 * brings the thing gained, the updated items and the missions achieved, which its hook passes to
 * the entities. Responses that declare no OnAfterDeserialize leave the stored state alone.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/appearance_records.h"

namespace Orvel {

// Declared only, which is enough for the lists of Ref below; code that works with the missions
// themselves must include achieved_mission.h, as appearance.cpp does.
struct MissionAchievedEntity;

// The hook passes this whole response to PlayerHomePhotoEntity, so a field added here is within
// that entity's reach without a change to the hook.
struct PlayerPhotoChangeResponse : ApiResponse {
    std::string bgm_updated_at;
    std::vector<Ref<PlayerGallery>> galleries;
    bool is_main_unit = false;
    int switch_bgm_id = 0;
    int unit_avatar_id = 0;
    FIELDS(bgm_updated_at, galleries, is_main_unit, switch_bgm_id, unit_avatar_id)

    void OnAfterDeserialize() override;
};

/// Sets the home screen's avatar, gallery and music.
struct PlayerPhotoChangeRequest : ApiRequest<PlayerPhotoChangeResponse> {
    static constexpr std::string_view Path = "/api/player/photo/change";
    int exchange_bgm_id = 0;
    /// The stills, and then the eyecatch movies.
    std::vector<Ref<PlayerGallery>> galleries;
    bool is_main_unit = false;
    int switch_bgm_id = 0;
    int unit_avatar_id = 0;
    FIELDS(exchange_bgm_id, galleries, is_main_unit, switch_bgm_id, unit_avatar_id)
};

struct PlayerPhotoExchangeBgmResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int exchange_bgm_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, exchange_bgm_id, updated_items)

    void OnAfterDeserialize() override;
};

struct PlayerPhotoExchangeBgmRequest : ApiRequest<PlayerPhotoExchangeBgmResponse> {
    static constexpr std::string_view Path = "/api/player/photo/exchange_bgm";
    /// The medals that the client believes the player holds.
    std::vector<Ref<ItemEntity>> current_item_info;
    int exchange_bgm_id = 0;
    FIELDS(current_item_info, exchange_bgm_id)
};

struct CostumeExchangeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // A single costume record, not the whole wardrobe; the hook gives it to PlayerCostumeEntity.
    Ref<CostumePlayerCostume> player_costume;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, player_costume, updated_items)

    void OnAfterDeserialize() override;
};

// Sends no item counts, unlike PlayerPhotoExchangeBgmRequest; the effect on the player's items
// comes back in updated_items.
struct CostumeExchangeRequest : ApiRequest<CostumeExchangeResponse> {
    static constexpr std::string_view Path = "/api/costume/exchange";
    int character_id = 0;
    int costume_id = 0;
    FIELDS(character_id, costume_id)
};

struct HairExchangeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    /// The server spells it so.
    int opaned_hair_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, opaned_hair_id, updated_items)

    void OnAfterDeserialize() override;
};

struct HairExchangeRequest : ApiRequest<HairExchangeResponse> {
    static constexpr std::string_view Path = "/api/hair/exchange";
    int hair_id = 0;
    FIELDS(hair_id)
};

struct CenterPhotoSetCenterPhotoResponse : ApiResponse {
    // No hook stores this, so a caller that drops the response loses the new center photo.
    Ref<CharacterPlayerCurrentCenterPhoto> player_current_center_photo;
    FIELDS(player_current_center_photo)
};

struct CenterPhotoSetCenterPhotoRequest : ApiRequest<CenterPhotoSetCenterPhotoResponse> {
    static constexpr std::string_view Path = "/api/center_photo/set_center_photo";
    int center_photo_id = 0;
    int character_id = 0;
    FIELDS(center_photo_id, character_id)
};

// The hook gives the whole response to ArchiveEntity::InitializeRank, so the ranks arrive there
// together with the still, video and voice ids and the photos already set.
struct ArchiveIndexResponse : ApiResponse {
    std::vector<int> player_archive_still_ids;
    std::vector<int> player_archive_video_ids;
    std::vector<int> player_archive_voice_ids;
    std::vector<Ref<CharacterPlayerCharacterRank>> player_character_ranks;
    std::vector<Ref<CharacterPlayerSettedArchivePhoto>> player_setted_archive_photos;
    FIELDS(player_archive_still_ids, player_archive_video_ids, player_archive_voice_ids, player_character_ranks,
           player_setted_archive_photos)

    void OnAfterDeserialize() override;
};

struct ArchiveIndexRequest : ApiRequest<ArchiveIndexResponse> {
    static constexpr std::string_view Path = "/api/archive/index";
};

// Empty, so after a success the caller must take archive_photo_id from its own request to bring
// what it shows up to date.
struct ArchiveSetArchivePhotoResponse : ApiResponse {};

struct ArchiveSetArchivePhotoRequest : ApiRequest<ArchiveSetArchivePhotoResponse> {
    static constexpr std::string_view Path = "/api/archive/set_archive_photo";
    int archive_photo_id = 0;
    FIELDS(archive_photo_id)
};

struct SetListEditResponse : ApiResponse {
    // Not stored by a hook; the caller has to take the lists from here and put them in place of
    // its own.
    std::vector<Ref<SetListPlayerSetList>> updated_set_lists;
    FIELDS(updated_set_lists)
};

struct SetListEditRequest : ApiRequest<SetListEditResponse> {
    static constexpr std::string_view Path = "/api/set_list/edit";
    /// Of every mode, changed or not.
    std::vector<Ref<SetListPlayerSetList>> set_lists;
    FIELDS(set_lists)
};

struct JasracCountResponse : ApiResponse {};

/// Reports the files just downloaded, for the count of music plays.
struct JasracCountRequest : ApiRequest<JasracCountResponse> {
    static constexpr std::string_view Path = "/api/jasrac/count";
    /// File names, without their folders.
    std::vector<std::string> resource_ids;
    // Strip the folder before filling resource_ids: music/track01.bin goes out as track01.bin.
    FIELDS(resource_ids)
};

} // namespace Orvel
