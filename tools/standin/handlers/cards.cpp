#include "base/containers/collections.h"
#include "masterdata/cards/equipment_types.h"
#include "tools/standin/draws.h"
#include "tools/standin/equipment_grades.h"
#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/remake_points.h"
#include "tools/standin/unit_parameters.h"

#include <map>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view CardsAtStart = "shared/initialize/cards";

/// The element of one of the player's lists that the request names.
JsonValue& Owned(Call& call, std::string_view list, std::string_view key, const JsonValue& id)
{
    JsonValue* owned = call.Document(list).FindItem(key, id);
    if (!owned)
        throw Refusal{"Orvel.Card.CardNotFoundError"};
    return *owned;
}

JsonValue& Equipment(Call& call)
{
    return Owned(call, "shared/cards/equipments", "player_equipment_id", call.body["player_equipment_id"]);
}

JsonValue& Memoria(Call& call)
{
    return Owned(call, "shared/cards/memorias", "id", call.body["memoria_id"]);
}

JsonValue& SubUnitMemoria(Call& call)
{
    return Owned(call, "shared/cards/sub_unit_memorias", "sub_unit_memoria_id", call.body["sub_unit_memoria_id"]);
}

void SetListed(JsonValue& list, const JsonValue& id, bool isListed)
{
    std::erase(list.Items(), id);
    if (isListed)
        list.Items().push_back(id);
}

int IntOr0(const JsonValue& record, const char* key)
{
    return record.Find(key) ? record[key].Int() : 0;
}

/// Takes the request's `use_items`, sets one field of a record, and answers the record under `name`.
JsonValue Grow(Call& call, std::string name, JsonValue& record, std::string_view field, const JsonValue& value)
{
    JsonValue::Array spent = TakeItems(call, call.body["use_items"]);
    record[field] = value;
    return JsonValue::Object{{std::move(name), record}, {"updated_items", spent}};
}

void GiveSetAddedStatuses(Call& call, JsonValue& piece, bool isNew);

/// Adds a plain piece at its first level to the player's equipment.
JsonValue& NewPiece(Call& call, int equipmentId)
{
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    const int id = NewEquipmentId(call);
    JsonValue& piece = pieces.emplace_back(JsonValue::Object{{"player_equipment_id", id},
                                                             {"equipment_id", equipmentId},
                                                             {"equipment_level_id", equipmentId * 10 + 1},
                                                             {"grade_type", 1}});
    SetStatus(call, piece);
    return piece;
}

/// The fragments make the piece that their row names, for the number and the money that it asks.
JsonValue ComposeFragments(Call& call)
{
    const int id = call.body["equipment_fragment_id"].Int();
    const std::vector<MasterRow>& fragments = MasterRows(call.player, "equipment.table", "EquipmentFragment");
    const auto fragment =
        std::ranges::find_if(fragments, [&](const MasterRow& row) { return MasterInt(row, "Id") == id; });
    if (fragment == fragments.end())
        throw Refusal{"Orvel.Card.CardNotFoundError"};
    const JsonValue::Array spent{
        ChangeHolding(call, ItemType::equipment_fragment, id, -MasterInt(*fragment, "NecessaryNumber")),
        ChangeHolding(call, ItemType::money, 0, -MasterInt(*fragment, "NecessaryMoney"))};
    // A set's piece is made as that set's pieces are: of the set's grade, with the added statuses of its level.
    JsonValue& made = NewPiece(call, MasterInt(*fragment, "DestinationEquipmentId"));
    GiveSetAddedStatuses(call, made, true);
    return JsonValue::Object{{"inserted_equipment", made}, {"updated_items", spent}};
}

/// Each piece made by a sequin carries the aura that the sequin gives, at its first level, and costs the copies that
/// the sequin's row asks for a piece.
JsonValue MakeByItem(Call& call)
{
    constexpr int AceAuraEffect = 32;
    constexpr int AceSequinId = 29;
    constexpr int LegendSequinId = 30;
    const bool isAce = call.body["consumable_item_effect_type"].Int() == AceAuraEffect;
    const int itemId = isAce ? AceSequinId : LegendSequinId;
    const int quantity = call.body["quantity"].Int();
    if (quantity < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    int copiesPerPiece = 1;
    for (const MasterRow& row : MasterRows(call.player, "items.table", "ConsumableItem"))
        if (MasterInt(row, "Id") == itemId)
            copiesPerPiece = std::max(1, MasterInt(row, "EffectValue"));
    const JsonValue::Array spent{
        ChangeHolding(call, ItemType::consumable_item, itemId, -int64_t{copiesPerPiece} * quantity)};
    JsonValue::Array made;
    for (int n = 1; n <= quantity; ++n) {
        JsonValue& piece = NewPiece(call, n);
        piece[isAce ? "ace_aura_point" : "legend_aura_point"] = 1;
        made.push_back(piece);
    }
    return JsonValue::Object{{"equipments", made}, {"updated_items", spent}};
}

/// The unit who wears a piece whose status changed, recounted, as the equipment's answers carry her.
void AnswerPieceWearer(Call& call, JsonValue& answer, const JsonValue& piece)
{
    answer["updated_main_units"] = JsonValue::Array{};
    if (piece.Find("unit_id") && piece["unit_id"].Int() != 0)
        AnswerWearer(call, answer, piece["unit_id"], piece["is_main_unit"] == JsonValue(true));
}

/// The piece's status follows its grow level along its curve, as the client's preview does.
JsonValue EnhanceEquipment(Call& call)
{
    JsonValue& piece = Equipment(call);
    JsonValue answer = Grow(call, "equipment", piece, "grow_level", call.body["enhanced_level"]);
    SetStatus(call, piece);
    answer["equipment"] = piece;
    AnswerPieceWearer(call, answer, piece);
    return answer;
}

/// A set piece has its set's grade, and its added statuses the total that the tables give its level and that grade
/// (raised by a star's share), as the evolution dialog promises: each line keeps its share of it. A new piece, which
/// has no lines yet, has the total in equal shares over the four.
void GiveSetAddedStatuses(Call& call, JsonValue& piece, bool isNew)
{
    const auto row = [&](std::string_view table, std::string_view column, int value) -> const MasterRow* {
        for (const MasterRow& each : MasterRows(call.player, "equipment.table", table))
            if (MasterInt(each, column) == value)
                return &each;
        return nullptr;
    };
    const MasterRow* equipment = row("Equipment", "Id", piece["equipment_id"].Int());
    const MasterRow* set = equipment ? row("EquipmentSet", "Id", MasterInt(*equipment, "EquipmentSetId")) : nullptr;
    const MasterRow* level = row("EquipmentLevel", "Id", piece["equipment_level_id"].Int());
    const auto grade = set ? ParseEnum<EquipmentGradeType>(set->at("GradeType")) : std::nullopt;
    const MasterRow* gradeSetting = grade ? row("EquipmentGradeSetting", "GradeType", ToInt(*grade)) : nullptr;
    if (!gradeSetting || !level)
        return;
    piece["grade_type"] = ToInt(*grade);
    int64_t total =
        int64_t{MasterInt(*gradeSetting, "GradeCustomizeValue")} * MasterInt(*level, "BaseCustomizationValue");
    if (IntOr0(piece, "star_count") > 0)
        for (const MasterRow& setting : MasterRows(call.player, "equipment.table", "EquipmentSetting"))
            if (setting.at("SettingType") == "addition_status_star_count_rate")
                total = total * MasterInt(setting, "Value") / 100;
    constexpr const char* Lines[] = {"strength", "agility", "intelligence", "vitality"};
    int64_t before = 0;
    for (const char* line : Lines)
        before += IntOr0(piece, line);
    if (before <= 0 && isNew && total > 0) {
        for (int n = 0; n < 4; ++n)
            piece[Lines[n]] = total / 4 + (n < total % 4 ? 1 : 0);
        return;
    }
    if (before <= 0)
        return;
    int64_t given = 0;
    const char* first = nullptr;
    for (const char* line : Lines) {
        if (IntOr0(piece, line) <= 0)
            continue;
        first = first ? first : line;
        piece[line] = IntOr0(piece, line) * total / before;
        given += piece[line].Long();
    }
    piece[first] = piece[first].Long() + total - given;
}

/// The piece takes the next level of its chain; in the sample, level 10n + s belongs to piece n.
JsonValue EvolveEquipment(Call& call)
{
    JsonValue& piece = Equipment(call);
    const int level = call.body["destination_equipment_level_id"].Int();
    JsonValue answer = Grow(call, "equipment", piece, "equipment_level_id", level);
    piece["equipment_id"] = level / 10;
    GiveSetAddedStatuses(call, piece, false);
    SetStatus(call, piece);
    answer["equipment"] = piece;
    AnswerPieceWearer(call, answer, piece);
    return answer;
}

JsonValue ChangeLock(Call& call)
{
    SetListed(call.Document(CardsAtStart)["locked_player_equipment_ids"], Equipment(call)["player_equipment_id"],
              call.body["is_lock"].Bool());
    return call.body;
}

/// Each piece fetches its sale price; a worn one is refused, as the server does.
JsonValue SellEquipments(Call& call)
{
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    int64_t price = 0;
    JsonValue::Array deleted;
    for (const JsonValue& id : call.body["player_equipment_ids"].Items()) {
        const JsonValue& piece = Owned(call, "shared/cards/equipments", "player_equipment_id", id);
        if (piece.Find("unit_id") && piece["unit_id"].Int() != 0)
            throw Refusal{"Orvel.Equipment.EquippedError"};
        price += SalePrice(call, piece);
        deleted.push_back(id);
    }
    std::erase_if(pieces, [&](const JsonValue& piece) {
        return std::ranges::find(deleted, piece["player_equipment_id"]) != deleted.end();
    });
    return JsonValue::Object{{"deleted_player_equipment_ids", deleted},
                             {"updated_items", JsonValue::Array{ChangeHolding(call, ItemType::money, 0, price)}}};
}

/// Worn by nobody, without aura, and of no set (the sample's pieces 1 to 24 are): what may be sold or remade.
bool IsSpare(const JsonValue& piece)
{
    constexpr int LastSetEquipmentId = 24;
    return IntOr0(piece, "unit_id") == 0 && IntOr0(piece, "ace_aura_point") == 0 &&
           IntOr0(piece, "legend_aura_point") == 0 && piece["equipment_id"].Int() > LastSetEquipmentId;
}

/// The chosen spare pieces go for their remake points, and the money that strengthening them cost (100 a grow level and
/// level reached, as the sample's rows have it). A worn, aura or set piece is refused.
JsonValue RemakeEquipments(Call& call)
{
    constexpr int PointsPerGrade = 5;
    constexpr int MoneyPerGrowLevel = 100;
    const JsonValue::Array& ids = call.body["player_equipment_ids"].Items();
    if (ids.empty())
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    int64_t points = 0;
    int64_t money = 0;
    for (const JsonValue& id : ids) {
        const JsonValue& piece = Owned(call, "shared/cards/equipments", "player_equipment_id", id);
        if (!IsSpare(piece))
            throw Refusal{"Orvel.Equipment.NotMaterialError"};
        points += int64_t{PointsPerGrade} * piece["grade_type"].Int();
        const int grown = IntOr0(piece, "grow_level");
        money += int64_t{MoneyPerGrowLevel} * grown * (grown + 1) / 2;
    }
    std::erase_if(call.Document("shared/cards/equipments").Items(), [&](const JsonValue& piece) {
        return std::ranges::find(ids, piece["player_equipment_id"]) != ids.end();
    });
    JsonValue::Array paid{ChangeHolding(call, ItemType::remake_point, 0, RemakePoints(call, points))};
    if (money > 0)
        paid.push_back(ChangeHolding(call, ItemType::money, 0, money));
    return JsonValue::Object{{"deleted_player_equipment_ids", ids}, {"updated_items", paid}};
}

/// Every spare piece of the grades goes for its remake points.
JsonValue RemakeGrades(Call& call)
{
    constexpr int PointsPerGrade = 5;
    const JsonValue::Array& grades = call.body["grade_types"].Items();
    const auto isRemade = [&](const JsonValue& piece) {
        return IsSpare(piece) && std::ranges::find(grades, piece["grade_type"]) != grades.end();
    };
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    int64_t points = 0;
    JsonValue::Array deleted;
    for (const JsonValue& piece : pieces) {
        if (!isRemade(piece))
            continue;
        points += int64_t{PointsPerGrade} * piece["grade_type"].Int();
        deleted.push_back(piece["player_equipment_id"]);
    }
    if (deleted.empty())
        throw Refusal{"Orvel.Equipment.NoTargetEquipmentError"};
    std::erase_if(pieces, isRemade);
    return JsonValue::Object{{"deleted_player_equipment_ids", deleted},
                             {"updated_items", JsonValue::Array{ChangeHolding(call, ItemType::remake_point, 0,
                                                                              RemakePoints(call, points))}}};
}

/// Every spare piece of the grades that has no aura and belongs to no set (the sample's pieces 1 to 24 do) goes, for
/// its sale price.
JsonValue SellGrades(Call& call)
{
    const JsonValue::Array& grades = call.body["grade_types"].Items();
    if (grades.empty())
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    const auto isSold = [&](const JsonValue& piece) {
        return IsSpare(piece) && std::ranges::find(grades, piece["grade_type"]) != grades.end();
    };
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    int64_t price = 0;
    JsonValue::Array deleted;
    for (const JsonValue& piece : pieces) {
        if (!isSold(piece))
            continue;
        price += SalePrice(call, piece);
        deleted.push_back(piece["player_equipment_id"]);
    }
    if (deleted.empty())
        throw Refusal{"Orvel.Equipment.NoTargetEquipmentError"};
    std::erase_if(pieces, isSold);
    return JsonValue::Object{{"deleted_player_equipment_ids", deleted},
                             {"updated_items", JsonValue::Array{ChangeHolding(call, ItemType::money, 0, price)}}};
}

/// The destination takes what it lacks of the source's grow level and aura points, and the source gives them up.
/// The design on offer, with its free changes, is kept in the answer of the first design request.
constexpr std::string_view DesignOffer = "/api/equipment/design";
/// The make price of a result type: that of the master data's first row of the type, as the client reads it. Throws
/// `std::runtime_error` for a type that no row prices.
int DesignPrice(Call& call, int resultType)
{
    for (const MasterRow& row : MasterRows(call.player, "equipment.table", "RemakeEquipmentSetting")) {
        const auto type = ParseEnum<RemakeEquipmentResultType>(row.at("MakeResultType"));
        if (type && ToInt(*type) == resultType)
            return MasterInt(row, "MakePrice");
    }
    throw std::runtime_error(fmt::format("no make price for the result type {}", resultType));
}

int SparePieceCount(Call& call)
{
    return static_cast<int>(
        std::ranges::count_if(call.Document("shared/cards/equipments").Items(),
                              [](const JsonValue& piece) { return IntOr0(piece, "unit_id") == 0; }));
}

int RoomForPieces(Call& call)
{
    return call.Document(CardsAtStart)["max_equipment_count"].Int() - SparePieceCount(call);
}

/// The offers go round the sample's six crafted pieces and the four result types, one step a change.
void NextDesign(JsonValue& offer)
{
    const int step = IntOr0(offer, "step") + 1;
    constexpr int SubWeaponId = 26;
    const int resultType = 1 + step % 4;
    const bool hasAce = resultType >= 3;
    // The sub weapon is for every type, and an ace aura on it would need one.
    int equipmentId = 25 + step % 6;
    if (hasAce && equipmentId == SubWeaponId)
        equipmentId = 25;
    const bool hasStar = resultType == 2 || resultType == 4;
    JsonValue piece = JsonValue::Object{{"equipment_id", equipmentId},
                                        {"equipment_level_id", equipmentId * 10 + 2},
                                        {"grade_type", 5},
                                        {"grow_level", 0},
                                        {"status_max", hasStar ? 72 : 60},
                                        {"status_min", hasStar ? 61 : 51}};
    if (hasStar)
        piece["star_count"] = 1;
    if (hasAce)
        piece["ace_aura_point"] = 1;
    offer["equipment"] = std::move(piece);
    offer["make_result_type"] = resultType;
    offer["step"] = step;
}

/// A crafted piece joins the player's equipment under the next id.
JsonValue AddCrafted(Call& call, JsonValue piece)
{
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    piece["player_equipment_id"] = NewEquipmentId(call);
    return pieces.emplace_back(std::move(piece));
}

JsonValue DesignAnswer(const JsonValue& offer)
{
    return JsonValue::Object{{"equipment", offer["equipment"]},
                             {"make_result_type", offer["make_result_type"]},
                             {"remake_info", offer["remake_info"]}};
}

JsonValue ShowDesign(Call& call)
{
    return DesignAnswer(call.Document(DesignOffer));
}

/// A free change while any is left, then one for coins.
JsonValue ChangeDesign(Call& call)
{
    JsonValue& offer = call.Document(DesignOffer);
    JsonValue& left = offer["remake_info"]["remaining_count"];
    JsonValue::Array spent;
    if (left.Int() > 0)
        left = left.Int() - 1;
    else
        spent = SpendCoins(call, EquipmentSetting(call.player, "need_coin_for_make_equipment"));
    NextDesign(offer);
    JsonValue answer = DesignAnswer(offer);
    answer["updated_items"] = spent;
    return answer;
}

/// Crafts the piece on offer, which the request must name, and offers the next.
JsonValue MakeDesign(Call& call)
{
    JsonValue& offer = call.Document(DesignOffer);
    const int resultType = offer["make_result_type"].Int();
    if (call.body["equipment_id"] != offer["equipment"]["equipment_id"] || call.body["result_type"].Int() != resultType)
        throw Refusal{"Orvel.Equipment.DesignNotOfferedError"};
    if (RoomForPieces(call) <= 0)
        throw Refusal{"Orvel.Equipment.EmptyInsertEquipmentError"};
    const JsonValue::Array spent{ChangeHolding(call, ItemType::remake_point, 0, -DesignPrice(call, resultType))};
    JsonValue made = AddCrafted(call, offer["equipment"]);
    NextDesign(offer);
    return JsonValue::Object{{"equipment", offer["equipment"]},
                             {"inserted_equipment", made},
                             {"make_result_type", offer["make_result_type"]},
                             {"updated_items", spent}};
}

/// Crafts random pieces, each the next offer's, for their prices; none fit into a full inventory.
JsonValue BulkMakeDesign(Call& call)
{
    const int quantity = call.body["make_quantity"].Int();
    if (quantity < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    if (RoomForPieces(call) < quantity)
        throw Refusal{"Orvel.Equipment.EmptyInsertEquipmentError"};
    JsonValue draw = JsonValue::Object{{"step", IntOr0(call.Document(DesignOffer), "step") * 7}};
    int64_t price = 0;
    JsonValue::Array pieces;
    for (int n = 0; n < quantity; ++n) {
        NextDesign(draw);
        price += DesignPrice(call, draw["make_result_type"].Int());
        pieces.push_back(draw["equipment"]);
    }
    const JsonValue::Array spent{ChangeHolding(call, ItemType::remake_point, 0, -price)};
    JsonValue::Array made;
    for (JsonValue& piece : pieces)
        made.push_back(AddCrafted(call, std::move(piece)));
    return JsonValue::Object{{"inserted_equipments", made}, {"updated_items", spent}};
}

/// The special pieces on offer, which the player picks from by count.
constexpr std::string_view SpecialDesignOffer = "/api/equipment/special_design";
/// The player rank that opens special design, as the sample's rank bonuses have it.
constexpr int SpecialDesignRank = 14;

/// Crafts the chosen counts of the offered pieces, all or none: points are checked before any is spent.
JsonValue MakeSpecialDesign(Call& call)
{
    if (call.Document("shared/player")["rank"].Int() < SpecialDesignRank)
        throw Refusal{"Orvel.Equipment.SpecialDesignLockedError"};
    const JsonValue::Array& offered = call.Document(SpecialDesignOffer)["special_equipments"].Items();
    JsonValue::Array pieces;
    int64_t count = 0;
    for (const JsonValue& chosen : call.body["special_equipments"].Items()) {
        const int quantity = IntOr0(chosen, "quantity");
        const auto offer = std::ranges::find_if(
            offered, [&](const JsonValue& piece) { return piece["equipment_id"] == chosen["equipment_id"]; });
        if (offer == offered.end())
            throw Refusal{"Orvel.Equipment.DesignNotOfferedError"};
        if (quantity < 1)
            throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
        for (int n = 0; n < quantity; ++n)
            pieces.push_back(*offer);
        count += quantity;
    }
    if (count == 0)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    if (RoomForPieces(call) < count)
        throw Refusal{"Orvel.Equipment.EmptyInsertEquipmentError"};
    // What each special piece costs, as the equipment's settings have it.
    const int64_t remakePoints = count * EquipmentSetting(call.player, "need_remake_point_for_special_design");
    const int64_t legendPoints = count * EquipmentSetting(call.player, "need_legend_point_for_special_design");
    const JsonValue& player = call.Document("shared/player");
    if (player["remake_point"].Long() < remakePoints || player["legend_point"].Long() < legendPoints)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    const JsonValue::Array spent{ChangeHolding(call, ItemType::remake_point, 0, -remakePoints),
                                 ChangeHolding(call, ItemType::legend_point, 0, -legendPoints)};
    JsonValue::Array made;
    for (JsonValue& piece : pieces)
        made.push_back(AddCrafted(call, std::move(piece)));
    return JsonValue::Object{{"inserted_equipments", made}, {"updated_items", spent}};
}

JsonValue InheritEquipment(Call& call)
{
    JsonValue& source =
        Owned(call, "shared/cards/equipments", "player_equipment_id", call.body["source_player_equipment_id"]);
    JsonValue& dest =
        Owned(call, "shared/cards/equipments", "player_equipment_id", call.body["dest_player_equipment_id"]);
    if (IntOr0(dest, "unit_id") != 0)
        throw Refusal{"Orvel.Equipment.EquippedError"};
    if (source["player_equipment_id"] != dest["player_equipment_id"] &&
        EquipmentType(call, source) != EquipmentType(call, dest))
        throw Refusal{"Orvel.Equipment.NotMaterialError"};
    const auto hasAura = [](const JsonValue& piece) {
        return IntOr0(piece, "ace_aura_point") > 0 || IntOr0(piece, "legend_aura_point") > 0;
    };
    const bool grown = IntOr0(dest, "grow_level") > 0;
    const bool moveGrowth = IntOr0(source, "grow_level") > 0 && !grown;
    const bool moveAura = hasAura(source) && !hasAura(dest);
    if (!moveGrowth && !moveAura)
        throw Refusal{"Orvel.Equipment.NothingToInheritError"};
    const auto move = [&](const char* key) {
        dest[key] = IntOr0(source, key);
        source[key] = 0;
    };
    if (moveGrowth) {
        move("grow_level");
        SetStatus(call, dest);
        SetStatus(call, source);
    }
    if (moveAura) {
        move("ace_aura_point");
        move("legend_aura_point");
    }
    // The piece that gave may be worn: her figures follow it at once.
    JsonValue answer = JsonValue::Object{{"dest_updated_equipment", dest}, {"source_updated_equipment", source}};
    AnswerPieceWearer(call, answer, source);
    return answer;
}

/// What went into a set piece, as the client's dismantle dialog reckons it from the tables: the fragments that make the
/// first piece of its chain, what each evolution that led to its level took, and what strengthening it to its grow
/// level took at its type's rate, money apart.
struct Payback {
    std::vector<std::pair<std::pair<ItemType, int>, int64_t>> items;
    int64_t money = 0;

    void Add(ItemType type, int id, int64_t quantity)
    {
        if (quantity <= 0)
            return;
        const auto same = std::ranges::find(items, std::pair{type, id}, [](const auto& item) { return item.first; });
        if (same == items.end())
            items.push_back({{type, id}, quantity});
        else
            same->second += quantity;
    }
};

Payback PaybackOf(Call& call, const JsonValue& piece)
{
    Payback payback;
    const auto rows = [&](std::string_view file, std::string_view table) -> const std::vector<MasterRow>& {
        return MasterRows(call.player, file, table);
    };
    // The evolutions that led to its level, the first first.
    std::vector<const MasterRow*> steps;
    for (int level = piece["equipment_level_id"].Int();;) {
        const auto step =
            std::ranges::find_if(rows("equipment.table", "EquipmentEvolution"), [&](const MasterRow& row) {
                return MasterInt(row, "AfterEquipmentLevelId") == level;
            });
        if (step == rows("equipment.table", "EquipmentEvolution").end() || steps.size() > 100)
            break;
        steps.insert(steps.begin(), &*step);
        level = MasterInt(*step, "BeforeEquipmentLevelId");
    }
    int firstPiece = piece["equipment_id"].Int();
    if (!steps.empty())
        for (const MasterRow& level : rows("equipment.table", "EquipmentLevel"))
            if (MasterInt(level, "Id") == MasterInt(*steps.front(), "BeforeEquipmentLevelId"))
                firstPiece = MasterInt(level, "EquipmentId");
    const auto fragment = std::ranges::find_if(rows("equipment.table", "EquipmentFragment"), [&](const MasterRow& row) {
        return MasterInt(row, "DestinationEquipmentId") == firstPiece;
    });
    if (fragment == rows("equipment.table", "EquipmentFragment").end())
        return payback;
    const int fragmentId = MasterInt(*fragment, "Id");
    payback.Add(ItemType::equipment_fragment, fragmentId, MasterInt(*fragment, "NecessaryNumber"));
    for (const MasterRow* step : steps)
        for (const MasterRow& resource : rows("equipment.table", "EquipmentEvolutionResource")) {
            if (MasterInt(resource, "EquipmentEvolutionId") != MasterInt(*step, "Id"))
                continue;
            const ItemType type = MasterItemType(resource);
            const int quantity = MasterInt(resource, "ItemQuantity");
            if (type == ItemType::money)
                payback.money += quantity;
            else
                payback.Add(type, type == ItemType::equipment_fragment ? fragmentId : MasterInt(resource, "ItemId"),
                            quantity);
        }
    const int grown = IntOr0(piece, "grow_level");
    if (grown <= 0)
        return payback;
    double rate = 1;
    for (const MasterRow& equipment : rows("equipment.table", "Equipment"))
        if (MasterInt(equipment, "Id") == piece["equipment_id"].Int())
            for (const MasterRow& setting : rows("equipment.table", "EquipmentTypeSetting"))
                if (setting.at("EquipmentType") == equipment.at("EquipmentType"))
                    rate = std::stod(setting.at("EnhanceMaterialRate"));
    // The strengthening items, stone then crystal, in their order.
    std::vector<const MasterRow*> materials;
    for (const MasterRow& item : rows("items.table", "ConsumableItem"))
        if (item.at("EffectType") == "enhance_equipment")
            materials.push_back(&item);
    std::ranges::sort(materials, {}, [](const MasterRow* item) { return MasterInt(*item, "Order"); });
    int64_t stones = 0;
    int64_t crystals = 0;
    for (const MasterRow& resource : rows("equipment.table", "EquipmentGrowResource")) {
        if (MasterInt(resource, "GrowLevel") > grown)
            continue;
        payback.money += static_cast<int64_t>(rate * MasterInt(resource, "NecessaryMoney"));
        stones += static_cast<int64_t>(rate * MasterInt(resource, "NecessaryMaterialStone"));
        crystals += static_cast<int64_t>(rate * MasterInt(resource, "NecessaryMaterialCrystal"));
    }
    if (!materials.empty())
        payback.Add(ItemType::consumable_item, MasterInt(*materials[0], "Id"), stones);
    if (materials.size() > 1)
        payback.Add(ItemType::consumable_item, MasterInt(*materials[1], "Id"), crystals);
    return payback;
}

/// The piece goes, and what went into it comes back, as its dialog promised.
JsonValue PayBack(Call& call)
{
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    const JsonValue piece = Equipment(call);
    if (IntOr0(piece, "unit_id") != 0)
        throw Refusal{"Orvel.Equipment.EquippedError"};
    const Payback payback = PaybackOf(call, piece);
    std::erase_if(pieces,
                  [&](const JsonValue& held) { return held["player_equipment_id"] == piece["player_equipment_id"]; });
    JsonValue::Array paid;
    for (const auto& [item, quantity] : payback.items)
        paid.push_back(ChangeHolding(call, item.first, item.second, quantity));
    if (payback.money > 0)
        paid.push_back(ChangeHolding(call, ItemType::money, 0, payback.money));
    return JsonValue::Object{{"deleted_player_equipment_ids", JsonValue::Array{piece["player_equipment_id"]}},
                             {"updated_items", paid}};
}

/// Rolls the piece's unlocked added statuses again, each by up to five either way, for money or, keeping the locked
/// lines, for coin, and recounts her who wears it. The sample's grades ask 200 money a level fifth and grade, and 20
/// coins with 10 more a locked line.
JsonValue CustomizeEquipment(Call& call)
{
    constexpr int HighGrade = 2;
    constexpr int MaxLockable = 2;
    JsonValue& piece = Equipment(call);
    const int grade = IntOr0(piece, "grade_type");
    const int step = piece["equipment_level_id"].Int() % 10;
    const float level = static_cast<float>(step * (3 * step - 1) / 2);
    const char* const attributes[] = {"strength", "agility", "intelligence", "vitality"};
    std::vector<const char*> lines;
    for (const char* attribute : attributes)
        if (IntOr0(piece, attribute) > 0)
            lines.push_back(attribute);
    std::vector<int> locked;
    for (const JsonValue& type : call.body["locked_attributes"].Items())
        locked.push_back(type.Int());
    const bool isHigh = call.body["customize_type"].Int() == HighGrade;
    const auto isLocked = [&](int type) { return Contains(locked, type); };
    const bool locksHeld =
        All(locked, [&](int type) { return type >= 1 && type <= 4 && IntOr0(piece, attributes[type - 1]) > 0; });
    if (lines.size() < 2 || !locksHeld || Count(locked) > Count(lines) - MaxLockable || isHigh == locked.empty())
        throw Refusal{"Orvel.Equipment.CannotCustomizeError"};
    const JsonValue::Array paid =
        isHigh ? SpendCoins(call, 20 + 10 * Count(locked))
               : JsonValue::Array{
                     ChangeHolding(call, ItemType::money, 0, -static_cast<int64_t>(level / 5.0f * 200.0f * grade))};
    // Each roll deals anew from her numbered rolls, so that a line moves either way whatever it moved the last time.
    std::mt19937 random = NextDraw(call, "equipment_customize");
    std::uniform_int_distribution<int> change(-5, 5);
    for (int type = 1; type <= 4; ++type) {
        const char* attribute = attributes[type - 1];
        const int value = IntOr0(piece, attribute);
        if (value > 0 && !isLocked(type))
            piece[attribute] = std::max(1, value + change(random));
    }
    JsonValue answer = JsonValue::Object{{"equipment", piece}, {"updated_items", paid}};
    AnswerPieceWearer(call, answer, piece);
    return answer;
}

/// Keeps which grades bulk battles sell and remake, for the next sign-in to bring back.
JsonValue SetAutoDisposal(Call& call)
{
    JsonValue& cards = call.Document(CardsAtStart);
    const auto mark = [&](const char* list, const char* flag, const char* chosen) {
        for (JsonValue& info : cards[list].Items())
            info[flag] = Contains(call.body[chosen].Items(), info["grade_type"]);
    };
    mark("bulk_battle_auto_sale_infos", "is_auto_sale", "sale_grade_types");
    mark("bulk_battle_auto_remake_infos", "is_auto_remake", "remake_grade_types");
    return JsonValue::Object{};
}

/// The base takes the material's aura of the other kind, which the material gives up.
/// Whether a piece may give to another or join it: a piece of her own other than it, of its slot and of the units that
/// may wear it.
bool IsOfTheSameKind(Call& call, const JsonValue& piece, const JsonValue& other)
{
    return piece["player_equipment_id"] != other["player_equipment_id"] &&
           EquipmentType(call, piece) == EquipmentType(call, other) &&
           EquipableUnitType(call, piece) == EquipableUnitType(call, other);
}

/// The material's aura joins the base's other one, for the money and the legend points of the equipment's settings.
/// Only a piece of one aura takes a union, from a spare piece of its kind that carries the other aura alone; a base or
/// a material of any other kind is refused, as a short purse is, before anything moves.
JsonValue UniteAuras(Call& call)
{
    JsonValue& base =
        Owned(call, "shared/cards/equipments", "player_equipment_id", call.body["base_player_equipment_id"]);
    JsonValue& material =
        Owned(call, "shared/cards/equipments", "player_equipment_id", call.body["material_player_equipment_id"]);
    if (IntOr0(material, "unit_id") != 0)
        throw Refusal{"Orvel.Equipment.EquippedError"};
    const auto aura = [](const JsonValue& piece) {
        return std::pair{IntOr0(piece, "ace_aura_point") > 0, IntOr0(piece, "legend_aura_point") > 0};
    };
    const auto [baseAce, baseLegend] = aura(base);
    const auto [materialAce, materialLegend] = aura(material);
    if (baseAce == baseLegend || materialAce != baseLegend || materialLegend != baseAce ||
        !IsOfTheSameKind(call, base, material))
        throw Refusal{"Orvel.Equipment.NotMaterialError"};
    const int64_t money = EquipmentSetting(call.player, "need_money_for_union");
    const int64_t legendPoints = EquipmentSetting(call.player, "need_legend_point_for_union");
    if (Holding(call, ItemType::money, 0) < money || Holding(call, ItemType::legend_point, 0) < legendPoints)
        throw Refusal{std::string(NotEnoughError)};
    const JsonValue::Array spent{ChangeHolding(call, ItemType::money, 0, -money),
                                 ChangeHolding(call, ItemType::legend_point, 0, -legendPoints)};
    const char* joined = baseAce ? "legend_aura_point" : "ace_aura_point";
    base[joined] = IntOr0(material, joined);
    material[joined] = 0;
    return JsonValue::Object{{"updated_equipments", JsonValue::Array{base, material}}, {"updated_items", spent}};
}

/// The aura items of the sample: which points each unit gives, and how many.
struct AuraItem {
    int id;
    const char* point;
    int value;
};
constexpr AuraItem AuraItems[] = {{63, "ace_aura_point", 5}, {64, "legend_aura_point", 4}};

/// The sample's aura tables: level n takes n points more than the level before, up to 10.
int AuraLevel(int points)
{
    int level = 0;
    while (level < 10 && (level + 1) * (level + 2) / 2 <= points)
        ++level;
    return level;
}

/// Items and other free pieces go into the target's aura points, for the money a material that the equipment's
/// settings ask. A worn material, the target itself, an item that gives no aura or more than is held is refused.
JsonValue AbsorbAuras(Call& call)
{
    JsonValue& target =
        Owned(call, "shared/cards/equipments", "player_equipment_id", call.body["target_player_equipment_id"]);
    int ace = IntOr0(target, "ace_aura_point");
    int legend = IntOr0(target, "legend_aura_point");
    if (ace == 0 && legend == 0)
        throw Refusal{"Orvel.Equipment.NoAuraError"};
    const JsonValue::Array& itemIds = call.body["item_ids"].Items();
    const JsonValue::Array& pieceIds = call.body["player_equipment_ids"].Items();
    if (itemIds.empty() && pieceIds.empty())
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};

    JsonValue::Array deleted;
    for (const JsonValue& id : pieceIds) {
        const JsonValue& piece = Owned(call, "shared/cards/equipments", "player_equipment_id", id);
        if (IntOr0(piece, "unit_id") != 0)
            throw Refusal{"Orvel.Equipment.EquippedError"};
        if (id == target["player_equipment_id"] || std::ranges::find(deleted, id) != deleted.end())
            throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
        ace += IntOr0(piece, "ace_aura_point");
        legend += IntOr0(piece, "legend_aura_point");
        deleted.push_back(id);
    }
    std::map<int, int> units;
    for (const JsonValue& id : itemIds) {
        const auto* aura = std::ranges::find(AuraItems, id.Int(), &AuraItem::id);
        if (aura == std::end(AuraItems))
            throw Refusal{"Orvel.Equipment.NotMaterialError"};
        (std::string_view(aura->point) == "ace_aura_point" ? ace : legend) += aura->value;
        ++units[id.Int()];
    }

    // Nothing changes unless everything can be paid.
    const int64_t money = int64_t{EquipmentSetting(call.player, "base_need_money_for_absorption")} *
                          static_cast<int64_t>(itemIds.size() + pieceIds.size());
    bool affordable = Holding(call, ItemType::money, 0) >= money;
    for (const auto& [id, count] : units)
        affordable = affordable && Holding(call, ItemType::consumable_item, id) >= count;
    if (!affordable)
        throw Refusal{std::string(NotEnoughError)};
    JsonValue::Array paid;
    for (const auto& [id, count] : units)
        paid.push_back(ChangeHolding(call, ItemType::consumable_item, id, -count));
    paid.push_back(ChangeHolding(call, ItemType::money, 0, -money));

    const bool levelUp = AuraLevel(ace) > AuraLevel(IntOr0(target, "ace_aura_point")) ||
                         AuraLevel(legend) > AuraLevel(IntOr0(target, "legend_aura_point"));
    target["ace_aura_point"] = ace;
    target["legend_aura_point"] = legend;
    std::erase_if(call.Document("shared/cards/equipments").Items(), [&](const JsonValue& piece) {
        return std::ranges::find(deleted, piece["player_equipment_id"]) != deleted.end();
    });
    return JsonValue::Object{{"updated_equipments", JsonValue::Array{target}},
                             {"deleted_player_equipment_ids", deleted},
                             {"updated_items", paid},
                             {"is_aura_level_up", levelUp}};
}

/// A memoria in a deck counts in that deck's centre: the answer carries the main units that it raised.
JsonValue EnhanceMemoria(Call& call)
{
    const JsonValue before = call.Document("shared/units/main_units");
    JsonValue answer = Grow(call, "memoria", Memoria(call), "level", call.body["enhanced_level"]);
    AnswerMainUnits(call, answer, before);
    CountDeedInto(answer, call, Deed::MemoriaEnhance);
    return answer;
}

JsonValue AwakenMemoria(Call& call)
{
    const JsonValue before = call.Document("shared/units/main_units");
    JsonValue answer = Grow(call, "memoria", Memoria(call), "awakening_count", call.body["awakening_count"]);
    AnswerMainUnits(call, answer, before);
    return answer;
}

/// What the client reads of a card from its tables: its slot type and the fragments that make it.
const JsonValue& Catalogued(Call& call, const JsonValue& memoriaId)
{
    const JsonValue* card = call.Document("shared/cards/memoria_catalogue").FindItem("id", memoriaId);
    if (!card)
        throw Refusal{"Orvel.Card.CardNotFoundError"};
    return *card;
}

/// A card can be the favourite of its slot type alone, so marking one unmarks the other.
JsonValue ChangeFavorite(Call& call)
{
    const JsonValue& id = Memoria(call)["id"];
    JsonValue& favorites = call.Document(CardsAtStart)["favorite_memoria_ids"];
    if (call.body["is_favorite"].Bool()) {
        const int slotType = Catalogued(call, id)["slot_type"].Int();
        std::erase_if(favorites.Items(),
                      [&](const JsonValue& other) { return Catalogued(call, other)["slot_type"].Int() == slotType; });
    }
    SetListed(favorites, id, call.body["is_favorite"].Bool());
    return JsonValue::Object{{"favorite_memoria_ids", favorites}};
}

/// Spends the fragments that a card takes and adds the card at level 1, with its stills. The pieces left over stay
/// hers: they pay the card's awakenings.
JsonValue MakeMemoria(Call& call)
{
    const JsonValue& id = call.body["memoria_fragment_id"];
    const JsonValue::Array& memorias = call.Document("shared/cards/memorias").Items();
    if (std::ranges::any_of(memorias, [&](const JsonValue& memoria) { return memoria["id"] == id; }))
        throw Refusal{"Orvel.Card.AlreadyOwnedError"};

    const int64_t required = Catalogued(call, id)["required_fragment"].Long();
    JsonValue::Array spent{ChangeHolding(call, ItemType::memoria_fragment, id.Int(), -required)};
    const JsonValue& made = OpenMemoria(call, id.Int());
    return JsonValue::Object{{"memoria", made}, {"updated_items", spent}, {"converted_items", JsonValue::Array{}}};
}

/// What the levels of the player's cards of the bonus type of `subUnitMemoriaId` add up to, as far as the limit goes.
/// The new total is kept for the next start, and answered as the change.
JsonValue UpdateLevelUpBonus(Call& call, const JsonValue& subUnitMemoriaId)
{
    const JsonValue& bonuses = call.Document("shared/cards/sub_unit_memoria_bonuses");
    const JsonValue* own = bonuses["types"].FindItem("sub_unit_memoria_id", subUnitMemoriaId);
    if (!own)
        return JsonValue::Object{{"level_up_bonus_type", 0}, {"bonus_rate", 0}};
    const int type = (*own)["type"].Int();
    double rate = 0;
    for (const JsonValue& card : call.Document("shared/cards/sub_unit_memorias").Items()) {
        const JsonValue* kind = bonuses["types"].FindItem("sub_unit_memoria_id", card["sub_unit_memoria_id"]);
        if (!kind || (*kind)["type"].Int() != type)
            continue;
        double reached = 0;
        for (const JsonValue& threshold : bonuses["thresholds"].Items()) {
            if (card["level"].Int() >= threshold["start_level"].Int())
                reached = threshold["rate"].Double();
        }
        rate += reached;
    }
    rate = std::min(rate, bonuses["limit"].Double());
    JsonValue updated = JsonValue::Object{{"level_up_bonus_type", type}, {"bonus_rate", rate}};
    JsonValue& kept = call.Document("shared/initialize/cards")["sub_unit_memoria_level_up_bonuses"];
    if (JsonValue* entry = kept.FindItem("level_up_bonus_type", updated["level_up_bonus_type"]))
        *entry = updated;
    else
        kept.Items().push_back(updated);
    return updated;
}

/// The member who wears the card in the stage deck, recounted with it as it grew, answered as `updated_unit`; nobody
/// when no member wears it.
void AnswerCardWearer(Call& call, JsonValue& answer)
{
    const JsonValue* deck = call.Document("shared/units/decks").FindItem("deck_number", JsonValue(StageDeckNumber));
    const JsonValue* slot =
        deck ? (*deck)["player_deck_units"].FindItem("sub_unit_memoria_id", call.body["sub_unit_memoria_id"]) : nullptr;
    if (!slot || (*slot)["unit_id"].Int() == 0)
        return;
    RecountWearer(call, (*slot)["unit_id"], false);
    for (const JsonValue& unit : call.Document("shared/units/sub_units").Items())
        if (unit["character"]["unit_id"] == (*slot)["unit_id"])
            answer["updated_unit"] = call.player.Expand(unit, call.now);
}

JsonValue EnhanceSubUnitMemoria(Call& call)
{
    JsonValue answer = Grow(call, "sub_unit_memoria", SubUnitMemoria(call), "level", call.body["enhanced_level"]);
    answer["updated_level_up_bonus"] = UpdateLevelUpBonus(call, call.body["sub_unit_memoria_id"]);
    AnswerCardWearer(call, answer);
    return answer;
}

JsonValue AwakenSubUnitMemoria(Call& call)
{
    JsonValue answer =
        Grow(call, "sub_unit_memoria", SubUnitMemoria(call), "awakening_count", call.body["awakening_count"]);
    AnswerCardWearer(call, answer);
    return answer;
}

/// A mission of a card that the player has brought far enough and not yet claimed; it is claimed now.
const JsonValue& ClaimMission(Call& call)
{
    const JsonValue& id = call.body["memoria_mission_id"];
    const JsonValue* mission = call.Document("shared/cards/memoria_missions")["missions"].FindItem("id", id);
    if (!mission)
        throw Refusal{"Orvel.Memoria.MissionNotFoundError"};
    JsonValue& received = call.Document(CardsAtStart)["reward_received_memoria_mission_ids"];
    if (std::ranges::find(received.Items(), id) != received.Items().end())
        throw Refusal{"Orvel.Memoria.MissionAlreadyReceivedError"};
    const JsonValue* card = call.Document("shared/cards/memorias").FindItem("id", (*mission)["memoria_id"]);
    const char* progress = (*mission)["mission_type"].String() == "level" ? "level" : "awakening_count";
    if (!card || (*card)[progress].Int() < (*mission)["achieved_count"].Int())
        throw Refusal{"Orvel.Memoria.MissionNotAchievedError"};
    received.Items().push_back(id);
    return *mission;
}

JsonValue ReceiveMissionReward(Call& call)
{
    const JsonValue& mission = ClaimMission(call);
    const JsonValue& rewards =
        call.Document("shared/cards/memoria_missions")["reward_groups"][mission["reward_group"].ToJson()];
    return JsonValue::Object{{"memoria_mission_id", mission["id"]},
                             {"updated_items", GiveItems(call, rewards)},
                             {"converted_items", JsonValue::Array{}},
                             {"achieved_missions", JsonValue::Array{}}};
}

JsonValue OpenMissionSkill(Call& call)
{
    return JsonValue::Object{{"memoria_mission_id", ClaimMission(call)["id"]}};
}

/// Whether the player holds what one condition of an arcanum asks for.
bool IsMet(Call& call, const JsonValue& condition)
{
    const JsonValue& id = condition["condition_id"];
    if (condition["type"].String() == "memoria")
        return call.Document("shared/cards/memorias").FindItem("id", id) != nullptr;
    const JsonValue* avatar = call.Document("shared/units/avatars").FindItem("avatar_id", id);
    return avatar && (*avatar)["is_open"].Bool();
}

/// Resonates an arcanum. Items stand in for the conditions that the player lacks, and are all taken or none.
JsonValue OpenArcanum(Call& call)
{
    const JsonValue& arcanumId = call.body["open_arcanum_id"];
    JsonValue& cards = call.Document(CardsAtStart);
    JsonValue& opened = cards["open_arcanum_ids"];
    if (std::ranges::find(opened.Items(), arcanumId) != opened.Items().end())
        throw Refusal{"Orvel.Arcanum.AlreadyOpenedError"};

    // All or none, and coins as every price takes them.
    JsonValue::Array spent = TakeItems(call, call.body["use_items"]);

    JsonValue::Array byItems;
    if (!spent.empty()) {
        for (const JsonValue& condition : call.Document("shared/cards/arcanum_conditions").Items()) {
            if (condition["arcanum_id"] == arcanumId && !IsMet(call, condition))
                byItems.push_back(condition["id"]);
        }
    }
    opened.Items().push_back(arcanumId);
    // Its percentage raises every unit's total power, the centre's and each member's.
    RecountUnits(call);
    for (const JsonValue& id : byItems)
        cards["used_item_open_arcanum_condition_ids"].Items().push_back(id);
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"opened_arcanum_id", arcanumId},
                             {"updated_items", spent},
                             {"used_item_open_arcanum_condition_ids", byItems}};
}

const Routes cardsRoutes{
    {"/api/arcanum/open", OpenArcanum},
    {"/api/equipment/enhance", EnhanceEquipment},
    {"/api/equipment/fragment/composition", ComposeFragments},
    {"/api/equipment/design/make_by_item", MakeByItem},
    {"/api/equipment/design", ShowDesign},
    {"/api/equipment/design/refresh", ChangeDesign},
    {"/api/equipment/design/make", MakeDesign},
    {"/api/equipment/design/bulk_make", BulkMakeDesign},
    {"/api/equipment/special_design/make", MakeSpecialDesign},
    {"/api/equipment/change_lock", ChangeLock},
    {"/api/equipment/evolution", EvolveEquipment},
    {"/api/equipment/sale/player_equipment_ids", SellEquipments},
    {"/api/equipment/sale/grade_types", SellGrades},
    {"/api/equipment/remake/player_equipment_ids", RemakeEquipments},
    {"/api/equipment/remake/grade_types", RemakeGrades},
    {"/api/equipment/inheritance", InheritEquipment},
    {"/api/equipment/customize", CustomizeEquipment},
    {"/api/equipment/fragment/payback", PayBack},
    {"/api/equipment/aura/union", UniteAuras},
    {"/api/equipment/aura/absorption", AbsorbAuras},
    {"/api/equipment/bulk_battle/auto_disposal", SetAutoDisposal},
    {"/api/memoria/enhance", EnhanceMemoria},
    {"/api/memoria/awaken", AwakenMemoria},
    {"/api/memoria/change_favorite", ChangeFavorite},
    {"/api/memoria/make", MakeMemoria},
    {"/api/memoria_mission/receive", ReceiveMissionReward},
    {"/api/memoria_mission/open_skill", OpenMissionSkill},
    {"/api/sub_unit_memoria/enhance", EnhanceSubUnitMemoria},
    {"/api/sub_unit_memoria/awaken", AwakenSubUnitMemoria},
};

} // namespace
} // namespace Orvel::StandIn
