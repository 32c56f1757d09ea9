/*
 * Declares the requests and responses for the home screen, the global menu, push notification
 * settings and VIP rewards. Each request names its response as a template argument and carries its
 * path. Once the fields of a response are filled, OnAfterDeserialize passes them to the entities;
 * the notification setting response has no such step. Records nested in a response may do work of
 * their own after deserialization, such as publishing a badge.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/home_records.h"
#include "network/apis/player/player_records.h"

namespace Orvel {

// Names are enough for the Ref members below; home.cpp includes the record headers.
struct BonusShopOpenedShop;
struct DailyChargeBonusExOpenedCampaign;
struct DailyChargeBonusOpenedCampaign;
struct FriendFriend;
struct FriendNotification;
struct GroupLinksRequestInfo;
struct LotteryCampaignCampaign;
struct MissionAchievedEntity;
struct MissionListOpenedCampaign;
struct MissionListPickup;
struct MissionPassCampaignBadge;
struct PvpExChallenge;
struct StageAwardsNotification;

// The whole object goes to GuildEntity and HomeEntity, while a few members are also passed singly
// to the entities that keep them.
struct HomeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::string announcement_updated_at;
    std::vector<Ref<BonusShopOpenedShop>> bonus_shop_list;
    std::vector<Ref<DailyChargeBonusExOpenedCampaign>> daily_charge_bonus_ex_list;
    std::vector<Ref<DailyChargeBonusOpenedCampaign>> daily_charge_bonus_list;
    Ref<FriendNotification> friend_notification;
    // This record publishes the lottery badge itself, so the handler of the response does not.
    Ref<HomeResponseGacha> gacha;
    // Its own handler can turn the prize flag off again when no raid ranking event is in its claim
    // period.
    Ref<HomeResponseGameEvent> game_event;
    bool guild_event_is_recruiting = false;
    bool has_gift = false;
    bool has_guild_join_request = false;
    bool has_mission = false;
    bool has_present = false;
    bool has_stage_up_pass_reward = false;
    std::string latest_stage_up_pass_open_at;
    std::vector<Ref<LotteryCampaignCampaign>> lottery_campaigns;
    // Replaces nothing on this object; the ids are handed to LimitedGachaEntity.
    std::vector<int> maintenance_limited_gacha_ids;
    std::vector<Ref<MissionPassCampaignBadge>> mission_pass_campaign_badge_list;
    std::vector<Ref<MissionListOpenedCampaign>> opened_campaign_missions;
    std::vector<int> opened_group_links_gacha_list;
    std::vector<Ref<MissionListPickup>> pickup_missions;
    Ref<PvpExChallenge> pvp_ex_challenge;
    Ref<GroupLinksRequestInfo> request_info;
    Ref<StageAwardsNotification> stage_awards_notification;
    std::vector<int> stage_up_pass_period_pass_group_ids;
    Ref<HomeResponseUnitCampaignBadgeInfo> unit_campaign_badge_info;
    std::vector<Ref<PlayerWarningMessage>> warning_messages;
    // A new member sent by the server has to be added to this list as well as declared above.
    FIELDS(achieved_missions, announcement_updated_at, bonus_shop_list, daily_charge_bonus_ex_list,
           daily_charge_bonus_list, friend_notification, gacha, game_event, guild_event_is_recruiting, has_gift,
           has_guild_join_request, has_mission, has_present, has_stage_up_pass_reward, latest_stage_up_pass_open_at,
           lottery_campaigns, maintenance_limited_gacha_ids, mission_pass_campaign_badge_list, opened_campaign_missions,
           opened_group_links_gacha_list, pickup_missions, pvp_ex_challenge, request_info, stage_awards_notification,
           stage_up_pass_period_pass_group_ids, unit_campaign_badge_info, warning_messages)

    void OnAfterDeserialize() override;
};

/// Asks for the state behind the badges and notices, each time the home screen is shown.
struct HomeRequest : ApiRequest<HomeResponse> {
    // The closing slash is part of this path; the other three paths here have none.
    static constexpr std::string_view Path = "/api/home/";
};

struct GlobalMenuListResponse : ApiResponse {
    std::vector<Ref<GlobalMenuEventNews>> event_news;
    /// Those whom the produce mode may borrow.
    std::vector<Ref<FriendFriend>> friend_list;
    // The handler passes these to no entity, so a caller takes them from the response.
    std::vector<Ref<GlobalMenuHomeAdventure>> home_adventures;
    FIELDS(event_news, friend_list, home_adventures)

    void OnAfterDeserialize() override;
};

struct GlobalMenuListRequest : ApiRequest<GlobalMenuListResponse> {
    static constexpr std::string_view Path = "/api/global_menu/list";
};

// Carries no fields of its own, so the caller has to keep the settings it sent if it wants to
// apply them.
struct PushNotificationSettingEditResponse : ApiResponse {};

struct PushNotificationSettingEditRequest : ApiRequest<PushNotificationSettingEditResponse> {
    static constexpr std::string_view Path = "/api/push_notification/setting/edit";
    /// Only those that changed.
    std::vector<Ref<PushNotificationSetting>> push_notification_settings;
    FIELDS(push_notification_settings)
};

struct VipLevelRewardResponse : ApiResponse {
    int from_level = 0;
    // The handler stores this level, not from_level, as the last one rewarded.
    int to_level = 0;
    FIELDS(from_level, to_level)

    void OnAfterDeserialize() override;
};

/// Claims the rewards of every VIP level reached since the last claim.
struct VipLevelRewardRequest : ApiRequest<VipLevelRewardResponse> {
    static constexpr std::string_view Path = "/api/vip/level_reward";
};

} // namespace Orvel
