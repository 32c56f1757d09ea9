#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

constexpr int PointsPerExtension = 10;

/// Takes as many coins as the request says that it costs.
JsonValue::Array Pay(Call& call, std::string_view priceKey)
{
    return SpendCoins(call, call.body[priceKey].Int());
}

JsonValue AddEquipmentSlots(Call& call)
{
    JsonValue answer = JsonValue::Object{{"updated_items", Pay(call, "consume_coin_count")}};
    JsonValue& cards = call.Document("shared/initialize/cards");
    for (const char* key : {"add_equipment_count", "max_equipment_count"})
        answer[key] = cards[key] = cards[key].Int() + call.body["additional_max_equipment_count"].Int();
    return answer;
}

JsonValue ExtendGauge(Call& call)
{
    const JsonValue::Array paid = Pay(call, "needs_coin_quantity_for_check");
    const int count = call.body["extend_gauge_count"].Int();
    JsonValue& gauge = call.Document("shared/units/gauge");
    gauge["extended_gauge_count"] = gauge["extended_gauge_count"].Int() + count;
    gauge["max_gauge_point"] = gauge["max_gauge_point"].Int() + count * PointsPerExtension;
    return JsonValue::Object{{"gauge", gauge}, {"updated_items", paid}};
}

const Routes capacityRoutes{
    {"/api/equipment/count", AddEquipmentSlots},
    {"/api/backstage/gauge/extend", ExtendGauge},
};

} // namespace
} // namespace Orvel::StandIn
