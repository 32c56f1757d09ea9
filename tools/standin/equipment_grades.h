#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// A column of the grade's row of the equipment grades, 0 for a grade without one.
int GradeSetting(const Call& call, int grade, std::string_view column);

/// The money that a piece fetches: its level row's level times its grade's base sale price, as the client prices it.
int64_t SalePrice(const Call& call, const JsonValue& piece);

/// The id of a piece that joins her equipment: above every id that she has held, so that a piece sold or taken apart
/// never lends its id to a later one, which an answer crossing the one that removed it would take for it.
int NewEquipmentId(Call& call);

} // namespace Orvel::StandIn
