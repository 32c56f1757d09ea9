#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

struct PassportData;
struct StageUpPassData;

NAMED_ENUM(StageUpPassPaymentType, paid_coin = 2, free_coin = 3);

/// A pass that gives a daily bonus for a number of days.
struct StageUpPassPass {
    /// How often it can be bought in a row. 0 for no limit.
    int consecutive_purchase_limit = 0;
    int consecutive_purchased_count = 0;
    std::vector<Ref<ItemEntity>> daily_rewards;
    bool has_stage_up_period = false;
    bool is_allow_purchase = false;
    bool is_daily_bonus_received = false;
    /// The player holds it now.
    bool is_pass_active = false;
    std::string pass_expire_at;
    int pass_id = 0;
    Ref<ItemEntity> payment_item;
    std::string purchase_expire_at;
    int receivable_days = 0;
    int resource_id = 0;
    int stage_number = 0;
    FIELDS(consecutive_purchase_limit, consecutive_purchased_count, daily_rewards, has_stage_up_period,
           is_allow_purchase, is_daily_bonus_received, is_pass_active, pass_expire_at, pass_id, payment_item,
           purchase_expire_at, receivable_days, resource_id, stage_number)

    DateTimeOffset PassExpireAt;
    DateTimeOffset PurchaseExpireAt;

    void OnAfterDeserialize() { UpdateExpireAt(pass_expire_at, purchase_expire_at); }
    /// A text that is not a date leaves that date as it is.
    void UpdateExpireAt(std::string_view passExpireAt, std::string_view purchaseExpireAt);

    int PassId() const { return pass_id; }
    int ResourceId() const { return resource_id; }
    Row<StageUpPassData> Pass() const;

    bool HasPurchaseExpireAt() const { return PurchaseExpireAt != DateTimeOffset(); }
    bool IsAdvancePurchasePeriod() const;
    bool HasNotReceivedDailyBonus() const { return is_pass_active && !is_daily_bonus_received; }
    bool IsLoop() const { return consecutive_purchase_limit == 0; }
    int RemainingCount() const { return IsLoop() ? 0 : consecutive_purchase_limit - consecutive_purchased_count; }
    bool IsSoldout() const { return !is_pass_active && !IsLoop() && RemainingCount() == 0; }
    bool IsLock() const { return !is_pass_active && !is_allow_purchase && !IsSoldout(); }
};

/// Passes that form stages, each bought after the last.
struct StageUpPassPassGroup {
    std::string description;
    std::string end_at;
    /// A daily bonus waits to be received.
    bool is_daily_bonus_receive = false;
    /// `end_at` ends the time for bonuses, not that for buying.
    bool is_extension_period = false;
    std::string name;
    int pass_group_id = 0;
    int payment_type = 0;
    int resource_id = 0;
    FIELDS(description, end_at, is_daily_bonus_receive, is_extension_period, name, pass_group_id, payment_type,
           resource_id)

    /// By stage. None until a detail answer brings them.
    std::optional<std::vector<Ref<StageUpPassPass>>> PassList;
    DateTimeOffset EndAt;
    bool HasEndAt = false;

    void OnAfterDeserialize();

    StageUpPassPaymentType PaymentType() const { return static_cast<StageUpPassPaymentType>(payment_type); }
    /// Some pass is in its stage-up period.
    bool IsStageDown() const;
    bool IsSoldOutAllPass() const;

    void SetPassList(const std::vector<Ref<StageUpPassPass>>& passes);
    /// Gives the passes already listed the player's state in `passes`.
    void UpdatePassList(const std::vector<Ref<StageUpPassPass>>& passes);
};

/// A passport that the player holds.
struct PassportPlayerPassport {
    std::string expire_at;
    bool is_daily_bonus_received = false;
    int passport_id = 0;
    FIELDS(expire_at, is_daily_bonus_received, passport_id)

    DateTimeOffset ExpireAt;

    void OnAfterDeserialize() { UpdateExpireAt(expire_at); }
    void UpdateExpireAt(std::string expireAt);
    Row<PassportData> Passport() const;

private:
    CachedRow<PassportData> passport;
};

} // namespace Orvel
