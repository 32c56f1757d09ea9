#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// How the pieces that battles drop are disposed of: a single live keeps what fits in her equipment and sells the rest;
/// a bulk run first sells and remakes the grades that she chose for it to.
enum class DropDisposal { keepWhatFits, bulkSettings };

/// What won battles brought from a drop of the produce tables, given to her and told as the produce answers tell it.
struct ProduceDrops {
    /// The items, each kind once with all that came of it (`drop_items`).
    JsonValue::Array items;
    /// The pieces that she keeps (`drop_equipments`).
    JsonValue::Array equipments;
    /// The remake points of the pieces remade (`remake_items`).
    JsonValue::Array remakeItems;
    /// What became of the pieces that she did not keep (`disposal_response_info`).
    JsonValue disposal;
    /// The same, grade by grade, of the pieces sold (`auto_sales`).
    JsonValue::Array sales;
    /// The gold that the pieces sold fetched, which her money already holds.
    int64_t money = 0;
};

/// Deals what `wins` won battles bring from the drop `dropId` of the produce tables, as their weights say: each setting
/// group of the drop yields its most drops a battle, each one a setting drawn by its weight, which gives nothing, one
/// of its items, or a piece of a grade drawn by the weights of its equipment groups. A piece is one of the pieces of no
/// set, at its first level. A drop of 0 gives nothing.
ProduceDrops DealProduceDrops(Call& call, int dropId, int64_t wins, DropDisposal disposal);

/// Puts the drops into a produce answer's record of battles or reward.
void AddProduceDrops(JsonValue& record, ProduceDrops drops);

} // namespace Orvel::StandIn
