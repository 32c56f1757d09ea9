#include "base/containers/collections.h"
#include "tools/standin/friends.h"
#include "tools/standin/holdings.h"

// The rewards of buying coins, a passport's daily bonus, items spent by hand and the few figures of other players that
// the client may ask for in one go: each answered from the player's state and kept in it.

namespace Orvel::StandIn {

bool HoldsPassport(Call& call, const JsonValue& passport)
{
    return HoldsPassport(call, passport, call.now);
}

bool HoldsPassport(Call& call, const JsonValue& passport, DateTimeOffset at)
{
    const JsonValue end = call.player.Expand(passport["expire_at"], call.now);
    const auto expireAt = DateTimeOffset::TryParse(end.IsString() ? end.String() : "");
    return !expireAt || at < *expireAt;
}

namespace {

constexpr std::string_view ChargeRewards = "shared/charge/rewards";
constexpr std::string_view ChargeRewardInfo = "/api/charge/charge_reward/info";
constexpr std::string_view DirectMissions = "/api/charge/direct_charge_mission/info";

/// Gives each item of `rewards`, adding the entries to `updated`.
void Give(Call& call, const JsonValue& rewards, JsonValue::Array& updated)
{
    for (JsonValue& item : GiveItems(call, rewards))
        updated.push_back(std::move(item));
}

/// The reward groups that the player's charge reward points reach, each once.
JsonValue ReceiveChargeRewards(Call& call)
{
    JsonValue& info = call.Document(ChargeRewardInfo);
    JsonValue::Array& received = info["received_charge_reward_group_ids"].Items();
    const JsonValue& groups = call.Document(ChargeRewards)["charge_reward_groups"];
    JsonValue::Array updated;
    for (const JsonValue& id : call.body["charge_reward_group_ids"].Items()) {
        const JsonValue* group = groups.FindItem("charge_reward_group_id", id);
        if (!group || (*group)["required_point"].Long() > info["charge_reward_point"].Long())
            throw Refusal{"Orvel.Charge.ChargeRewardNotReachedError"};
        if (Contains(received, id))
            throw Refusal{"Orvel.Charge.ChargeRewardAlreadyReceivedError"};
        received.push_back(id);
        Give(call, (*group)["rewards"], updated);
    }
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"charge_reward_group_ids", call.body["charge_reward_group_ids"]},
                             {"converted_items", JsonValue::Array{}},
                             {"updated_items", updated}};
}

/// The missions of buying coins that are complete, each once.
JsonValue ReceiveDirectChargeMissions(Call& call)
{
    JsonValue& missions = call.Document(DirectMissions)["missions"];
    JsonValue::Array updated;
    for (const JsonValue& id : call.body["mission_ids"].Items()) {
        JsonValue* mission = missions.FindItem("mission_id", id);
        if (!mission || (*mission)["achieved_count"].Int() < (*mission)["required_count"].Int())
            throw Refusal{"Orvel.Charge.DirectChargeMissionNotAchievedError"};
        if ((*mission)["is_received"] == true)
            throw Refusal{"Orvel.Charge.DirectChargeMissionAlreadyReceivedError"};
        (*mission)["is_received"] = true;
        Give(call, (*mission)["mission_rewards"], updated);
    }
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"converted_items", JsonValue::Array{}},
                             {"mission_ids", call.body["mission_ids"]},
                             {"updated_items", updated}};
}

/// A passport that the player holds gives its daily bonus once a day.
JsonValue ReceivePassportBonus(Call& call)
{
    JsonValue* passport =
        call.Document("shared/initialize/shop")["passports"].FindItem("passport_id", call.body["passport_id"]);
    if (!passport || !HoldsPassport(call, *passport))
        throw Refusal{"Orvel.Passport.PassportNotHeldError"};
    if ((*passport)["is_daily_bonus_received"] == true)
        throw Refusal{"Orvel.Passport.AlreadyReceivedDailyBonusError"};
    (*passport)["is_daily_bonus_received"] = true;
    JsonValue::Array updated;
    if (const JsonValue* bonus =
            call.Document(ChargeRewards)["passport_daily_bonuses"].FindItem("passport_id", call.body["passport_id"]))
        Give(call, (*bonus)["rewards"], updated);
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"converted_items", JsonValue::Array{}},
                             {"passport_id", call.body["passport_id"]},
                             {"updated_items", updated}};
}

/// Takes each item, refusing all of them when one is short.
JsonValue ConsumeItems(Call& call)
{
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"updated_items", TakeItems(call, call.body["consume_items"])}};
}

/// What the request asks of each player it names, as the player's friend lists know them, with the power that they
/// show of her unit. A player whom none of them knows is left out.
JsonValue MultiplePlayersData(Call& call)
{
    const JsonValue& wanted = call.body["data_type"];
    JsonValue::Array list;
    for (const JsonValue& asked : call.body["players"].Items()) {
        const JsonValue relation = FriendRelation(call, asked["player_id"]);
        if (relation.IsNull())
            continue;
        const JsonValue known = call.player.Expand(relation, call.now);
        JsonValue data = JsonValue::Object{{"player_id", asked["player_id"]}, {"world_id", asked["world_id"]}};
        if (wanted["last_loggedin_at"] == true)
            data["last_loggedin_at"] = known["last_loggedin_at"];
        if (wanted["total_battle_point"] == true)
            data["total_battle_point"] = known["deck_total_battle_point"];
        list.push_back(std::move(data));
    }
    return JsonValue::Object{{"player_data_list", list}};
}

const Routes chargeRoutes{
    {"/api/charge/charge_reward/receive", ReceiveChargeRewards},
    {"/api/charge/direct_charge_mission/receive", ReceiveDirectChargeMissions},
    {"/api/passport/daily_bonus/receive", ReceivePassportBonus},
    {"/api/item/consume", ConsumeItems},
    {"/api/player/multiple_players_data", MultiplePlayersData},
};

} // namespace
} // namespace Orvel::StandIn
