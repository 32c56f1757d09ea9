#include "masterdata/table_registry.h"

namespace Orvel {

namespace {

/// These tables have a place in the pack, but the client knows none of their columns: they must come without rows.
struct UnreadRow : MasterRow {
    int Id = 0;
    FIELDS(Id)
};

struct ChargeRewardData : UnreadRow {
    static constexpr std::string_view TableName = "xls:///charge_reward.xlsx#ChargeReward";
};

struct ChargeRewardGroupData : UnreadRow {
    static constexpr std::string_view TableName = "xls:///charge_reward.xlsx#ChargeRewardGroup";
};

struct ChargeRewardScheduleData : UnreadRow {
    static constexpr std::string_view TableName = "xls:///charge_reward.xlsx#ChargeRewardSchedule";
};

struct PassportDailyBonusRewardData : UnreadRow {
    static constexpr std::string_view TableName = "xls:///shop/*passport.xlsx#PassportDailyBonusReward";
};

} // namespace

MASTER_TABLE(ChargeReward);
MASTER_TABLE(ChargeRewardGroup);
MASTER_TABLE(ChargeRewardSchedule);
MASTER_TABLE(PassportDailyBonusReward, "passport");

} // namespace Orvel
