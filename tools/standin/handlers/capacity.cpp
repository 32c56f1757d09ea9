#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

/// A table of the master data whose rows price extensions by tiers of their counts.
struct ExtensionTiers {
    std::string_view file;
    std::string_view table;
    std::string_view fromColumn;
    std::string_view toColumn;
    std::string_view priceColumn;
    /// The refusal of an extension past the last tier.
    const char* limitError;
};

/// The price of `count` extensions after the `from` bought before, each priced by the tier of extension counts that
/// it falls in; one past the last tier is refused, and so is a count below 1.
int64_t ExtensionsPrice(Call& call, const ExtensionTiers& tiers, int from, int count)
{
    if (count < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    const auto& rows = MasterRows(call.player, tiers.file, tiers.table);
    int64_t price = 0;
    for (int extension = from + 1; extension <= from + count; ++extension) {
        const auto tier = std::ranges::find_if(rows, [&](const MasterRow& row) {
            return MasterInt(row, tiers.fromColumn) <= extension && extension <= MasterInt(row, tiers.toColumn);
        });
        if (tier == rows.end())
            throw Refusal{tiers.limitError};
        price += MasterInt(*tier, tiers.priceColumn);
    }
    return price;
}

/// The storage is extended one place at a time, priced by the master data's tiers from the extensions that she
/// bought before; a request whose price, or whose count of extensions bought, is not the one that her state and the
/// tiers make is refused.
JsonValue AddEquipmentSlots(Call& call)
{
    JsonValue& cards = call.Document("shared/initialize/cards");
    const int count = call.body["additional_max_equipment_count"].Int();
    const int from = cards["add_equipment_count"].Int();
    const int64_t price = ExtensionsPrice(call,
                                          {"equipment.table", "EquipmentCount", "FromCount", "ToCount", "NeededCoin",
                                           "Orvel.Equipment.CountLimitOverError"},
                                          from, count);
    if (call.body["consume_coin_count"].Long() != price || call.body["current_add_max_equipment_count"].Int() != from)
        throw Refusal{"Orvel.Equipment.InvalidConsumeCoinCountError"};
    JsonValue answer = JsonValue::Object{{"updated_items", SpendCoins(call, price)}};
    for (const char* key : {"add_equipment_count", "max_equipment_count"})
        answer[key] = cards[key] = cards[key].Int() + count;
    return answer;
}

/// Extensions are priced by the master data's tiers from those bought before; a request whose price is not the one
/// that the tiers make is refused.
JsonValue ExtendGauge(Call& call)
{
    JsonValue& gauge = call.Document("shared/units/gauge");
    const int count = call.body["extend_gauge_count"].Int();
    const int from = gauge["extended_gauge_count"].Int();
    const int64_t price = ExtensionsPrice(call,
                                          {"items.table", "BackstageExtendGauge", "FromExtendCount", "ToExtendCount",
                                           "NeededCoinQuantity", "Orvel.Backstage.GaugeExtendCountLimitOverError"},
                                          from, count);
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
