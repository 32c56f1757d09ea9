/*
 * Turns won battles into drops: the produce tables are joined into weighted groups, each battle
 * draws from them, and what comes of it is written to her holdings and told in a `ProduceDrops`.
 * Items are only counted while the battles run and are given afterwards, one change for each kind.
 * Pieces are disposed of the moment they are drawn, because each one kept takes room that the next
 * one needs. `Settle` therefore has to run after the last battle, when the counts by grade that
 * `Dispose` gathered are complete. `AddProduceDrops` then moves the result into an answer's
 * record.
 */
#include "tools/standin/produce_drops.h"

#include "tools/standin/draws.h"
#include "tools/standin/equipment_grades.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/remake_points.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view ProduceTable = "produce.table";
// Holds her choices for bulk runs by grade as well as `max_equipment_count`, the room for pieces.
constexpr std::string_view CardsAtStart = "shared/initialize/cards";

/// What one draw of a setting group may give.
struct Setting {
    // "item" and "equipment" are the types that give something; a setting of another type uses up
    // its draw and gives nothing.
    std::string type;
    /// The items of an item setting.
    std::vector<std::pair<ItemType, int>> items;
    /// The grades of an equipment setting, and the weight of each.
    std::vector<int> grades;
    // Runs parallel to `grades`: the place drawn from these weights is the index of the grade, so
    // both must grow together.
    std::vector<int64_t> gradeWeights;
};

/// A setting group of the drop: its settings, the weight of each, and the most that it drops in a battle.
struct Group {
    std::vector<Setting> settings;
    // Runs parallel to `settings`, one weight for each, since the place drawn here picks the
    // setting.
    std::vector<int64_t> weights;
    // The number of draws made in each battle; some of them may give nothing, so fewer things than
    // this can drop.
    int draws = 0;
};

// Joins the tables by their ids: the groups of the drop, the settings of each group, then the
// items and the equipment grades of each setting. It is done once for a deal, so that the battles
// draw from memory and do not search the tables again.
std::vector<Group> GroupsOf(Call& call, int dropId)
{
    const std::vector<MasterRow>& settingRows = MasterRows(call.player, ProduceTable, "ProduceDropSetting");
    const std::vector<MasterRow>& itemRows = MasterRows(call.player, ProduceTable, "ProduceDropItem");
    const std::vector<MasterRow>& equipmentRows = MasterRows(call.player, ProduceTable, "ProduceDropEquipment");
    const std::vector<MasterRow>& detailRows = MasterRows(call.player, ProduceTable, "ProduceDropEquipmentGroupDetail");
    std::vector<Group> groups;
    for (const MasterRow& groupRow : MasterRows(call.player, ProduceTable, "ProduceDropSettingGroup")) {
        if (dropId == 0 || MasterInt(groupRow, "DropId") != dropId)
            continue;
        Group& group = groups.emplace_back();
        group.draws = MasterInt(groupRow, "MaxDropQuantity");
        for (const MasterRow& settingRow : settingRows) {
            if (MasterInt(settingRow, "DropSettingGroupId") != MasterInt(groupRow, "Id"))
                continue;
            const int settingId = MasterInt(settingRow, "Id");
            Setting& setting = group.settings.emplace_back(Setting{.type = settingRow.at("DropType")});
            // Added even when the setting turns out to have no items or grades, so that its share
            // of the draws still gives nothing instead of passing to the others.
            group.weights.push_back(MasterInt(settingRow, "Weight"));
            for (const MasterRow& item : itemRows)
                if (MasterInt(item, "DropSettingId") == settingId)
                    setting.items.emplace_back(MasterItemType(item), MasterInt(item, "ItemId"));
            for (const MasterRow& equipment : equipmentRows) {
                if (MasterInt(equipment, "DropSettingId") != settingId)
                    continue;
                for (const MasterRow& detail : detailRows)
                    if (MasterInt(detail, "DropEquipmentGroupId") == MasterInt(equipment, "DropEquipmentGroupId")) {
                        setting.grades.push_back(MasterInt(detail, "Grade"));
                        // A grade's weight within its group is scaled by the group's coefficient:
                        // a coefficient of 3 and a weight of 200 make 600. A grade that several
                        // groups name stands here several times, and its chances add up. The
                        // product is widened first so that it cannot overflow an int.
                        setting.gradeWeights.push_back(int64_t{MasterInt(equipment, "WeightCoefficient")} *
                                                       MasterInt(detail, "Weight"));
                    }
            }
        }
    }
    return groups;
}

/// The pieces of no set, which a produce drops.
std::vector<int> DroppedPieceIds(Call& call)
{
    std::vector<int> ids;
    for (const MasterRow& row : MasterRows(call.player, "equipment.table", "Equipment"))
        if (MasterInt(row, "EquipmentSetId") == 0)
            ids.push_back(MasterInt(row, "Id"));
    return ids;
}

/// Whether her settings for bulk runs turn on `flag` for the grade in `list`.
bool IsChosenFor(Call& call, const char* list, const char* flag, int grade)
{
    // A grade without an entry in the list counts as not chosen.
    const JsonValue* info = call.Document(CardsAtStart)[list].FindItem("grade_type", JsonValue(grade));
    return info && (*info)[flag] == JsonValue(true);
}

/// The pieces that take room in her equipment, as the client counts them against its capacity: those that nobody wears.
int64_t InInventory(const JsonValue::Array& pieces)
{
    return std::ranges::count_if(pieces, [](const JsonValue& piece) {
        // A piece without a `unit_id`, or with one that is null or 0, is worn by nobody.
        const JsonValue* wearer = piece.Find("unit_id");
        return !wearer || !wearer->IsNumber() || wearer->Int() == 0;
    });
}

/// The grades of the pieces that were not kept, counted grade by grade.
struct Disposed {
    // Counts all pieces that dropped, the kept ones too, because the totals told by `Settle` are
    // of everything that dropped.
    std::map<int, int> dropped;
    std::map<int, int> sold;
    std::map<int, int> remade;
};

/// The piece joins her equipment, sold or remade, as the disposal says.
void Dispose(Call& call, ProduceDrops& drops, Disposed& disposed, int equipmentId, int grade, DropDisposal disposal)
{
    ++disposed.dropped[grade];
    const bool isBulk = disposal == DropDisposal::bulkSettings;
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    // The sale is asked about first, so a grade chosen for both sale and remaking is sold. Both
    // choices come before the check for room, so such pieces go even when there is space for them.
    if (isBulk && IsChosenFor(call, "bulk_battle_auto_sale_infos", "is_auto_sale", grade)) {
        ++disposed.sold[grade];
    } else if (isBulk && IsChosenFor(call, "bulk_battle_auto_remake_infos", "is_auto_remake", grade)) {
        ++disposed.remade[grade];
    } else if (InInventory(pieces) >= call.Document(CardsAtStart)["max_equipment_count"].Long()) {
        // Reaching the capacity is already full: with a capacity of 300 and 300 pieces that nobody
        // wears, this one is sold. This applies to single lives and bulk runs alike.
        ++disposed.sold[grade];
    } else {
        // The id of the first level is the piece's id with a 1 after it: piece 2013 starts at
        // level id 20131.
        JsonValue& piece = pieces.emplace_back(JsonValue::Object{{"player_equipment_id", NewEquipmentId(call)},
                                                                 {"equipment_id", equipmentId},
                                                                 {"equipment_level_id", equipmentId * 10 + 1},
                                                                 {"grade_type", grade},
                                                                 {"grow_level", 0}});
        // Must come before the copy below, so that the answer shows the piece with the status that
        // her equipment holds.
        SetStatus(call, piece);
        drops.equipments.push_back(piece);
    }
}

/// Sells and remakes what was not kept, and tells it.
void Settle(Call& call, ProduceDrops& drops, const Disposed& disposed)
{
    int64_t soldCount = 0;
    for (const auto& [grade, count] : disposed.sold) {
        const int64_t money = int64_t{GradeSetting(call, grade, "BaseSalePrice")} * count;
        drops.money += money;
        soldCount += count;
        // If five pieces of a grade dropped and three were sold, `sold_count` is 3 and
        // `total_count` is 5. The lookup cannot fail, since `Dispose` counts a piece as dropped
        // before it counts it as sold.
        drops.sales.push_back(JsonValue::Object{{"grade_type", grade},
                                                {"money", money},
                                                {"sold_count", count},
                                                {"total_count", disposed.dropped.at(grade)}});
    }
    if (drops.money > 0)
        ChangeHolding(call, ItemType::money, 0, drops.money);
    int64_t remadeCount = 0;
    int64_t points = 0;
    JsonValue::Array remadeGrades;
    for (const auto& [grade, count] : disposed.remade) {
        points += int64_t{GradeSetting(call, grade, "RemakePrice")} * count;
        remadeCount += count;
        remadeGrades.push_back(JsonValue::Object{{"grade_type", grade}, {"total_count", count}});
    }
    // The sum over all grades is converted once, and the result is both what she is given and what
    // the answer tells.
    points = RemakePoints(call, points);
    if (points > 0)
        drops.remakeItems.push_back(ChangeHolding(call, ItemType::remake_point, 0, points));
    int64_t total = 0;
    for (const auto& [grade, count] : disposed.dropped)
        total += count;
    // Filled in even when nothing dropped, with zeros and an empty list.
    drops.disposal = JsonValue::Object{{"auto_remake_response_infos", std::move(remadeGrades)},
                                       {"money", drops.money},
                                       {"remake_count", remadeCount},
                                       {"remake_point", points},
                                       {"sold_count", soldCount},
                                       {"total_count", total}};
}

} // namespace

ProduceDrops DealProduceDrops(Call& call, int dropId, int64_t wins, DropDisposal disposal)
{
    ProduceDrops drops;
    const std::vector<Group> groups = GroupsOf(call, dropId);
    const std::vector<int> pieceIds = DroppedPieceIds(call);
    // One generator serves the whole deal, so the order of the draws below decides the outcome:
    // adding or moving a draw changes all that follow it.
    std::mt19937 random = NextDraw(call, "produce_drops");
    // Gathered over all battles, so that an item drawn many times becomes one change of her
    // holdings and one entry in the answer.
    std::map<std::pair<ItemType, int>, int64_t> items;
    Disposed disposed;
    for (int64_t battle = 0; battle < wins; ++battle) {
        for (const Group& group : groups) {
            for (int draw = 0; draw < group.draws; ++draw) {
                // A place past the last setting is a draw that gives nothing.
                const size_t place = DrawWeighted(random, group.weights);
                if (place >= group.settings.size())
                    continue;
                const Setting& setting = group.settings[place];
                if (setting.type == "item" && !setting.items.empty()) {
                    ++items[setting.items[std::uniform_int_distribution<size_t>(0, setting.items.size() - 1)(random)]];
                } else if (setting.type == "equipment" && !pieceIds.empty()) {
                    // This is a place in `grades`, not yet a grade. The grade and the piece are
                    // drawn independently, so any piece of no set can come in any grade of the
                    // setting.
                    const size_t grade = DrawWeighted(random, setting.gradeWeights);
                    if (grade >= setting.grades.size())
                        continue;
                    const int id = pieceIds[std::uniform_int_distribution<size_t>(0, pieceIds.size() - 1)(random)];
                    // Disposed of at once, since her free room shrinks with each piece kept: with
                    // room for two, the first two are kept and the later ones sold.
                    Dispose(call, drops, disposed, id, setting.grades[grade], disposal);
                }
            }
        }
    }
    for (const auto& [item, quantity] : items)
        drops.items.push_back(ChangeHolding(call, item.first, item.second, quantity));
    Settle(call, drops, disposed);
    return drops;
}

void AddProduceDrops(JsonValue& record, ProduceDrops drops)
{
    // The lists are moved out of the caller's copy; `drops.money` is a plain number and stays
    // readable for the sum at the end.
    record["drop_items"] = std::move(drops.items);
    record["drop_equipments"] = std::move(drops.equipments);
    record["remake_items"] = std::move(drops.remakeItems);
    record["remake_equipments"] = JsonValue::Array{};
    record["disposal_response_info"] = std::move(drops.disposal);
    record["auto_sales"] = std::move(drops.sales);
    // The gold of the pieces sold comes after the battles' own, which the record's before and after tell.
    if (drops.money > 0 && record.Find("after_money"))
        record["after_money"] = record["after_money"].Long() + drops.money;
}

} // namespace Orvel::StandIn
