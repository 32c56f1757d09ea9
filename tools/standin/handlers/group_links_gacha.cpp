/*
 * Answers one request path by changing stored documents in place and returning what changed. The
 * request names a lottery and one of its payment units; both are looked up in the stored list, and
 * the holding is compared with what the client reports before anything is spent. A loop then runs
 * once per draw, changing holdings, the player's cards and the history together, and the totals
 * are settled after it.
 */
#include "base/containers/collections.h"
#include "tools/standin/draws.h"
#include "tools/standin/group_links.h"
#include "tools/standin/holdings.h"
#include "tools/standin/mission_deeds.h"

namespace Orvel::StandIn {
namespace {

constexpr std::string_view ListPath = "/api/group_links_gacha/list";
constexpr std::string_view HistoryPath = "/api/group_links_gacha/history";
/// Fragments that one draw brings of a card.
constexpr int FragmentsPerDraw = 5;

/// A draw of the board cards' lottery: it spends the offered item, draws cards of the lineup, each as likely as any
/// other as its rates page tells (`NextDraw`), gives their fragments, opens those the player has not opened, and writes
/// the history. Its draws count as every lottery's do.
JsonValue DrawGroupLinkFragments(Call& call)
{
    // Points into the stored list, not at a copy, so the lowered `remaining_count` further down
    // stays in the document. The loop runs on after a match, so the last of several equal ids
    // would win.
    JsonValue* lottery = nullptr;
    for (JsonValue& entry : call.Document(ListPath)["gacha_list"].Items())
        if (entry["detail"]["group_links_gacha_id"] == call.body["group_links_gacha_id"])
            lottery = &entry;
    if (!lottery)
        throw Refusal{"Orvel.GroupLinksGacha.OutOfTermError"};
    const JsonValue* unit =
        (*lottery)["detail"]["payment_units"].FindItem("payment_unit_id", call.body["payment_unit_id"]);
    const JsonValue& paid = call.body["payment_item_info"];
    const auto type = static_cast<ItemType>(paid["item_type"].Int());
    const int64_t held = Possession(call, type, paid["item_id"].Int());
    // Stands before `Spend`, so a refusal here leaves the holdings as they were. An unknown
    // payment unit gets the same refusal as a stale quantity.
    if (!unit || held != call.body["current_item_info"]["quantity"].Long())
        throw Refusal{"Orvel.GroupLinksGacha.NotSyncItemPossessionError"};
    JsonValue::Array updated = Spend(call, type, paid["item_id"].Int(), paid["item_quantity"].Long());
    JsonValue& boards = call.Document(GroupLinkBoardsPath);
    const JsonValue::Array lineup = (*lottery)["group_links_card_ids"].Items();
    const std::string now = call.now.ToString("yyyy-MM-ddTHH:mm:ssK");
    JsonValue::Array rewards;
    JsonValue::Array opened;
    JsonValue::Array& history = call.Document(HistoryPath)["histories"].Items();
    for (int draw = 0; draw < (*unit)["execute_count"].Int(); ++draw) {
        std::mt19937 random = NextDraw(call, "group_links_lottery_draws");
        // Both bounds are inclusive, hence the minus one: a lineup of 8 cards yields places 0 to
        // 7.
        const int cardId = lineup.at(std::uniform_int_distribution<size_t>(0, lineup.size() - 1)(random)).Int();
        updated.push_back(ChangeHolding(call, ItemType::group_links_card_fragment, cardId, FragmentsPerDraw));
        JsonValue* own = call.Document("/api/guild/info")["group_links"]["player_group_links_cards"].FindItem(
            "group_links_card_id", cardId);
        // A card drawn twice in one request is opened by its first draw and found open by the
        // second, so it enters `opened` once.
        if ((*own)["open_at"].IsNull() || (*own)["open_at"].String().empty()) {
            (*own)["open_at"] = now;
            (*own)["level"] = 1;
            opened.push_back(*own);
        }
        // The table's keys are text, so card 12 is looked up under "12".
        const std::string rarity = boards["rarity_of_card"][std::to_string(cardId)].String();
        const JsonValue item = JsonValue::Object{
            {"type", ToInt(ItemType::group_links_card_fragment)}, {"id", cardId}, {"quantity", FragmentsPerDraw}};
        rewards.push_back(JsonValue::Object{{"appeal_effect_type", rarity == "ssr"  ? 3
                                                                   : rarity == "sr" ? 2
                                                                                    : 1},
                                            {"gain_item", item},
                                            {"is_special", rarity == "ssr"}});
        // Goes in at the front, so the last draw of a request heads the history.
        history.insert(history.begin(),
                       JsonValue::Object{{"gacha_name", (*lottery)["detail"]["group_links_gacha_name"]},
                                         {"appearance_source_type", 1},
                                         {"inserted_at", now},
                                         {"item_entity", item}});
    }
    CountLotteryDraws(call, (*unit)["execute_count"].Int());
    JsonValue& detail = (*lottery)["detail"];
    // Stops at zero: a ten-draw takes 25 to 15, and 3 to 0 rather than -7. The answer below reads
    // `detail` after this.
    detail["remaining_count"] = std::max(0, detail["remaining_count"].Int() - (*unit)["execute_count"].Int());
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"gacha_detail", detail},
                             {"opened_group_links_cards", opened},
                             {"reward_info_list", rewards},
                             {"updated_items", updated}};
}

const Routes groupLinksGachaRoutes{
    {"/api/group_links_gacha/execute", DrawGroupLinkFragments},
};

} // namespace
} // namespace Orvel::StandIn
