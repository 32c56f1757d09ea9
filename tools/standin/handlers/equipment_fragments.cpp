/*
 * Trades pattern items for another item at a fixed rate, checking the whole request before it
 * changes a holding, so a refused trade leaves both untouched.
 */
#include "tools/standin/holdings.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

/// The patterns that may be traded for another item, each pattern for `rate` of it.
struct PatternExchange {
    int firstPatternId = 0;
    int lastPatternId = 0;
    int gainedItemId = 0;
    int rate = 0;
};
constexpr int SignatureCharmId = 28;
// Both ends of a range count, and the first row that holds a pattern decides its trade.
constexpr PatternExchange PatternExchanges[] = {{21, 24, SignatureCharmId, 1}};

JsonValue ChangePatterns(Call& call)
{
    const int patternId = static_cast<int>(call.body["equipment_fragment_id"].Int());
    const int64_t quantity = call.body["change_quantity"].Int();
    const auto exchange = std::ranges::find_if(PatternExchanges, [patternId](const PatternExchange& row) {
        return row.firstPatternId <= patternId && patternId <= row.lastPatternId;
    });
    if (exchange == std::end(PatternExchanges))
        throw Refusal{"Orvel.Item.NotExchangeableError"};
    // A negative quantity would pass the holding check below and reverse the trade, adding
    // patterns.
    if (quantity < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    if (Holding(call, ItemType::equipment_fragment, patternId) < quantity)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    // Braces evaluate in order, so the patterns go first: trading 3 of pattern 22 changes it by -3
    // and item 28 by 1 * 3 = 3.
    return JsonValue::Object{
        {"updated_items", JsonValue::Array{ChangeHolding(call, ItemType::equipment_fragment, patternId, -quantity),
                                           ChangeHolding(call, ItemType::consumable_item, exchange->gainedItemId,
                                                         exchange->rate * quantity)}}};
}

const Routes equipmentFragmentsRoutes{
    {"/api/equipment/fragment/change", ChangePatterns},
};

} // namespace
} // namespace Orvel::StandIn
