/*
 * Holds the login bonuses from sign-in and decides which kind is presented first, as well as when
 * the badges light up. Responses are merged into one list per kind, and the received flags in
 * those lists then determine the current step, so InitializeStep has to follow the merging.
 * FinishStep clears the flags but keeps the bonuses, which the badge and campaign queries go on
 * using.
 */
#include "network/entities/rewards/login_bonus_entity.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/tables/shop/vip.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/rewards/login_bonus.h"
#include "town/login_bonus/login_bonus_messages.h"

namespace Orvel {

namespace {

/// Merges `updates` into `bonuses`, and sorts them. A bonus that has no row could not be shown, and is left out.
template <class Bonus>
void UpdateCampaignLoginBonus(std::vector<Ref<Bonus>>& bonuses, const std::vector<Ref<Bonus>>& updates)
{
    for (const Ref<Bonus>& update : updates) {
        const auto row = update->Data();
        if (!row)
            continue;
        // A bonus for the same row is replaced where it stands, so repeated responses add no
        // duplicates. Every bonus kept here has a row, which is why Data() is used without a
        // check.
        const int index = FindIndex(bonuses, [&](const auto& bonus) { return bonus->Data()->Id == row->Id; });
        if (index >= 0)
            bonuses[index] = update;
        else
            bonuses.push_back(update);
    }
    bonuses = OrderByDescending(bonuses, [](const auto& bonus) { return bonus->Data()->Priority; });
}

template <class Bonus>
bool AnyReceived(const std::vector<Ref<Bonus>>& bonuses)
{
    return Any(bonuses, &Bonus::is_received);
}

template <class Bonus>
void ClearReceived(const std::vector<Ref<Bonus>>& bonuses)
{
    for (const Ref<Bonus>& bonus : bonuses)
        bonus->is_received = false;
}

// True when a row whose period includes the present server time isn't among `ids`. With rows 1, 2
// and 3 running and IDs 1 and 3 given, row 2 makes it true.
template <class Data>
bool AnyRunningBesides(const std::vector<int>& ids)
{
    return Any(Table<Data>(), [&](const Data& row) {
        return ServerDateTime::IsValidWith(row.StartAt, row.EndAt) && !Contains(ids, row.Id);
    });
}

// Follows the player's present VIP level, so the limit can change during a session.
int CompensationLimit()
{
    return TotalBonusValue(VipBonusType::monthly_login_bonus_compensated_limit);
}

} // namespace

LoginBonusEntity::LoginBonusEntity(const PlayerSigninResponse& response)
    : MonthlyLoginBonuses(response.monthly_login_bonuses),
      VipLoginBonus(response.vip_login_bonus),
      allReceivedCampaignLoginBonusIds(response.all_received_campaign_login_bonus_ids)
{
    UpdateCampaignLoginBonus(LotteryBonus, response.lottery_login_bonus);
    UpdateCampaignLoginBonus(BeginnerLoginBonus, response.beginner_login_bonus);
    UpdateCampaignLoginBonus(ComebackLoginBonus, response.comeback_login_bonus);
    AddCampaignBonuses(response.campaign_login_bonus);
    // Reads the received flags of all the lists, so it comes after they are filled.
    InitializeStep();
}

void LoginBonusEntity::Update(const LoginBonusCompensateResponse& response)
{
    // A type that the player has no bonus for changes nothing.
    if (const auto bonus = GetMonthlyLoginBonus(response.MonthlyLoginBonusType())) {
        bonus->compensated_count = response.compensated_count;
        bonus->received_days = response.received_days;
    }
}

void LoginBonusEntity::Update(const LoginBonusCampaignRewardResponse& response)
{
    AddCampaignBonuses(response.campaign_login_bonus);
    UpdateCampaignLoginBonus(LotteryBonus, response.lottery_login_bonus);
    InitializeStep();
}

// Splits the campaigns by length, since each group has its own list and its own step. The row
// tells the length, so a bonus without one goes into neither.
void LoginBonusEntity::AddCampaignBonuses(const std::vector<Ref<LoginBonusCampaignLoginBonus>>& bonuses)
{
    std::vector<Ref<LoginBonusCampaignLoginBonus>> oneDay, multiDay;
    for (const auto& bonus : bonuses) {
        if (const auto row = bonus->Data())
            (row->IsOneDay() ? oneDay : multiDay).push_back(bonus);
    }
    UpdateCampaignLoginBonus(OneDayCampaignLoginBonus, oneDay);
    UpdateCampaignLoginBonus(MultiDayCampaignLoginBonus, multiDay);
}

void LoginBonusEntity::InitializeStep()
{
    CurrentStep = FirstStep();
}

// The order of the checks is the priority of the steps. If both a beginner and a VIP bonus were
// received, the result is Beginner. None means that no bonus checked here was received.
LoginBonusStep LoginBonusEntity::FirstStep() const
{
    if (AnyReceived(LotteryBonus))
        return LoginBonusStep::Lottely;
    if (AnyReceived(BeginnerLoginBonus))
        return LoginBonusStep::Beginner;
    if (AnyReceived(OneDayCampaignLoginBonus))
        return LoginBonusStep::OneDayCampaign;
    if (AnyReceived(MultiDayCampaignLoginBonus))
        return LoginBonusStep::MultiDayCampaign;
    if (AnyReceived(ComebackLoginBonus))
        return LoginBonusStep::Comeback;
    // Other monthly types don't lead to this step, even when they are marked as received.
    if (const auto monthly = GetMonthlyLoginBonus(MonthlyLoginBonusType::normal); monthly && monthly->is_received)
        return LoginBonusStep::Monthly;
    return VipLoginBonus->is_received ? LoginBonusStep::Vip : LoginBonusStep::None;
}

// If the flags stayed set, the next InitializeStep would start the same bonuses again.
void LoginBonusEntity::FinishStep()
{
    CurrentStep = LoginBonusStep::None;
    ClearReceived(LotteryBonus);
    ClearReceived(BeginnerLoginBonus);
    // The joined list is a temporary, but it refers to the same bonus records, so clearing the
    // flags reaches both campaign lists.
    ClearReceived(CampaignBonuses());
    ClearReceived(ComebackLoginBonus);
    ClearReceived(MonthlyLoginBonuses);
    VipLoginBonus->is_received = false;
}

Ref<LoginBonusMonthlyLoginBonus> LoginBonusEntity::GetMonthlyLoginBonus(MonthlyLoginBonusType type) const
{
    return FindEquals(MonthlyLoginBonuses, &LoginBonusMonthlyLoginBonus::MonthlyLoginBonusType, type);
}

bool LoginBonusEntity::IsBadgeOn(MonthlyLoginBonusType type) const
{
    const auto bonus = GetMonthlyLoginBonus(type);
    // With a limit of 3, the badge is on after two compensated days and off after the third, even
    // if there are more days to compensate.
    return bonus && bonus->HasCompensateDays() && bonus->compensated_count < CompensationLimit();
}

bool LoginBonusEntity::IsGlobalMenuBadgeOn() const
{
    using namespace StoredSettingsKeys;
    if (!IsBadgeOn(MonthlyLoginBonusType::normal))
        return false;
    // The badge stays on until the list has been viewed once, and comes back when the limit
    // differs from the one at the last view, as a new VIP level can cause.
    return StoredSettings::GetString(MonthlyLoginBonusListLastViewAt()).empty() ||
           StoredSettings::GetInt(MonthlyLoginBonusListLastViewCompensateLimit()) != CompensationLimit();
}

void LoginBonusEntity::UpdateMonthlyLoginBonusListBadgeInfo()
{
    using namespace StoredSettingsKeys;
    StoredSettings::SetString(MonthlyLoginBonusListLastViewAt(),
                              ServerDateTime::Now().ToString("yyyy-MM-ddTHH:mm:ssK"));
    StoredSettings::SetInt(MonthlyLoginBonusListLastViewCompensateLimit(), CompensationLimit());
    // Published after both values are stored, so a listener that asks IsGlobalMenuBadgeOn gets the
    // new answer.
    Broker::Publish(UpdateGlobalMenuLoginBonusBadgeMessage{});
}

std::vector<int> LoginBonusEntity::GetCampaignResourceIds() const
{
    // Campaigns that share a resource give its ID once.
    return Distinct(Select(CampaignBonuses(), [](const auto& bonus) { return bonus->Data()->ResourceId; }));
}

bool LoginBonusEntity::HasNotReceivedCampaignLoginBonus() const
{
    const auto campaignIds = Select(CampaignBonuses(), &LoginBonusCampaignLoginBonus::campaign_login_bonus_id);
    const auto lotteryIds = Select(LotteryBonus, &LoginBonusLotteryLoginBonus::lottery_login_bonus_id);
    // A running campaign counts as not received if the player neither holds it nor had received
    // all of it at sign-in. For lotteries, only the ones held are excluded.
    return AnyRunningBesides<CampaignLoginBonusData>(Concat(campaignIds, allReceivedCampaignLoginBonusIds)) ||
           AnyRunningBesides<LotteryLoginBonusData>(lotteryIds);
}

std::vector<Ref<LoginBonusCampaignLoginBonus>> LoginBonusEntity::CampaignBonuses() const
{
    return Concat(OneDayCampaignLoginBonus, MultiDayCampaignLoginBonus);
}

} // namespace Orvel
