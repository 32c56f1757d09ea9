/*
 * Declares the request that loads the player's state and the large response that carries it. The
 * members are raw data grouped in no special order; OnAfterDeserialize decides which entity
 * receives which of them, and in what order the entities are built. To add something to the state,
 * declare the member, list it in FIELDS and pass it on in the handler. Many ids, counts and flags
 * share plain types, so the handler's argument order has to be checked by hand.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/announcement.h"

namespace Orvel {

// Names are enough for the Ref members below, and they keep users of this header from including
// the record headers; initialize.cpp includes those.
struct BackstageGauge;
struct BattleSkillLevelInfo;
struct CharacterPlayerCurrentCenterPhoto;
struct CharacterPlayerSettedArchivePhoto;
struct CostumePlayerCostume;
struct DeckAllUnitDeckPlayerDeckInfo;
struct DeckAssignmentDeck;
struct DeckPlayerDeck;
struct EquipmentBulkBattleAutoRemakeInfo;
struct EquipmentBulkBattleAutoSaleInfo;
struct EquipmentEquipment;
struct EquipmentEquipmentFragment;
struct GlobalMenuEventNews;
struct GuildGuildBasicWithRole;
struct GuildRaidOverview;
struct GvgSchedule;
struct ItemPlayerConsumableItem;
struct LimitedGachaBadgeInfo;
struct MedalPlayerMedal;
struct MemoriaMemoria;
struct MemoriaMemoriaFragment;
struct PassportPlayerPassport;
struct PlayerEmblem;
struct PlayerInitializeResponseBlockList;
struct PlayerMovie;
struct PlayerPhoto;
struct PlayerPlayerSettingPhoto;
struct PlayerProfileFrame;
struct PlayerProfileIcon;
struct PlayerProfileIconFrame;
struct PlayerVoice;
struct ProduceBulkBattlePlayerStatus;
struct PushNotificationSetting;
struct PvpExTopPlayer;
struct PvpOverview;
struct SetListPlayerSetList;
struct SpecialMemberShopOpenSpecialMemberShopGroup;
struct SubUnitMemoriaLevelUpBonus;
struct SubUnitMemoriaSubUnitMemoria;
struct SubUnitMissionListEntity;
struct UnitPlayerAvatar;
struct UnitPlayerMainUnit;
struct UnitPlayerSubUnit;

/// All that the client keeps about the player, but for what the sign-in has told.
struct PlayerInitializeResponse : ApiResponse {
    // Not passed on singly by the handler; GuildEntity is given the whole response and can reach
    // it there, as it can guild and guild_point.
    bool has_guild_daily_bonus = false;
    std::vector<Ref<CharacterPlayerCurrentCenterPhoto>> player_current_center_photos;
    // Goes to PlayerEquipmentEntity right after max_equipment_count, as a value of its own; the
    // handler does not add the two.
    int add_equipment_count = 0;
    // This record parses its own bgm_updated_at, which the choice of home music compares with the
    // start of limited defaults.
    Ref<PlayerPlayerSettingPhoto> player_setting_photo;
    std::vector<Ref<EquipmentBulkBattleAutoSaleInfo>> bulk_battle_auto_sale_infos;
    // Has the same element type as open_profile_frames and is passed after it to
    // PlayerProfileEntity.
    std::vector<Ref<PlayerProfileFrame>> activated_profile_frames;
    Ref<GuildRaidOverview> guild_raid;
    std::vector<Ref<DeckPlayerDeck>> player_decks;
    std::vector<Ref<PlayerEmblem>> emblems;
    std::vector<Ref<AnnouncementAnnouncementBanner>> announcement_banners;
    bool has_stage_up_period = false;
    // Ids only; they are handed to MemoriaEntity together with memorias.
    std::vector<int> favorite_memoria_ids;
    // The avatars feed the first entity that the handler builds, so entities made later may read
    // them.
    std::vector<Ref<UnitPlayerAvatar>> player_avatars;
    std::vector<Ref<LimitedGachaBadgeInfo>> limited_gacha_badge_infos;
    std::vector<int> opened_main_unit_avatar_ids;
    std::vector<Ref<DeckAssignmentDeck>> assignment_decks;
    bool has_flower_stand_remaining_enhance = false;
    // The first content of EventNewsEntity, which a global menu response later updates.
    std::vector<Ref<GlobalMenuEventNews>> event_news_for_target_player;
    Ref<GvgSchedule> gvg_schedule;
    std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>> player_all_unit_decks;
    std::vector<Ref<PvpExTopPlayer>> pvp_ex_top_players;
    // Goes to SkillEntity together with added_skill_level_count.
    std::vector<Ref<BattleSkillLevelInfo>> all_battle_skill_in_main_unit;
    std::vector<Ref<PlayerVoice>> player_voices;
    std::vector<int> player_stamp_ids;
    // Kept as text and parsed in the handler; when it does not parse, the start time of
    // PlayerEntity is not touched.
    std::string player_start_at;
    std::vector<Ref<UnitPlayerMainUnit>> main_units;
    // Passed with slot_unit_count to build BackstageEntity.
    Ref<BackstageGauge> gauge;
    std::vector<int> center_photo_ids;
    std::vector<Ref<AnnouncementPopupImage>> popup_images;
    bool has_unreceived_direct_charge_missions = false;
    std::vector<int> open_arcanum_ids;
    std::vector<int> reward_received_memoria_mission_ids;
    Ref<PvpOverview> pvp_challenge;
    Ref<GuildGuildBasicWithRole> guild;
    // The VIP level up to which rewards were already received. If it is 4, PlayerEntity starts
    // from 4, and a later claim moves it to that response's to_level.
    int vip_level_reward_last_received_level = 0;
    std::vector<Ref<MemoriaMemoria>> memorias;
    // Ids only; the equipment itself is in equipments, and both go to PlayerEquipmentEntity.
    std::vector<int> locked_player_equipment_ids;
    std::vector<Ref<PushNotificationSetting>> push_notification_settings;
    // The only argument from which GameEventEntity is built.
    bool has_challenge_raid = false;
    std::vector<Ref<PlayerPhoto>> player_photos;
    std::vector<int> player_tutorial_ids;
    std::vector<Ref<EquipmentEquipmentFragment>> equipment_fragments;
    int guild_point = 0;
    std::vector<int> possession_hair_ids;
    bool has_unreceived_charge_rewards = false;
    std::vector<Ref<MemoriaMemoriaFragment>> memoria_fragments;
    std::vector<Ref<PlayerMovie>> player_movies;
    std::vector<Ref<SetListPlayerSetList>> set_lists;
    std::vector<int> used_item_open_arcanum_condition_ids;
    // One record per character and photo, passed to ArchiveEntity after archive_photo_ids.
    std::vector<Ref<CharacterPlayerSettedArchivePhoto>> player_setted_archive_photos;
    // Given to the existing PlayerEntity and not to an entity of its own.
    std::vector<Ref<PlayerInitializeResponseBlockList>> block_list;
    std::vector<Ref<UnitPlayerSubUnit>> sub_units;
    std::vector<Ref<PlayerProfileIcon>> profile_icons;
    int slot_unit_count = 0;
    // A raw number here; the handler casts it to GvgTourStatusType for GvgEntity.
    int gvg_tour_status = 0;
    std::vector<Ref<PlayerProfileFrame>> open_profile_frames;
    // Must be present, because the handler dereferences it for InformationEntity.
    Ref<PlayerInitializeResponseAnnouncements> announcements;
    bool is_gvg_participant = false;
    std::vector<int> exchanged_bgm_ids;
    std::vector<Ref<PassportPlayerPassport>> passports;
    int main_unit_type_skill_level = 0;
    // Goes to ProduceEntity with the auto sale and auto remake lists, in that order.
    Ref<ProduceBulkBattlePlayerStatus> bulk_battle_status;
    std::vector<Ref<ItemPlayerConsumableItem>> player_items;
    int added_skill_level_count = 0;
    // The last argument of PlayerProfileEntity, after the icons and frames, although these are
    // avatar ids.
    std::vector<int> activated_sub_unit_avatar_ids;
    std::vector<Ref<CostumePlayerCostume>> player_costumes;
    std::vector<Ref<SubUnitMemoriaLevelUpBonus>> sub_unit_memoria_level_up_bonuses;
    std::vector<Ref<EquipmentBulkBattleAutoRemakeInfo>> bulk_battle_auto_remake_infos;
    std::vector<Ref<SpecialMemberShopOpenSpecialMemberShopGroup>> open_special_member_shop_groups;
    int max_equipment_count = 0;
    std::vector<Ref<PlayerProfileIconFrame>> profile_icon_frames;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> sub_unit_memorias;
    // Handed to ArchiveEntity, while center_photo_ids goes to CenterPhotoEntity; both are plain
    // lists of ints.
    std::vector<int> archive_photo_ids;
    bool is_open_backstage = false;
    std::vector<Ref<EquipmentEquipment>> equipments;
    std::vector<Ref<MedalPlayerMedal>> player_medals;
    std::vector<Ref<SubUnitMissionListEntity>> sub_unit_missions;
    // Passed to PlayerSetListEntity with set_lists, not to PlayerExchangedBgmEntity, which gets
    // exchanged_bgm_ids.
    std::vector<int> possession_music_ids;
    // Names the members that travel as data. Other records leave only their derived members out of
    // such a list, so a member declared above belongs here too.
    FIELDS(has_guild_daily_bonus, player_current_center_photos, add_equipment_count, player_setting_photo,
           bulk_battle_auto_sale_infos, activated_profile_frames, guild_raid, player_decks, emblems,
           announcement_banners, has_stage_up_period, favorite_memoria_ids, player_avatars, limited_gacha_badge_infos,
           opened_main_unit_avatar_ids, assignment_decks, has_flower_stand_remaining_enhance,
           event_news_for_target_player, gvg_schedule, player_all_unit_decks, pvp_ex_top_players,
           all_battle_skill_in_main_unit, player_voices, player_stamp_ids, player_start_at, main_units, gauge,
           center_photo_ids, popup_images, has_unreceived_direct_charge_missions, open_arcanum_ids,
           reward_received_memoria_mission_ids, pvp_challenge, guild, vip_level_reward_last_received_level, memorias,
           locked_player_equipment_ids, push_notification_settings, has_challenge_raid, player_photos,
           player_tutorial_ids, equipment_fragments, guild_point, possession_hair_ids, has_unreceived_charge_rewards,
           memoria_fragments, player_movies, set_lists, used_item_open_arcanum_condition_ids,
           player_setted_archive_photos, block_list, sub_units, profile_icons, slot_unit_count, gvg_tour_status,
           open_profile_frames, announcements, is_gvg_participant, exchanged_bgm_ids, passports,
           main_unit_type_skill_level, bulk_battle_status, player_items, added_skill_level_count,
           activated_sub_unit_avatar_ids, player_costumes, sub_unit_memoria_level_up_bonuses,
           bulk_battle_auto_remake_infos, open_special_member_shop_groups, max_equipment_count, profile_icon_frames,
           sub_unit_memorias, archive_photo_ids, is_open_backstage, equipments, player_medals, sub_unit_missions,
           possession_music_ids)

    void OnAfterDeserialize() override;
};

/// Follows a sign-in, and replaces most of the entities.
struct PlayerInitializeRequest : ApiRequest<PlayerInitializeResponse> {
    // Handling the response to this path discards what the rebuilt entities had gathered, so it
    // has to come before the home and global menu responses that add to them.
    static constexpr std::string_view Path = "/api/player/initialize";
    /// When the player asked to see no more announcements that day, or empty.
    std::string announcement_confirmed_at;
    // Only the confirmation time is sent as a field of this request; the response brings the
    // announcements back in popup_images, announcement_banners and announcements.
    FIELDS(announcement_confirmed_at)
};

} // namespace Orvel
