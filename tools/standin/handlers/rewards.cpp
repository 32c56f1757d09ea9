#include "base/containers/collections.h"
#include "base/log.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/mission_deeds.h"

namespace Orvel::StandIn {
namespace {

/// Gives the item of a present or of a reward.
JsonValue Grant(Call& call, const JsonValue& item)
{
    return ChangeHolding(call, ItemType{item["item_type"].Int()}, item["item_id"].Int(), item["item_quantity"].Long());
}

constexpr int PresentPageSize = 20;

JsonValue::Array& Presents(Call& call, int tab)
{
    PinPresentBox(call);
    return call.Document(tab == 0 ? "shared/presents/no_deadline" : "shared/presents/has_deadline")["presents"].Items();
}

bool HasExpired(const Call& call, const JsonValue& present)
{
    const JsonValue* expireAt = present.Find("expire_at");
    if (!expireAt || !expireAt->IsString())
        return false;
    const std::optional<DateTimeOffset> at = DateTimeOffset::TryParse(expireAt->String());
    return at && *at <= call.now;
}

/// The presents that may still be received.
std::vector<JsonValue> LivePresents(Call& call, int tab)
{
    return Where(Presents(call, tab), [&](const JsonValue& present) { return !HasExpired(call, present); });
}

JsonValue ListPresents(Call& call)
{
    const std::vector<JsonValue> presents = LivePresents(call, call.body["type"].Int());
    JsonValue::Array page;
    for (JsonValue present : Take(Skip(presents, call.body["offset"].Int()), PresentPageSize)) {
        // What it turns into is the server's own knowledge.
        present.Remove("converts_to");
        page.push_back(std::move(present));
    }
    return JsonValue::Object{{"type", call.body["type"]}, {"total_count", Count(presents)}, {"presents", page}};
}

/// An expired present asked for goes with nothing granted; one that converts comes as what it converts to.
JsonValue ReceivePresents(Call& call)
{
    const auto isAskedFor = [&](const JsonValue& present) {
        return Contains(call.body["present_ids"].Items(), present["id"]);
    };
    const int tab = call.body["type"].Int();
    JsonValue::Array& presents = Presents(call, tab);
    JsonValue::Array& history = call.Document("/api/present/history")["presents"].Items();

    JsonValue::Array receivedIds, updatedItems, convertedItems, opened;
    bool hasExpired = false;
    for (JsonValue present : Where(presents, isAskedFor)) {
        receivedIds.push_back(present["id"]);
        if (HasExpired(call, present)) {
            hasExpired = true;
            continue;
        }
        // What she holds already comes as what it converts to, as a draw's does; what she lacks comes as itself.
        const JsonValue item = JsonValue::Object{
            {"type", present["item_type"]}, {"id", present["item_id"]}, {"quantity", present["item_quantity"]}};
        if (const JsonValue into = ConversionOf(call, item, present.Find("converts_to")); !into.IsNull()) {
            convertedItems.push_back(JsonValue::Object{{"before_item_entity", item}, {"after_item_entity", into}});
            updatedItems.push_back(
                ChangeHolding(call, ItemType{into["type"].Int()}, into["id"].Int(), into["quantity"].Long()));
        } else {
            updatedItems.push_back(Grant(call, present));
        }
        if (present["item_type"].Int() == ToInt(ItemType::sub_unit_memoria_fragment))
            if (JsonValue card = OpenSubUnitMemoriaWithPieces(call, present["item_id"].Int(), updatedItems);
                !card.IsNull())
                opened.push_back(std::move(card));
        JsonValue received = present;
        received.Remove("converts_to");
        received["received_at"] = DateText(call.now);
        history.insert(history.begin(), std::move(received));
    }
    std::erase_if(presents, isAskedFor);
    ShowPresentBadge(call);

    return JsonValue::Object{{"type", call.body["type"]},           {"total_count", Count(LivePresents(call, tab))},
                             {"received_present_ids", receivedIds}, {"has_expired", hasExpired},
                             {"converted_items", convertedItems},   {"opened_sub_unit_memorias", opened},
                             {"updated_items", updatedItems}};
}

bool IsSameMission(const JsonValue& a, const JsonValue& b)
{
    return a["mission_category"] == b["mission_category"] && a["mission_id"] == b["mission_id"];
}

/// Wherever in a list's answer the mission stands.
void MarkReceived(JsonValue& value, const JsonValue& mission)
{
    if (value.IsArray()) {
        for (JsonValue& item : value.Items())
            MarkReceived(item, mission);
    } else if (value.IsObject() && IsSameMission(value, mission)) {
        value["is_received"] = true;
    } else if (value.IsObject()) {
        for (auto& [key, member] : value.Members())
            MarkReceived(member, mission);
    }
}

/// The points that a category's claims earn, where its list keeps them. Null for a category without points.
JsonValue* PointInfo(Call& call, int category)
{
    switch (category) {
    case 2: return &call.Document("/api/mission/list")["daily"]["point_info"];
    case 3: return &call.Document("/api/mission/list")["limited"]["point_info"];
    case 4: return &call.Document("/api/mission/campaign/list")["campaign"]["point_info"];
    default: return nullptr;
    }
}

constexpr std::string_view PassTop = "/api/mission_pass/top";

/// A claim earns its points, and the point rewards count them; answers those that the points reach.
JsonValue::Array EarnPoints(Call& call, const JsonValue& mission)
{
    EarnPassPoints(call, mission);
    JsonValue* info = PointInfo(call, mission["mission_category"].Int());
    if (!info || !mission["point"].IsNumber())
        return {};
    const int before = (*info)["current_point"].Int();
    const int points = before + mission["point"].Int();
    (*info)["current_point"] = points;
    for (JsonValue& reward : (*info)["entities"].Items())
        reward["achieved_count"] = points;
    return ReachPoints(call, mission["mission_category"].Int(), before, points);
}

void MarkReceivedInLists(Call& call, const JsonValue& mission)
{
    for (const char* list : {"/api/mission/list", "/api/mission/campaign/list", "shared/missions/pickup",
                             "shared/missions/unit_campaigns"})
        MarkReceived(call.Document(list), mission);
}

JsonValue ReceiveMissions(Call& call)
{
    const auto isAskedFor = [&](const JsonValue& mission) {
        return mission["mission_category"] == call.body["mission_category"] &&
               Contains(call.body["mission_ids"].Items(), mission["mission_id"]);
    };
    if (call.body["mission_category"].Int() == 3 && !IsLimitedScheduleRunning(call))
        throw Refusal{"Orvel.Mission.NotWithinPeriodError"};
    JsonValue::Array& claimable = call.Document("shared/missions/rewards")["claimable"].Items();

    JsonValue::Array updatedItems, achieved;
    for (const JsonValue& mission : Where(claimable, isAskedFor)) {
        updatedItems.push_back(Grant(call, mission));
        Append(achieved, EarnPoints(call, mission));
        MarkReceivedInLists(call, mission);
    }
    Append(achieved, KeepLimitedGroupsCurrent(call));
    std::erase_if(claimable, isAskedFor);
    if (updatedItems.empty())
        LogWarning("A claim of missions {} of category {} found nothing to receive", call.body["mission_ids"].ToJson(),
                   call.body["mission_category"].Int());
    ShowMissionBadges(call);
    return JsonValue::Object{{"updated_items", updatedItems}, {"achieved_missions", achieved}};
}

/// The campaign asked for, as her members and her claims have left it. Its lottery is the lottery list's group of its
/// id: open while the list offers it, until that group's end; one that the list no longer offers has closed, at the end
/// that the campaign's page keeps.
JsonValue UnitCampaignDetail(Call& call)
{
    CountGrowthCampaigns(call);
    const JsonValue& lotteries = call.Document("/api/gacha/list")["menu_groups"];
    for (JsonValue campaign : call.Document("shared/missions/unit_campaigns")["campaigns"].Items()) {
        if (!(campaign["schedule_id"] == call.body["schedule_id"]))
            continue;
        const JsonValue* lottery = lotteries.FindItem("id", campaign["gacha_menu_group_id"]);
        campaign["is_open_gacha"] = lottery != nullptr;
        if (lottery)
            campaign["gacha_end_at"] = (*lottery)["end_at"];
        return JsonValue::Object{{"campaign", call.player.Expand(campaign, call.now)}};
    }
    throw Refusal{"Orvel.Mission.UnitCampaignNotFoundError"};
}

/// The campaigns open, told from the campaigns themselves: their ends are the ends their pages give, and a badge
/// stands while one of a campaign's own missions is left to claim.
JsonValue ListUnitCampaigns(Call& call)
{
    CountGrowthCampaigns(call);
    JsonValue::Array listed;
    for (const JsonValue& campaign : call.Document("shared/missions/unit_campaigns")["campaigns"].Items()) {
        listed.push_back(JsonValue::Object{{"schedule_id", campaign["schedule_id"]},
                                           {"gacha_menu_group_id", campaign["gacha_menu_group_id"]},
                                           {"is_show_badge", HasGrowthMissionToClaim(call, campaign)},
                                           {"end_at", campaign["end_at"]}});
    }
    return call.player.Expand(JsonValue::Object{{"campaigns", listed}}, call.now);
}

/// Gives each reward asked for that her points have reached and that she has not received: a premium one only with the
/// premium side bought. One asked for and not due is left as it stands, and its id stays out of the received.
JsonValue ReceivePassRewards(Call& call)
{
    JsonValue& campaign = call.Document(PassTop)["campaign"];
    if (const JsonValue* asked = call.body.Find("campaign_id"); asked && *asked != campaign["campaign_id"])
        throw Refusal{"Orvel.MissionPass.NotFoundCampaignError"};
    if (!IsPassRunning(call, campaign))
        throw Refusal{"Orvel.MissionPass.OutOfPeriodError"};
    JsonValue::Array updatedItems;
    for (const JsonValue& step : campaign["steps"].Items()) {
        for (const JsonValue& reward : step["rewards"].Items()) {
            if (!Contains(call.body["reward_ids"].Items(), reward["reward_id"]) ||
                !IsPassRewardDue(campaign, step, reward))
                continue;
            updatedItems.push_back(Grant(call, reward));
            campaign["received_reward_ids"].Items().push_back(reward["reward_id"]);
        }
    }
    ShowPassBadge(call);
    if (updatedItems.empty())
        LogWarning("A claim of pass rewards {} found nothing due", call.body["reward_ids"].ToJson());
    return JsonValue::Object{{"received_reward_ids", campaign["received_reward_ids"]},
                             {"updated_items", updatedItems},
                             {"achieved_missions", JsonValue::Array{}}};
}

/// Takes the medals given, adds their points to the member's, which "/api/present_party/top" answers, and pays each
/// rank that the points pass. Holdings that differ from what the client believes refuse the gift, and so does the end
/// of the event.
JsonValue GivePresents(Call& call)
{
    const JsonValue& rules = call.Document("shared/present_party/rules");
    if (const auto endAt = DateTimeOffset::TryParse(rules["end_at"].String()); endAt && call.now > *endAt)
        throw Refusal{"Orvel.PresentParty.OutOfTermError"};
    for (const JsonValue& item : call.body["current_items"].Items())
        if (Holding(call, ItemType{item["type"].Int()}, item["id"].Int()) != item["quantity"].Long())
            throw Refusal{"Orvel.PresentParty.NotSyncItemPossessionError"};

    const JsonValue& targetId = call.body["target_member_id"];
    const JsonValue* rule = rules["members"].FindItem("member_id", targetId);
    JsonValue* member = call.Document("/api/present_party/top")["members"].FindItem("member_id", targetId);
    if (!rule || !member)
        throw Refusal{"Orvel.PresentParty.MemberNotFoundError"};

    JsonValue::Array updatedItems;
    int64_t gained = 0;
    for (const JsonValue& item : call.body["present_items"].Items()) {
        const JsonValue* present = rules["presents"].FindItem("medal_id", item["id"]);
        if (!present || item["quantity"].Long() < 1)
            throw Refusal{"Orvel.PresentParty.NotPresentItemError"};
        updatedItems.push_back(ChangeHolding(call, ItemType::medal, item["id"].Int(), -item["quantity"].Long()));
        // A present of the member's own type is worth the bonus more, worked out as the client shows it.
        const bool hasBonus = (*present)["unit_type"] == (*rule)["unit_type"];
        const auto rate = static_cast<float>(rules["bonus_up_rate"].Int() + 100) / 100.0f;
        const int point = (*present)["point"].Int();
        gained += item["quantity"].Long() * (hasBonus ? static_cast<int>(rate * static_cast<float>(point)) : point);
    }

    const int64_t before = (*member)["point"].Long();
    const int64_t after = before + gained;
    (*member)["point"] = after;
    for (const JsonValue& rank : rules["ranks"].Items()) {
        const int64_t border = rank["total_point"].Long();
        if (border <= before || border > after)
            continue;
        for (const JsonValue& reward : rank["rewards"].Items())
            updatedItems.push_back(
                ChangeHolding(call, ItemType{reward["type"].Int()}, reward["id"].Int(), reward["quantity"].Long()));
        // Each member's own reward, unless the member names another.
        if (const JsonValue* fixed = rule->Find("member_reward"); fixed && rank.Find("member_rewards"))
            updatedItems.push_back(ChangeHolding(call, ItemType{(*fixed)["type"].Int()}, (*fixed)["id"].Int(),
                                                 (*fixed)["quantity"].Long()));
        else if (const JsonValue* own = rank.Find("member_rewards"))
            updatedItems.push_back(ChangeHolding(call, ItemType{(*own)["type"].Int()},
                                                 (*own)["id_from"].Int() + targetId.Int(), (*own)["quantity"].Long()));
    }
    return JsonValue::Object{{"target_member_id", targetId},
                             {"before_point", before},
                             {"after_point", after},
                             {"updated_items", updatedItems},
                             {"converted_items", JsonValue::Array{}},
                             {"achieved_missions", JsonValue::Array{}}};
}

const Routes rewardsRoutes{
    {"/api/present/list", ListPresents},
    {"/api/present/receive", ReceivePresents},
    {"/api/present_party/present", GivePresents},
    {"/api/mission/receive", ReceiveMissions},
    {"/api/mission/unit_campaign/list", ListUnitCampaigns},
    {"/api/mission/unit_campaign/detail", UnitCampaignDetail},
    {"/api/mission_pass/receive_reward", ReceivePassRewards},
};

} // namespace

void ShowPresentBadge(Call& call)
{
    call.Document(HomeShopDocument)["has_present"] = !LivePresents(call, 0).empty() || !LivePresents(call, 1).empty();
}

void ShowPassBadge(Call& call)
{
    const JsonValue& campaign = call.Document(PassTop)["campaign"];
    bool isDue = false;
    for (const JsonValue& step : campaign["steps"].Items())
        for (const JsonValue& reward : step["rewards"].Items())
            isDue = isDue || IsPassRewardDue(campaign, step, reward);
    if (JsonValue* badge = call.Document(HomeShopDocument)["mission_pass_campaign_badge_list"].FindItem(
            "campaign_id", campaign["campaign_id"]))
        (*badge)["has_unreceived_reward"] = isDue;
}

} // namespace Orvel::StandIn
