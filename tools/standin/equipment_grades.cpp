/*
 * Prices equipment from the master tables and numbers new pieces, with the last number kept in the
 * player's notes.
 */
#include "tools/standin/equipment_grades.h"

#include "tools/standin/master_rows.h"

#include <algorithm>

namespace Orvel::StandIn {

int GradeSetting(const Call& call, int grade, std::string_view column)
{
    for (const MasterRow& row : MasterRows(call.player, "equipment.table", "EquipmentGradeSetting"))
        if (MasterInt(row, "GradeType") == grade)
            return MasterInt(row, column);
    return 0;
}

int64_t SalePrice(const Call& call, const JsonValue& piece)
{
    int level = 0;
    for (const MasterRow& row : MasterRows(call.player, "equipment.table", "EquipmentLevel"))
        if (MasterInt(row, "Id") == piece["equipment_level_id"].Int())
            level = MasterInt(row, "EquipmentLevel");
    // A piece whose level row or grade row is not found fetches 0. The level is widened first, so
    // the product is worked in 64 bits.
    return int64_t{level} * GradeSetting(call, static_cast<int>(piece["grade_type"].Int()), "BaseSalePrice");
}

int NewEquipmentId(Call& call)
{
    JsonValue& last = call.player.notes["last_player_equipment_id"];
    int id = last.IsNumber() ? last.Int() : 0;
    // The held pieces count too, since the note may be missing or lower: a note of 12 and a held
    // 15 give 16.
    for (const JsonValue& piece : call.Document("shared/cards/equipments").Items())
        id = std::max(id, static_cast<int>(piece["player_equipment_id"].Int()));
    last = ++id;
    return id;
}

} // namespace Orvel::StandIn
