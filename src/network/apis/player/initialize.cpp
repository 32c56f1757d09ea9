/*
 * Spreads the one large initialize response over the entities that the rest of the client reads.
 * Rebuild constructs a new entity from chosen members and sets it in EntityRepository.
 * PlayerEntity is the exception: it is fetched and updated at the end, so it must already be
 * there. Some entities start out empty or partly filled, and the home and global menu responses
 * complete them later.
 */
#include "network/apis/player/initialize.h"

#include "network/apis/cards/equipment_records.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/guild/guild_raid_records.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/guild/gvg_records.h"
#include "network/apis/lottery/limited_gacha_records.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/apis/pvp/pvp_records.h"
#include "network/apis/shop/limited_shop_records.h"
#include "network/apis/shop/pass_records.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/apis/units/backstage_records.h"
#include "network/apis/units/deck_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/sub_unit_mission_records.h"
#include "network/apis/units/unit_records.h"
#include "network/endpoint.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/information_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/player/push_notification_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "network/entities/shop/pass_entities.h"
#include "network/entities/units/backstage_entity.h"
#include "network/entities/units/center_photo_entity.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(PlayerInitializeRequest);

namespace {

// Builds a new T and sets it as the repository's entity of that type. State gathered in an earlier
// one is not carried over, and a reference to the earlier object does not follow the change. The
// arguments are const references, so the response stays whole for the later calls, including the
// one that receives the response itself.
template <class T, class... Args>
void Rebuild(const Args&... args)
{
    EntityRepository::Set(New<T>(args...));
}

} // namespace

void PlayerInitializeResponse::OnAfterDeserialize()
{
    // The order matters: an entity may read those above it as it is made.
    Rebuild<PlayerAvatarEntity>(player_avatars);
    Rebuild<SkillEntity>(all_battle_skill_in_main_unit, added_skill_level_count);
    // The friends are not among the arguments; GlobalMenuListResponse gives them to this entity
    // later through SetFriend.
    Rebuild<ProduceEntity>(bulk_battle_status, bulk_battle_auto_sale_infos, bulk_battle_auto_remake_infos);
    Rebuild<PlayerUnitEntity>(main_units, sub_units, opened_main_unit_avatar_ids);
    Rebuild<MemoriaFragmentEntity>(memoria_fragments);
    Rebuild<MemoriaEntity>(memorias, favorite_memoria_ids);
    Rebuild<PlayerSubUnitMissionEntity>(sub_unit_missions);
    Rebuild<MemoriaMissionEntity>(reward_received_memoria_mission_ids);
    // Both lists are plain ints, so swapping them would still compile.
    Rebuild<ArcanumEntity>(open_arcanum_ids, used_item_open_arcanum_condition_ids);
    Rebuild<PlayerEquipmentFragmentEntity>(equipment_fragments);
    // The two counts are both ints and are told apart only by their order.
    Rebuild<PlayerEquipmentEntity>(equipments, max_equipment_count, add_equipment_count, locked_player_equipment_ids);
    Rebuild<PlayerSetListEntity>(set_lists, possession_music_ids);
    Rebuild<ConsumableItemEntity>(player_items);
    Rebuild<DeckAssignmentEntity>(assignment_decks);
    Rebuild<DeckEntity>(player_decks, player_all_unit_decks);
    Rebuild<PvpEntity>(pvp_challenge);
    // Only the top players are known here; HomeResponse supplies the challenge through
    // UpdateChallenge.
    Rebuild<PvpExEntity>(pvp_ex_top_players);
    Rebuild<PlayerMedalEntity>(player_medals);
    Rebuild<GuildRaidEntity>(guild_raid);
    Rebuild<PlayerEmblemEntity>(emblems);
    // The open frames go before the activated ones. Both lists have the same type, so the compiler
    // would not notice an exchange.
    Rebuild<PlayerProfileEntity>(profile_icons, profile_icon_frames, open_profile_frames, activated_profile_frames,
                                 activated_sub_unit_avatar_ids);
    Rebuild<PlayerPassportEntity>(passports);
    Rebuild<PlayerCostumeEntity>(player_costumes);
    Rebuild<PlayerHairEntity>(possession_hair_ids);
    // The announcements are dereferenced, so the response must contain them, whereas the popup and
    // banner lists may be empty.
    Rebuild<InformationEntity>(popup_images, announcement_banners, *announcements);
    Rebuild<ArchiveEntity>(player_photos, player_voices, player_movies, archive_photo_ids,
                           player_setted_archive_photos);
    Rebuild<PlayerHomePhotoEntity>(player_setting_photo);
    Rebuild<PlayerTutorialEntity>(player_tutorial_ids);
    Rebuild<BackstageEntity>(gauge, slot_unit_count);
    Rebuild<GuildFlowerStandEntity>(has_flower_stand_remaining_enhance);
    Rebuild<GameEventEntity>(has_challenge_raid);
    // The status travels as a number and becomes the enumeration only here.
    Rebuild<GvgEntity>(gvg_schedule, static_cast<GvgTourStatusType>(gvg_tour_status), is_gvg_participant);
    // Takes the whole response, since the guild members are not passed singly. HomeResponse later
    // updates the same entity in the same manner.
    Rebuild<GuildEntity>(*this);
    Rebuild<ChatStampEntity>(player_stamp_ids);
    // Starts with no data; the request_info of a home response fills in its request part.
    Rebuild<GroupLinksEntity>();
    // Starts with the news aimed at this player; the global menu response later updates it with
    // its own list.
    Rebuild<EventNewsEntity>(event_news_for_target_player);
    Rebuild<SubUnitMemoriaEntity>(sub_unit_memorias, sub_unit_memoria_level_up_bonuses);
    // The ids under maintenance are not part of this response and come with HomeResponse.
    Rebuild<LimitedGachaEntity>(limited_gacha_badge_infos);
    Rebuild<PushNotificationEntity>(push_notification_settings);
    Rebuild<PlayerExchangedBgmEntity>(exchanged_bgm_ids);
    Rebuild<SpecialMemberShopEntity>(open_special_member_shop_groups);
    // Starts with no shops until a home response brings its bonus_shop_list.
    Rebuild<BonusShopEntity>();
    Rebuild<CenterPhotoEntity>(center_photo_ids, player_current_center_photos);

    // Fetched and not rebuilt, so that what it already holds about the player is kept.
    const auto player = EntityRepository::Get<PlayerEntity>();
    // The same setter runs after a VIP reward claim, so this value is the starting point that
    // later claims move on.
    player->Player->UpdateLastRewardReceivedVipLevel(vip_level_reward_last_received_level);
    player->UpdateBlockPlayer(block_list);
    // Text that does not parse leaves the start time of the entity as it was.
    if (const auto startAt = TryParseServerDate(player_start_at))
        player->SetStartAt(*startAt);
}

} // namespace Orvel
