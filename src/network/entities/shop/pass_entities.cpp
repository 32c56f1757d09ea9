/*
 * Answers what the player's passes give and whether they call for attention. The mission pass part
 * reads one campaign, and the passport part sums buffs and tracks daily bonuses. The stage-up part
 * combines the home answer with two stored settings to decide the home button's badge. Its list of
 * groups is kept separately: a full list lowers the reload flag, and a single group that has sold
 * out raises it.
 */
#include "network/entities/shop/pass_entities.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "messages/player_messages.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "network/apis/rewards/mission.h"
#include "network/apis/shop/optional_date.h"

namespace Orvel {

void MissionPassEntity::UpdateReceivedRewardIds(const MissionPassReceiveRewardResponse& response)
{
    // The list is replaced as a whole, so ids that the response leaves out are no longer held as
    // received.
    Campaign->received_reward_ids = response.received_reward_ids;
}

std::vector<Ref<MissionPassReward>> MissionPassEntity::GetRewards(int stepId) const
{
    if (const auto step = FindEquals(Campaign->steps, &MissionPassStep::step_id, stepId))
        return step->rewards;
    return {};
}

int PlayerPassportEntity::GetBuffValue(PassportBuffType type) const
{
    int total = 0;
    for (const auto& held : passports) {
        // A passport without master data adds nothing. Buffs of one type add up across passports:
        // 10 from one and 5 from another give 15.
        if (const auto passport = held->Passport())
            total += Sum(passport->Buffs(),
                         [type](const auto& buff) { return buff->BuffType == type ? buff->BuffValue : 0; });
    }
    return total;
}

bool PlayerPassportEntity::HasCanReceiveDailyBonus() const
{
    // One passport whose bonus is still open is enough.
    return !All(passports, &PassportPlayerPassport::is_daily_bonus_received);
}

void PlayerPassportEntity::ReceivedPassportDailyBonus(int passportId)
{
    // An id that is not held changes nothing and publishes nothing.
    if (const auto passport = FindEquals(passports, &PassportPlayerPassport::passport_id, passportId)) {
        passport->is_daily_bonus_received = true;
        PublishMessage();
    }
}

void PlayerPassportEntity::PublishMessage() const
{
    Broker::Publish(UpdatePlayerPassportEntityMessage{});
}

StageUpPassEntity::StageUpPassEntity(std::string_view latestStageUpPassOpenAt,
                                     std::vector<int> stageUpPassPeriodPassGroupIds)
{
    Update(latestStageUpPassOpenAt, std::move(stageUpPassPeriodPassGroupIds));
}

void StageUpPassEntity::Update(std::string_view latestStageUpPassOpenAt, std::vector<int> stageUpPassPeriodPassGroupIds)
{
    TryParseServerDate(latestStageUpPassOpenAt, LatestPassStartAt);
    StageUpPassPeriodPassGroupIds = std::move(stageUpPassPeriodPassGroupIds);
    // The new id list replaces the one that the purchases were noted against. Keeping them would
    // go on hiding those groups even if the new list names them.
    purchaseGroupIds.clear();
}

void StageUpPassEntity::Update(std::vector<Ref<StageUpPassPassGroup>> groups)
{
    PassGroups = std::move(groups);
    IsNeedUpdatePassGroupList = false;
}

void StageUpPassEntity::Update(const Ref<StageUpPassPassGroup>& group)
{
    // By index, since a receiver may replace the list.
    for (size_t i = 0; i < PassGroups.size(); ++i) {
        if (PassGroups[i]->pass_group_id != group->pass_group_id)
            continue;
        // The group and the flag are both set before the message goes out, so a receiver that
        // reads the entity finds them up to date.
        PassGroups[i] = group;
        if (group->IsSoldOutAllPass())
            IsNeedUpdatePassGroupList = true;
        TownBroker::PublishIfInTown(UpdatePassGroupMessage{group});
    }
}

bool StageUpPassEntity::IsValidStartAt() const
{
    // `MinValue` counts as having no start date, and is ruled out before the clock is asked.
    return LatestPassStartAt != DateTimeOffset::MinValue() &&
           ServerDateTime::IsValidStartAt(LatestPassStartAt.DateTime());
}

bool StageUpPassEntity::HasStageUpPassPeriodPassGroupId(int id) const
{
    // With period ids 3 and 5, a purchase in group 5 makes this false for 5 and leaves it true for
    // 3. `HasStageUpPeriod` does not look at purchases, so it stays true.
    return !Contains(purchaseGroupIds, id) && Contains(StageUpPassPeriodPassGroupIds, id);
}

void StageUpPassEntity::PushPurchaseGroupId(int id)
{
    if (!Contains(purchaseGroupIds, id))
        purchaseGroupIds.push_back(id);
}

bool StageUpPassEntity::HasUnreceivedDailyReward() const
{
    return Any(PassGroups, &StageUpPassPassGroup::is_daily_bonus_receive);
}

bool StageUpPassEntity::IsNotViewStartStageUpPassPeriod() const
{
    if (!IsValidStartAt())
        return false;
    const auto viewedAt = TryParseServerDate(StoredSettings::GetString(StoredSettingsKeys::StageUpPassDialogOpen()));
    // A stored text that is not a date counts as not viewed. A view at the very moment of the
    // start counts as viewed.
    return !viewedAt || *viewedAt < LatestPassStartAt;
}

bool StageUpPassEntity::IsNotViewStageUpPassPeriodPassGroupIds() const
{
    // The stored text is tested only for being there; what it says is not read.
    return HasStageUpPeriod() && StoredSettings::GetString(StoredSettingsKeys::StageUpPassDialogOpenToday()).empty();
}

bool StageUpPassEntity::IsBadgeOnHomeButton() const
{
    // The second reason does not depend on the start date, so it can light the badge even when
    // `IsValidStartAt` is false.
    return IsNotViewStartStageUpPassPeriod() || IsNotViewStageUpPassPeriodPassGroupIds();
}

} // namespace Orvel
