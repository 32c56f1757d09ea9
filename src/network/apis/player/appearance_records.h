#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/table.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

struct CharacterRankConditionData;
struct CostumeData;
struct CostumeThemeData;
struct SwitchBgmData;

/// A still or a movie chosen for the home screen.
struct PlayerGallery {
    int id = 0;
    int item_type = 0;
    FIELDS(id, item_type)

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
};

/// How the player has set the home screen to look and sound.
struct PlayerPlayerSettingPhoto {
    std::string bgm_updated_at;
    std::vector<Ref<PlayerGallery>> galleries;
    bool is_main_unit = false;
    /// 0 when the player has not chosen.
    int switch_bgm_id = 0;
    int unit_avatar_id = 0;
    FIELDS(bgm_updated_at, galleries, is_main_unit, switch_bgm_id, unit_avatar_id)

    DateTimeOffset BgmUpdatedAt;

    void OnAfterDeserialize() { UpdateBgmUpdatedAt(); }
    void UpdateBgmUpdatedAt();
    /// A limited-time default that began after the player's last choice wins over that choice.
    Row<SwitchBgmData> GetCurrentSwitchBgm() const;
};

struct CostumePlayerCostume {
    /// The members who own it.
    std::vector<int> character_ids;
    int costume_id = 0;
    FIELDS(character_ids, costume_id)

    Row<Orvel::CostumeData> CostumeData() const;
    Row<Orvel::CostumeThemeData> CostumeThemeData() const;

private:
    CachedRow<Orvel::CostumeData> costumeData;
    CachedRow<Orvel::CostumeThemeData> costumeThemeData;
};

/// A costume that the player already had, and what it was turned into.
struct CostumeConvertedCostume {
    Ref<ItemEntity> after_item_entity;
    int costume_id = 0;
    FIELDS(after_item_entity, costume_id)

    CommonStyleConvertContent ToCommonStyleConvertContent() const
    {
        return {{costume_id}, after_item_entity->ToCommonItemListContent()};
    }
};

/// One member's rank in the archive.
struct CharacterPlayerCharacterRank {
    int character_id = 0;
    int character_rank_id = 0;
    int64_t current_character_total_battle_point = 0;
    /// The condition last met, or 0.
    int current_condition_id = 0;
    int last_received_reward_group = 0;
    int64_t max_character_total_battle_point = 0;
    int setted_archive_photo_id = 0;
    int total_star_level = 0;
    FIELDS(character_id, character_rank_id, current_character_total_battle_point, current_condition_id,
           last_received_reward_group, max_character_total_battle_point, setted_archive_photo_id, total_star_level)

    /// The next condition is met.
    bool IsRankUp() const;

private:
    CachedRows<CharacterRankConditionData> conditionCache;
};

struct CharacterPlayerCurrentCenterPhoto {
    int character_id = 0;
    int current_center_photo_id = 0;
    FIELDS(character_id, current_center_photo_id)
};

struct CharacterPlayerSettedArchivePhoto {
    int character_id = 0;
    int setted_archive_photo_id = 0;
    FIELDS(character_id, setted_archive_photo_id)
};

/// One place in the set list of a game mode.
struct SetListPlayerSetList {
    int game_mode = 0;
    int music_id = 0;
    int set_list_number = 0;
    FIELDS(game_mode, music_id, set_list_number)

    Orvel::GameMode GameMode() const { return static_cast<Orvel::GameMode>(game_mode); }
    int BattleMusicId() const { return music_id; }
    int Order() const { return set_list_number; }
};

struct MedalPlayerMedal {
    int medal_id = 0;
    int quantity = 0;
    FIELDS(medal_id, quantity)
};

struct PlayerPhoto {
    std::string inserted_at;
    int photo_id = 0;
    FIELDS(inserted_at, photo_id)
};

struct PlayerVoice {
    std::string inserted_at;
    int voice_id = 0;
    FIELDS(inserted_at, voice_id)
};

struct PlayerMovie {
    std::string inserted_at;
    int movie_id = 0;
    FIELDS(inserted_at, movie_id)
};

} // namespace Orvel
