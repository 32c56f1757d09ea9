#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

/// The storage is extended one place at a time, each extension priced by the master data's tier of extension counts
/// that it falls in, from those that she bought before; one past the last tier is refused, and so is a request whose
/// price, or whose count of extensions bought, is not the one that her state and the tiers make.
JsonValue AddEquipmentSlots(Call& call)
{
    JsonValue& cards = call.Document("shared/initialize/cards");
    const int count = call.body["additional_max_equipment_count"].Int();
    if (count < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    const int from = cards["add_equipment_count"].Int();
    int64_t price = 0;
    for (int extension = from + 1; extension <= from + count; ++extension) {
        const auto& tiers = MasterRows(call.player, "equipment.table", "EquipmentCount");
        const auto tier = std::ranges::find_if(tiers, [&](const MasterRow& row) {
            return MasterInt(row, "FromCount") <= extension && extension <= MasterInt(row, "ToCount");
        });
        if (tier == tiers.end())
            throw Refusal{"Orvel.Equipment.CountLimitOverError"};
        price += MasterInt(*tier, "NeededCoin");
    }
    if (call.body["consume_coin_count"].Long() != price || call.body["current_add_max_equipment_count"].Int() != from)
        throw Refusal{"Orvel.Equipment.InvalidConsumeCoinCountError"};
    JsonValue answer = JsonValue::Object{{"updated_items", SpendCoins(call, price)}};
    for (const char* key : {"add_equipment_count", "max_equipment_count"})
        answer[key] = cards[key] = cards[key].Int() + count;
    return answer;
}

/// Extensions are priced one by one, each by the master data's tier of extension counts that it falls in; one past
/// the last tier is refused, and so is a request whose price is not the one that the tiers make.
JsonValue ExtendGauge(Call& call)
{
    JsonValue& gauge = call.Document("shared/units/gauge");
    const int count = call.body["extend_gauge_count"].Int();
    if (count < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    const int from = gauge["extended_gauge_count"].Int();
    int64_t price = 0;
    for (int extension = from + 1; extension <= from + count; ++extension) {
        const auto& tiers = MasterRows(call.player, "items.table", "BackstageExtendGauge");
        const auto tier = std::ranges::find_if(tiers, [&](const MasterRow& row) {
            return MasterInt(row, "FromExtendCount") <= extension && extension <= MasterInt(row, "ToExtendCount");
        });
        if (tier == tiers.end())
            throw Refusal{"Orvel.Backstage.GaugeExtendCountLimitOverError"};
        price += MasterInt(*tier, "NeededCoinQuantity");
    }
    if (call.body["needs_coin_quantity_for_check"].Long() != price)
        throw Refusal{"Orvel.Backstage.InvalidNeedsCoinQuantityError"};
    const JsonValue::Array paid = SpendCoins(call, price);
    const int points = CommonSetting(call.player, "gauge_point_increase_by_extension", 0);
    gauge["extended_gauge_count"] = from + count;
    gauge["max_gauge_point"] = gauge["max_gauge_point"].Int() + count * points;
    return JsonValue::Object{{"gauge", gauge}, {"updated_items", paid}};
}

const Routes capacityRoutes{
    {"/api/equipment/count", AddEquipmentSlots},
    {"/api/backstage/gauge/extend", ExtendGauge},
};

} // namespace
} // namespace Orvel::StandIn
