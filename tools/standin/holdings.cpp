#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

JsonValue& QuantityIn(JsonValue& list, const char* idKey, int id, const char* quantityKey = "quantity")
{
    if (!list.FindItem(idKey, id))
        list.Items().push_back(JsonValue::Object{{idKey, id}, {quantityKey, 0}});
    return (*list.FindItem(idKey, id))[quantityKey];
}

/// Null for a kind that is not kept.
JsonValue* FindHolding(Call& call, ItemType type, int id)
{
    using enum ItemType;
    switch (type) {
    case paid_coin:
    case common_coin:
    case free_coin: return &call.Document("shared/coin")[ToString(type)];
    case money:
    case gem:
    case remake_point:
    case legend_point:
    case vip_point: return &call.Document("shared/player")[ToString(type)];
    case consumable_item: return &QuantityIn(call.Document("shared/player_items"), "item_id", id);
    case medal: return &QuantityIn(call.Document("shared/player_medals"), "medal_id", id);
    case equipment_fragment:
        return &QuantityIn(call.Document("shared/cards/equipment_fragments"), "equipment_fragment_id", id);
    case memoria_fragment: return &QuantityIn(call.Document("shared/cards/memoria_fragments"), "id", id);
    case sub_unit_memoria_fragment:
        return &QuantityIn(call.Document("shared/cards/sub_unit_memorias"), "sub_unit_memoria_id", id,
                           "fragment_quantity");
    default: return nullptr;
    }
}

} // namespace

JsonValue ChangeHolding(Call& call, ItemType type, int id, int64_t change)
{
    if (type == ItemType::coin)
        type = ItemType::free_coin;
    JsonValue* holding = FindHolding(call, type, id);
    const int64_t before = holding ? holding->Long() : 0;
    if (before + change < 0)
        throw Refusal{"STANDIN.NOT_ENOUGH_ITEMS"};
    if (holding)
        *holding = before + change;
    return JsonValue::Object{{"type", ToInt(type)},
                             {"id", id},
                             {"before_quantity", before},
                             {"after_quantity", before + change},
                             {"inserted_at", "$now"}};
}

JsonValue::Array GiveItems(Call& call, const JsonValue& items)
{
    JsonValue::Array updated;
    for (const JsonValue& item : items.Items())
        updated.push_back(
            ChangeHolding(call, static_cast<ItemType>(item["type"].Int()), item["id"].Int(), item["quantity"].Long()));
    return updated;
}

} // namespace Orvel::StandIn
