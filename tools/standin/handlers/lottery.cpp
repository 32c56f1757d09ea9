#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

/// Takes the price, and deals `count` rewards by going round those that the answer's file lists.
JsonValue::Array Deal(Call& call, JsonValue& rewards, int count)
{
    JsonValue::Array updated;
    if (call.body["is_freeplay"] != true) {
        const JsonValue& price = call.body["payment_item_info"];
        updated.push_back(ChangeHolding(call, static_cast<ItemType>(price["item_type"].Int()), price["item_id"].Int(),
                                        -price["item_quantity"].Long()));
    }

    const JsonValue::Array pool = std::exchange(rewards.Items(), {});
    JsonValue::Array gained;
    for (int i = 0; i < count; ++i) {
        const JsonValue& reward = pool.at(i % pool.size());
        rewards.Items().push_back(reward);
        gained.push_back(reward["gain_item"]);
    }
    for (JsonValue& item : GiveItems(call, gained))
        updated.push_back(std::move(item));
    return updated;
}

JsonValue Draw(Call& call, const JsonValue& playCount)
{
    JsonValue answer = call.Answer();
    answer["updated_items"] = Deal(call, answer["result_info"]["reward_info_list"], playCount.Int());
    return answer;
}

JsonValue DrawSwitching(Call& call)
{
    JsonValue* unit =
        call.Document("shared/lottery/payment_units").FindItem("payment_unit_id", call.body["payment_unit_id"]);
    if (!unit)
        throw Refusal{"STANDIN.NO_SUCH_PAYMENT_UNIT"};
    if (call.body["is_freeplay"].Bool()) {
        (*unit)["freeplay_info"] = JsonValue::Object{{"remaining_count", 0}, {"next_playable_at", "$now+12h"}};
        call.Document("/api/gacha/list")["menu_groups"].At(0)["is_free_playable"] = false;
        call.Document("shared/home/cards")["gacha"]["has_free_playable"] = false;
    }
    return Draw(call, (*unit)["play_count"]);
}

JsonValue DrawStepUp(Call& call)
{
    return Draw(call, call.Document("shared/lottery/stepup")["payment_unit"]["play_count"]);
}

JsonValue DrawRankUp(Call& call)
{
    return Draw(call, call.body["play_count"]);
}

JsonValue DrawDuplication(Call& call)
{
    return Draw(call, 1);
}

JsonValue DrawFromBox(Call& call)
{
    JsonValue& left = call.Document("shared/lottery/box")["item_left_count"];
    const int count = call.body["execute_count"].Int();
    if (count > left.Int())
        throw Refusal{"STANDIN.BOX_TOO_EMPTY"};

    JsonValue answer = call.Answer();
    answer["updated_items"] = Deal(call, answer["reward_info_list"], count);
    answer["gacha_detail"]["item_left_count"] = left = left.Int() - count;
    return answer;
}

const Routes routes{
    {"/api/gacha/switching_gacha/execute", DrawSwitching}, {"/api/gacha/stepup_gacha/execute", DrawStepUp},
    {"/api/gacha/rankup_gacha/execute", DrawRankUp},       {"/api/gacha/duplication_gacha/execute", DrawDuplication},
    {"/api/limited_gacha/execute", DrawFromBox},
};

} // namespace
} // namespace Orvel::StandIn
