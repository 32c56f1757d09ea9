/*
 * Holds the bodies that are exchanged with the server when a player is created and when she signs
 * in. Each request names its path and, through its base, the response type that answers it. FIELDS
 * lists the members that travel, so a derived or local member stays out of it. Once parsed, a
 * response passes its contents to the entities through OnAfterDeserialize, so callers find the
 * results in the entity repository.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/player_records.h"

namespace Orvel {

// Forward declarations are enough here because the records are held by Ref only. A source that
// reads them must include their own headers.
struct LoginBonusBeginnerLoginBonus;
struct LoginBonusCampaignLoginBonus;
struct LoginBonusComebackLoginBonus;
struct LoginBonusLotteryLoginBonus;
struct LoginBonusMonthlyLoginBonus;
struct LoginBonusVIPLoginBonus;
struct MissionAchievedEntity;

struct PlayerSignupResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int64_t player_friend_id = 0;
    // Sign-up gives the id directly, while sign-in gives it inside the player record.
    std::string player_id;
    int64_t player_short_id = 0;
    FIELDS(achieved_missions, player_friend_id, player_id, player_short_id)

    void OnAfterDeserialize() override;
};

/// Creates the player of a new device. A sign-in must follow.
struct PlayerSignupRequest : ApiRequest<PlayerSignupResponse> {
    static constexpr std::string_view Path = "/api/player/signup";
    /// The attribution service's name for the device.
    std::string adjust_id;
    int main_unit_id = 0;
    std::string name;
    FIELDS(adjust_id, main_unit_id, name)
};

struct PlayerSigninResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<int> all_received_campaign_login_bonus_ids;
    std::vector<Ref<LoginBonusBeginnerLoginBonus>> beginner_login_bonus;
    std::vector<Ref<LoginBonusCampaignLoginBonus>> campaign_login_bonus;
    Ref<Coin> coin;
    std::vector<Ref<LoginBonusComebackLoginBonus>> comeback_login_bonus;
    // The newest terms and policy; player_agreement_id and player_privacy_policy_id tell which
    // ones the player has.
    int latest_agreement_id = 0;
    int latest_privacy_policy_id = 0;
    std::vector<Ref<LoginBonusLotteryLoginBonus>> lottery_login_bonus;
    std::vector<Ref<LoginBonusMonthlyLoginBonus>> monthly_login_bonuses;
    Ref<PlayerPlayer> player;
    int player_agreement_id = 0;
    int64_t player_friend_id = 0;
    int player_privacy_policy_id = 0;
    int64_t player_short_id = 0;
    Ref<LoginBonusVIPLoginBonus> vip_login_bonus;
    FIELDS(achieved_missions, all_received_campaign_login_bonus_ids, beginner_login_bonus, campaign_login_bonus, coin,
           comeback_login_bonus, latest_agreement_id, latest_privacy_policy_id, lottery_login_bonus,
           monthly_login_bonuses, player, player_agreement_id, player_friend_id, player_privacy_policy_id,
           player_short_id, vip_login_bonus)

    void OnAfterDeserialize() override;
};

struct PlayerSigninRequest : ApiRequest<PlayerSigninResponse> {
    static constexpr std::string_view Path = "/api/player/signin";
    std::string adjust_id;
    /// For push messages.
    std::string device_token;
    std::vector<Ref<PushNotificationSetting>> push_notification_settings;
    FIELDS(adjust_id, device_token, push_notification_settings)
};

} // namespace Orvel
