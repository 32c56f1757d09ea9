#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

// The VIP rank follows from the player's VIP points, as the master data's levels add them up; each rank reached gives
// its reward once, when the player claims it.

namespace Orvel::StandIn {
namespace {

constexpr std::string_view VipLevels = "shared/vip/levels";

} // namespace

int VipLevel(Call& call)
{
    const int64_t points = call.Document("shared/player")["vip_point"].Long();
    int64_t needed = 0;
    int level = 0;
    for (const JsonValue& row : call.Document(VipLevels)["levels"].Items()) {
        needed += row["point_needed_from_prev_level"].Long();
        if (needed > points)
            break;
        level = row["level"].Int();
    }
    return level;
}

int VipBonus(Call& call, std::string_view type)
{
    const int level = VipLevel(call);
    int total = 0;
    for (const MasterRow& row : MasterRows(call.player, "player.table", "VipBonus"))
        if (row.at("VipBonusType") == type && MasterInt(row, "VipLevel") <= level)
            total += MasterInt(row, "Value");
    return total;
}

namespace {

/// Grants the rewards of every rank above the last one claimed, up to the player's rank, to the present box.
JsonValue ClaimLevelRewards(Call& call)
{
    JsonValue& claimed = call.Document("shared/initialize/player")["vip_level_reward_last_received_level"];
    const int from = claimed.Int();
    const int to = VipLevel(call);
    if (to <= from)
        throw Refusal{"Orvel.Vip.NoNewVIPLevelRewardError"};
    for (const JsonValue& row : call.Document(VipLevels)["level_rewards"].Items())
        if (const int level = row["vip_level"].Int(); level > from && level <= to)
            SendPresents(call, JsonValue::Array{row["reward"]}, fmt::format("Reward for reaching VIP {}", level));
    claimed = to;
    return JsonValue::Object{{"from_level", from}, {"to_level", to}};
}

const Routes vipRoutes{
    {"/api/vip/level_reward", ClaimLevelRewards},
};

} // namespace

} // namespace Orvel::StandIn
