/*
 * Copies each home answer into the entity's public fields and tells the rest of the game through
 * Broker messages which badges to refresh. Update takes in a whole answer, while the
 * CachedOverride methods change one value in the same cached data and publish the message that
 * goes with it. Campaign and pickup badges are passed on to PlayerInstantMissionEntity as well.
 * The marks for new announcements and alerts work differently: they compare a time from the last
 * answer with one kept in StoredSettings.
 */
#include "network/entities/player/home_entity.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/storage/stored_settings.h"
#include "messages/badge_messages.h"
#include "messages/home_messages.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/player/home.h"
#include "network/apis/rankings/stage_awards_records.h"
#include "network/apis/rewards/charge_records.h"
#include "network/apis/rewards/mission_records.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/shop/pass_entities.h"

namespace Orvel {

namespace {

/// Long enough for the rest of the answer to be applied, and for a new entity to be registered.
constexpr double AnnounceDelaySeconds = 0.01;

/// With nothing stored, everything is new. A time that does not parse, on either side, is not.
bool DiffersFromStoredTime(const std::string& key, std::optional<DateTimeOffset> latest)
{
    const std::string stored = StoredSettings::GetString(key);
    if (stored.empty())
        return true;
    const auto seen = TryParseServerDate(stored);
    // Any difference counts, not only a later time: with 10:00 stored, a latest time of 09:00 is
    // as new as 11:00, and only 10:00 itself is not.
    return seen && latest && *seen != *latest;
}

// Message is named by the caller and Campaign is deduced from the list, so one body serves both
// kinds of charge bonus. The flag is written through the Ref, so the entity's own list shows it at
// once. An id that is not in the list changes nothing and publishes nothing.
template <class Message, class Campaign>
void OverrideChargeBadge(const std::vector<Ref<Campaign>>& campaigns, int campaignId, bool isEnabled)
{
    if (const auto campaign = FindEquals(campaigns, &Campaign::campaign_id, campaignId)) {
        campaign->is_show_badge = isEnabled;
        Broker::Publish(Message{campaignId});
    }
}

} // namespace

HomeEntity::HomeEntity(const HomeResponse& response)
{
    // Only UpdateHomeEntity is put off by Update; its other messages are published before this
    // constructor returns.
    Update(response);
}

HomeEntity::~HomeEntity() = default;

void HomeEntity::Update(const HomeResponse& response)
{
    HasPresent |= response.has_present;
    IsClearedMission |= response.has_mission;
    FriendNotification = response.friend_notification;
    // A time that does not parse leaves the previous one in place. On a new entity that is the
    // default DateTimeOffset, which OpenInformationTimestamp takes as no time at all.
    informationUpdatedAt = TryParseServerDate(response.announcement_updated_at).value_or(informationUpdatedAt);
    GameEvent = response.game_event;
    LotteryCampaigns = response.lottery_campaigns;
    // HasNewAlertMessages and OpenAlertDialogTimestamp look only at front() and take it for the
    // newest, so the order has to be made here.
    PlayerAlertMessages = OrderByDescending(response.warning_messages, &PlayerWarningMessage::inserted_at);
    MissionPassCampaignBadgeList = response.mission_pass_campaign_badge_list;
    IsGuildEventRecruiting = response.guild_event_is_recruiting;
    // The lambda captures nothing, not even this entity, so it can still run after the entity has
    // been replaced or destroyed.
    RunAfter(Forever, AnnounceDelaySeconds, [] { Broker::Publish(UpdateHomeEntity{}); }, TimeMode::Real);

    HasStageUpPassReward = response.has_stage_up_pass_reward;
    // The pass entity is brought up to date before the menu message goes out, so a handler that
    // reads it finds the values of this answer.
    OnResponseUpdateStageUpPassEntity(response);
    Broker::Publish(UpdateGlobalMenuStageUpPassMessage{});

    DailyChargeBonusList = response.daily_charge_bonus_list;
    DailyChargeBonusExList = response.daily_charge_bonus_ex_list;
    UnitCampaignBadgeInfo = response.unit_campaign_badge_info;
    Broker::Publish(UpdateOpenedUnitCampaignMissionMessage{});

    StageAwardsNotification = response.stage_awards_notification;
    PublishStageAwardsBadge();

    OnResponseUpdateCampaignMissions(response);
    OnResponseUpdatePickupMissions(response);
}

void HomeEntity::OnResponseUpdateStageUpPassEntity(const HomeResponse& response)
{
    // An existing entity is updated in place, so code that already holds it sees the new pass
    // groups. A new one is registered only where there is none.
    if (const auto pass = EntityRepository::GetOrNull<StageUpPassEntity>())
        pass->Update(response.latest_stage_up_pass_open_at, response.stage_up_pass_period_pass_group_ids);
    else
        EntityRepository::Set(New<StageUpPassEntity>(response.latest_stage_up_pass_open_at,
                                                     response.stage_up_pass_period_pass_group_ids));
}

void HomeEntity::OnResponseUpdateCampaignMissions(const HomeResponse& response)
{
    // The list has to be replaced before the loop, because OnUpdateCampaignMissionBadge looks the
    // schedule up in it. Against the old list, a campaign that has just opened would be passed
    // over.
    OpenedCampaignMissions = response.opened_campaign_missions;
    for (const auto& campaign : response.opened_campaign_missions)
        OnUpdateCampaignMissionBadge(campaign->schedule_id, campaign->is_show_badge);
    // The loop has already published this once for each campaign it found, so two campaigns make
    // three messages. This last one matters when the list is empty, as it is then the only sign
    // that the campaigns have gone.
    Broker::Publish(UpdateOpenedCampaignMissionMessage{});
}

void HomeEntity::OnResponseUpdatePickupMissions(const HomeResponse& response)
{
    MissionListPickups = response.pickup_missions;
    // Runs over the answer's list and not over MissionListPickups, whose elements
    // OnUpdatePickUpMissionBadge assigns to.
    for (const auto& pickup : response.pickup_missions)
        OnUpdatePickUpMissionBadge(pickup);
    Broker::Publish(UpdateOpenedPickupMissionMessage{});
}

void HomeEntity::OnUpdateCampaignMissionBadge(int scheduleId, bool isEnabled)
{
    const auto campaign = FindEquals(OpenedCampaignMissions, &MissionListOpenedCampaign::schedule_id, scheduleId);
    // A schedule that is not open ends here, so neither the mission entity nor any message handler
    // hears of it.
    if (!campaign)
        return;
    campaign->is_show_badge = isEnabled;
    PlayerInstantMissionEntity()->UpdateBadgeActive(MissionCategory::campaign, scheduleId, isEnabled);
    Broker::Publish(UpdateOpenedCampaignMissionMessage{});
}

void HomeEntity::OnUpdatePickUpMissionBadge(Ref<MissionListPickup> pickup)
{
    // The whole record is exchanged, not just its flag, and the loop goes on after a match so that
    // each entry with this schedule is replaced. A pickup whose schedule is not listed is not
    // added.
    for (auto& listed : MissionListPickups) {
        if (listed->schedule_id == pickup->schedule_id)
            listed = pickup;
    }
    if (HasListPickups())
        PlayerInstantMissionEntity()->UpdateBadgeActive(MissionCategory::pickup, pickup->schedule_id,
                                                        pickup->is_show_badge);
    Broker::Publish(UpdateOpenedPickupMissionMessage{});
}

void HomeEntity::CachedOverrideBadgeForPresent(bool isEnabled)
{
    HasPresent = isEnabled;
    Broker::Publish(UpdateHomeEntity{});
}

void HomeEntity::CachedOverrideBadgeForMission(bool isEnabled)
{
    IsClearedMission = isEnabled;
    Broker::Publish(UpdateHomeEntity{});
}

void HomeEntity::CachedOverrideBadgeForMissionPass(int campaignId, bool isEnabled)
{
    if (const auto badge =
            FindEquals(MissionPassCampaignBadgeList, &MissionPassCampaignBadge::campaign_id, campaignId)) {
        badge->has_unreceived_reward = isEnabled;
        // Mission passes have no message of their own here: whatever handles the campaign mission
        // message must refresh their badges too.
        Broker::Publish(UpdateOpenedCampaignMissionMessage{});
    }
}

void HomeEntity::CachedOverrideBadgeForDailyChargeBonus(int campaignId, bool isEnabled)
{
    // The template argument ties the list to its message. With the other message the flag would
    // still change, but the wrong badge would be told.
    OverrideChargeBadge<UpdateDailyChargeBonusBadgeMessage>(DailyChargeBonusList, campaignId, isEnabled);
}

void HomeEntity::CachedOverrideBadgeForDailyChargeBonusEx(int campaignId, bool isEnabled)
{
    OverrideChargeBadge<UpdateDailyChargeBonusExBadgeMessage>(DailyChargeBonusExList, campaignId, isEnabled);
}

void HomeEntity::CachedOverrideBadgeForStageUpPass(bool isEnabled)
{
    HasStageUpPassReward = isEnabled;
    Broker::Publish(UpdateGlobalMenuStageUpPassMessage{});
}

void HomeEntity::CachedOverrideBadgeForUnitCampaignMission(std::vector<int> scheduleIds)
{
    UnitCampaignBadgeInfo->achieved_schedule_ids = std::move(scheduleIds);
    Broker::Publish(UpdateOpenedUnitCampaignMissionMessage{});
}

void HomeEntity::CachedOverrideBadgeForStageAwardsBoss(bool isEnabled)
{
    StageAwardsNotification->has_stage_reward = isEnabled;
    PublishStageAwardsBadge();
}

void HomeEntity::CachedOverrideBadgeForStageAwardsLesson(bool isEnabled)
{
    StageAwardsNotification->has_lesson_stage_reward = isEnabled;
    PublishStageAwardsBadge();
}

void HomeEntity::PublishStageAwardsBadge() const
{
    // Both flags travel in one message, so a change to either is sent along with the current value
    // of the other. The cached record must therefore be written before this is called.
    Broker::Publish(UpdateStageAwardsBadgeMessage{StageAwardsNotification->has_stage_reward,
                                                  StageAwardsNotification->has_lesson_stage_reward});
}

void HomeEntity::OpenInformationTimestamp()
{
    // The default value means that no announcement time has been parsed yet. The setting is then
    // left as it was.
    if (informationUpdatedAt == DateTimeOffset())
        return;
    // TryParseServerDate has to read this text back as the same time; otherwise HasNewInformation
    // would not settle on false after the player has looked.
    StoredSettings::SetString(StoredSettingsKeys::OpenInformationTimestamp(),
                              DateTimeUtils::ToISOString(informationUpdatedAt));
    Broker::Publish(UpdateHomeEntity{});
}

void HomeEntity::OpenAlertDialogTimestamp()
{
    // The date is tested before it is stored because DiffersFromStoredTime answers false for
    // stored text that does not parse, which would hide later alerts as well.
    if (!HasAlertMessages() || !TryParseServerDate(PlayerAlertMessages.front()->inserted_at))
        return;
    StoredSettings::SetString(StoredSettingsKeys::PlayerAlertTimestamp(), PlayerAlertMessages.front()->inserted_at);
    Broker::Publish(UpdateHomeEntity{});
}

bool HomeEntity::HasNewInformation() const
{
    return DiffersFromStoredTime(StoredSettingsKeys::OpenInformationTimestamp(), informationUpdatedAt);
}

bool HomeEntity::HasNewAlertMessages() const
{
    // With no messages there is no time to compare, yet the answer is still true while nothing is
    // stored. A caller that needs a message to show must ask HasAlertMessages too.
    const auto latest =
        HasAlertMessages() ? TryParseServerDate(PlayerAlertMessages.front()->inserted_at) : std::nullopt;
    return DiffersFromStoredTime(StoredSettingsKeys::PlayerAlertTimestamp(), latest);
}

bool HomeEntity::HasFriendNotification() const
{
    return FriendNotification->has_new_friend || FriendNotification->has_new_requested;
}

bool HomeEntity::IsOpenUnitCampaignMission() const
{
    // Compared with the clock at each call, so the campaign closes without a new answer. With
    // EndAt at 12:00:00 it is open at 11:59:59 and closed at 12:00:00.
    return UnitCampaignBadgeInfo->EndAt > ServerDateTime::Now() && UnitCampaignBadgeInfo->is_open_unit_campaign;
}

Ref<PlayerInstantMissionEntity> HomeEntity::PlayerInstantMissionEntity() const
{
    // Inside the class the plain name means this method, so the type needs its namespace in front.
    return EntityRepository::Get<Orvel::PlayerInstantMissionEntity>();
}

} // namespace Orvel
