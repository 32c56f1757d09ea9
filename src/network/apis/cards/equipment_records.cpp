/*
 * Works out what an owned piece of equipment can do, costs and is worth by joining the fields it
 * carries with rows of the master tables. Scores and customizable lines are computed on first use
 * and then kept in the piece. The free functions further down hand changes to the shared
 * PlayerEquipmentEntity, convert and count pieces, and find personal equipment.
 * EquipmentScoreCalculator turns the statuses into the score that a piece keeps and the equipment
 * filters sort by.
 */
#include "network/apis/cards/equipment_records.h"

#include "base/json/json.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "masterdata/units/unit.h"
#include "messages/equipment_messages.h"
#include "network/apis/player/player_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {
namespace {

using AceAura = EquipmentAceAuraEffectData;
using LegendAura = EquipmentLegendAuraEffectData;

/// A grade's base price of customising is that of a piece of this level.
constexpr float CustomizeMoneyBaseLevel = 5;

// Walks the rows in table order, adding up DiffAuraCount, and returns the last row that the points
// cover. With steps of 0, 10 and 20, 15 points reach the second row, because the third needs 30 in
// all. The rows must therefore be stored by rising level.
template <class Aura>
Row<Aura> AuraLevelByPoint(int point)
{
    Row<Aura> reached;
    int needed = 0;
    for (const Aura& row : Table<Aura>()) {
        needed += row.DiffAuraCount;
        // Too few points even for the first row still gives that row, so the result is null just
        // for an empty table.
        if (needed > point)
            return reached ? reached : RefTo(&row);
        reached = RefTo(&row);
    }
    return reached;
}

// Adds the steps of all rows up to and including the target level. With steps of 0, 10 and 20 for
// levels 1 to 3, level 2 needs 10 points and level 3 needs 30. A target above the highest level
// gives the total of the table.
template <class Aura>
int PointsToReach(int Aura::* level, int target)
{
    return Sum(Table<Aura>(), [&](const Aura& row) { return row.*level <= target ? row.DiffAuraCount : 0; });
}

// Reads the last row instead of searching for the maximum, so the table has to end with its
// highest level.
template <class Aura>
int HighestLevel(int Aura::* level)
{
    return Last(Table<Aura>()).*level;
}

// One equipment can have several effect rows, so repeated ids are removed. The ids are master ids,
// not those of owned pieces.
template <class Column, class Value>
std::vector<int> PersonalEquipmentIds(Column column, Value target)
{
    const auto effects = Table<EquipmentExclusiveEffectData>().Where(column, target);
    return Distinct(Select(effects, &EquipmentExclusiveEffectData::EquipmentId));
}

} // namespace

// After has to be set before this is called, as it is read without a check.
int IUpdatePlayerEquipmentMessage::UpdatedPlayerEquipmentId() const
{
    return After->player_equipment_id;
}

Row<EquipmentData> EquipmentEquipment::EquipmentData() const
{
    return equipmentData.Lookup(equipment_id);
}

Row<EquipmentLevelData> EquipmentEquipment::EquipmentLevelData() const
{
    // The qualifier is needed because inside this class the plain name EquipmentData means the
    // member function.
    return equipmentLevelData.Get([&] { return Orvel::EquipmentData::GetEquipmentLevel(equipment_level_id); });
}

// A missing row is logged and returned as null. The customising costs read the result without a
// check, so every grade in use needs its row.
Row<EquipmentGradeSettingData> EquipmentEquipment::GradeSettingData() const
{
    using Setting = EquipmentGradeSettingData;
    const auto row =
        gradeSettingData.Get([&] { return Table<Setting>().FirstWhere(&Setting::GradeType, GradeType()); });
    if (!row)
        LogError("{0} has no grade_type ({1})", Setting::TableName, grade_type);
    return row;
}

// Ask IsSetEquipment first: for a piece outside a set this logs an error and returns null.
Row<EquipmentSetData> EquipmentEquipment::EquipmentSetData() const
{
    if (!IsSetEquipment()) {
        LogError("Not a set of equipment.");
        return nullptr;
    }
    return equipmentSetData.Lookup(EquipmentData()->EquipmentSetId);
}

Rows<EquipmentSetEffectData> EquipmentEquipment::EquipmentSetEffects() const
{
    const int setId = EquipmentData()->EquipmentSetId;
    const auto effects = equipmentSetEffects.Where(&EquipmentSetEffectData::EquipmentSetId, setId);
    if (effects.empty())
        LogError("{0} has no equipment_set_id ({1})", EquipmentSetEffectData::TableName, setId);
    return effects;
}

Rows<EquipmentExclusiveEffectData> EquipmentEquipment::GetExclusiveEffects() const
{
    return Table<EquipmentExclusiveEffectData>().Where(&EquipmentExclusiveEffectData::EquipmentId, EquipmentData()->Id);
}

// The personal status counts just while the right unit wears the piece. The first effect row
// decides whether the target is a main unit, matched by unit type, or a sub unit, matched by id
// against all the rows.
bool EquipmentEquipment::IsActivePersonalStatus() const
{
    const auto effects = GetExclusiveEffects();
    if (effects.empty() || !IsEquipped())
        return false;

    if (effects.front()->IsTargetMainUnit()) {
        const auto wearer = Table<MainUnitData>().FirstOrDefault(unit_id);
        return wearer && wearer->UnitType == effects.front()->TargetMainUnitType;
    }
    // Main and sub units are told apart by the flag, so a main unit whose id equals a sub unit's
    // target id does not match.
    return !is_main_unit && AnyEquals(effects, &EquipmentExclusiveEffectData::TargetSubUnitId, unit_id);
}

Row<AceAura> EquipmentEquipment::GetAceAuraEffectByPoint(int point)
{
    return AuraLevelByPoint<AceAura>(point);
}

Row<LegendAura> EquipmentEquipment::GetLegendAuraEffectByPoint(int point)
{
    return AuraLevelByPoint<LegendAura>(point);
}

int EquipmentEquipment::GetTotalNeedPointByAceLevel(int target)
{
    return PointsToReach(&AceAura::AceAuraLevel, target);
}

int EquipmentEquipment::GetTotalNeedPointByLegendLevel(int target)
{
    return PointsToReach(&LegendAura::LegendAuraLevel, target);
}

// The two flags give four cases: both make Star, one alone makes Ace or Legend, and neither makes
// None.
AuraEffectColorType EquipmentEquipment::AuraEffectColorType() const
{
    using enum Orvel::AuraEffectColorType;
    if (IsAceAura())
        return IsLegendAura() ? Star : Ace;
    return IsLegendAura() ? Legend : None;
}

int EquipmentEquipment::AuraEffectColorTypeSortOrder() const
{
    using enum Orvel::AuraEffectColorType;
    // The position in this list is the sort key: Star gives 0, Ace 1, Legend 2 and None 3.
    constexpr Orvel::AuraEffectColorType Order[] = {Star, Ace, Legend, None};
    return IndexOf(Order, AuraEffectColorType());
}

bool EquipmentEquipment::IsMaxAceAuraLevel() const
{
    return AceAuraLevelData()->AceAuraLevel == HighestLevel(&AceAura::AceAuraLevel);
}

bool EquipmentEquipment::IsMaxLegendAuraLevel() const
{
    return LegendAuraLevelData()->LegendAuraLevel == HighestLevel(&LegendAura::LegendAuraLevel);
}

UnitParameterType EquipmentEquipment::AceAuraUnitParameterType() const
{
    return ToAceUnitParameterType(EquipmentData()->EquipmentType, EquipmentData()->EquipableUnitType);
}

int EquipmentEquipment::AceUnitParameterValue() const
{
    return AceAuraLevelData()->ToValue(EquipmentData()->EquipmentType);
}

UnitParameterType EquipmentEquipment::LegendUnitParameterType() const
{
    return ToLegendUnitParameterType(EquipmentData()->EquipmentType);
}

float EquipmentEquipment::LegendUnitParameterValueInPercentage() const
{
    return LegendAuraLevelData()->ToValueInPercentage(EquipmentData()->EquipmentType);
}

Rows<EquipmentGrowData> EquipmentEquipment::EquipmentGrows() const
{
    return equipmentGrows.Get([&] { return Orvel::EquipmentData::GetEquipmentGrows(*EquipmentLevelData()); });
}

// Counts on the grow rows being in rising order and on there being at least one.
int EquipmentEquipment::MaxGrowLevel() const
{
    return Last(EquipmentGrows())->ToGrowLevel;
}

// The level limit is the player's rank, read from the shared PlayerEntity, so the player must be
// loaded before this is called.
int EquipmentEquipment::LimitGrowLevel()
{
    return EntityRepository::Get<PlayerEntity>()->Player->rank;
}

// The offset lets a piece lie somewhat above the rank. With a rank of 100 and an offset of 5,
// level 105 would pass and 106 would not.
bool EquipmentEquipment::IsUnderPlayerRankLevel() const
{
    return Level() <= LimitGrowLevel() + EquipmentConstants::UnderPlayerRankOffsetLevel;
}

int EquipmentEquipment::GetMaxStatus(int growLevel) const
{
    return Orvel::EquipmentData::GetMaxStatus(growLevel, equipment_level_id, HasStar());
}

int EquipmentEquipment::GetMinStatus(int growLevel) const
{
    return Orvel::EquipmentData::GetMinStatus(GetMaxStatus(growLevel));
}

Row<EquipmentGrowResourceData> EquipmentEquipment::GetGrowResourceData(int growLevel)
{
    const auto row = Table<EquipmentGrowResourceData>().FirstWhere(&EquipmentGrowResourceData::GrowLevel, growLevel);
    if (!row)
        LogError("{0} has no grow_level ({1})", EquipmentGrowResourceData::TableName, growLevel);
    return row;
}

// Null, after a log entry, when the table has no row for the next level. The three cost methods
// below read the row without a check, so call them just for a piece that can still grow.
Row<EquipmentGrowResourceData> EquipmentEquipment::NextLevelGrowResourceData() const
{
    return nextLevelGrowResourceData.Get([&] { return GetGrowResourceData(NextGrowLevel()); });
}

float EquipmentEquipment::GetEnhanceMaterialRate() const
{
    return ToEquipmentTypeSetting(EquipmentData()->EquipmentType)->EnhanceMaterialRate;
}

// The scaled amount is rounded down: a rate of 0.5 on 15 stones gives 7.5, so 7 are needed.
int EquipmentEquipment::NextLevelNecessaryMaterialStone() const
{
    return FloorToInt(GetEnhanceMaterialRate() * NextLevelGrowResourceData()->NecessaryMaterialStone);
}

int EquipmentEquipment::NextLevelNecessaryMaterialCrystal() const
{
    return FloorToInt(GetEnhanceMaterialRate() * NextLevelGrowResourceData()->NecessaryMaterialCrystal);
}

int EquipmentEquipment::NextLevelNecessaryMoney() const
{
    return FloorToInt(GetEnhanceMaterialRate() * NextLevelGrowResourceData()->NecessaryMoney);
}

Rows<EquipmentGrowResourceData> EquipmentEquipment::SafeGrowResourceRange(int fromGrowLevel, int toGrowLevel) const
{
    return EquipmentGrowResourceHelper::SafeGrowResourceRange(fromGrowLevel, toGrowLevel, MaxGrowLevel());
}

// The rate is applied to each step, not to the sum, so any rounding happens level by level. The
// total is 64-bit because the costs of many levels add up.
int64_t EquipmentEquipment::CalculateNecessaryMoney(int fromGrowLevel, int toGrowLevel) const
{
    int64_t money = 0;
    for (const auto& step : SafeGrowResourceRange(fromGrowLevel, toGrowLevel))
        money += EquipmentGrowResourceHelper::ApplyEnhanceRate(step->NecessaryMoney, EquipmentData()->EquipmentType);
    return money;
}

// Lists just the attributes above zero: strength 12 and intelligence 3, with the others 0, give
// two lines. The list is built once, so later changes to the attributes do not show in it. The
// reference points into this piece and must not outlive it.
const std::vector<EquipmentEquipment::CustomizableParameter>& EquipmentEquipment::CustomizableParameters() const
{
    if (!customizableParameters) {
        const CustomizableParameter lines[] = {
            {EquipmentAttributeType::strength, strength},
            {EquipmentAttributeType::agility, agility},
            {EquipmentAttributeType::intelligence, intelligence},
            {EquipmentAttributeType::vitality, vitality},
        };
        customizableParameters = Where(lines, [](const CustomizableParameter& line) { return line.Value > 0; });
    }
    return *customizableParameters;
}

// The base level is a float, so the division keeps its fraction. Level 12 with a base of 1000
// costs 2.4 times 1000, or 2400, where whole-number division would give 2000.
int EquipmentEquipment::NextLevelNecessaryCustomizeMoney() const
{
    return TruncateToInt(Level() / CustomizeMoneyBaseLevel * GradeSettingData()->BaseCustomizationMoney);
}

// Each locked line adds a fixed charge: a base of 10 and a lock price of 5 make 20 coins for two
// locks.
int EquipmentEquipment::NecessaryCustomizeCoin(int lockCount) const
{
    const auto grade = GradeSettingData();
    return grade->BaseCustomizationCoin + lockCount * grade->BaseCustomizationLockCoin;
}

// True estimates the total from the master tables, and false adds up the attributes that this
// piece really has.
int EquipmentEquipment::GetTotalAdditionalStatus(bool isCalcFromMaster) const
{
    return isCalcFromMaster ? CalcTotalAdditionalStatusFromMasterData() : strength + agility + intelligence + vitality;
}

// The star percentage replaces the total instead of being added to it: a total of 125 at 110
// percent gives 137.5, rounded down to 137.
int EquipmentEquipment::CalcTotalAdditionalStatusFromMasterData() const
{
    const int total = GradeSettingData()->GradeCustomizeValue * EquipmentLevelData()->BaseCustomizationValue;
    if (!HasStar())
        return total;
    const int starPercentage = ToValue(EquipmentSettingType::addition_status_star_count_rate);
    return FloorToInt(static_cast<float>(starPercentage * total) * 0.01f);
}

// Kept after the first call, so a later change to status_max or to the attributes does not alter
// the score of this object.
int EquipmentEquipment::Score() const
{
    if (!score)
        score = EquipmentScoreCalculator::Calculate(*this, status_max, IsCalcAdditionalStatusFromMaster);
    return *score;
}

int EquipmentEquipment::ScoreAtMinGrowLevel() const
{
    if (!scoreAtMinGrowLevel)
        scoreAtMinGrowLevel = EquipmentScoreCalculator::CalculateAtMinGrowLevel(*this);
    return *scoreAtMinGrowLevel;
}

// The piece must suit the unit and the slot, be worn by nobody, differ from the one already
// selected and lie within the level limit. A piece marked `all` suits every unit type.
bool EquipmentEquipment::IsEquipable(EquipableUnitType equipableUnitType, EquipmentType equipmentType,
                                     int selectedPlayerEquipmentId) const
{
    const auto row = EquipmentData();
    const bool suitsUnit =
        row->EquipableUnitType == EquipableUnitType::all || row->EquipableUnitType == equipableUnitType;
    const bool isFree = !IsEquipped() && player_equipment_id != selectedPlayerEquipmentId;
    return suitsUnit && row->EquipmentType == equipmentType && isFree && IsUnderPlayerRankLevel();
}

// A worn piece never qualifies. If the source has nothing to hand on, every unworn piece passes.
// Otherwise the source must bring something that this piece lacks: an enhanced source without aura
// does not suit a piece that is already enhanced.
bool EquipmentEquipment::InheritableAsDestination(const EquipmentEquipment& source) const
{
    if (IsEquipped())
        return false;
    if (!source.InheritableAsSource())
        return true;
    return (source.IsEnhanced() && !IsEnhanced()) || (source.IsAura() && !IsAura());
}

// Goes through the reflected fields, so a field added to the type's list appears here without a
// change. Joining puts commas between the lines and none after the last.
std::string EquipmentEquipment::ToString() const
{
    const auto lines = Select(FieldsOf(*this), [&](const Field& field) {
        return fmt::format("    \"{}\": {}", field.name, WriteJson(*field.type, field.In(this)));
    });
    return "{\n" + Join(lines, ",\n") + "\n}";
}

void AddToEntity(const EquipmentList& insertedEquipments)
{
    EntityRepository::Get<PlayerEquipmentEntity>()->AddEquipments(insertedEquipments);
}

void AddToEntity(const Ref<EquipmentEquipment>& addedEquipment)
{
    EntityRepository::Get<PlayerEquipmentEntity>()->AddEquipment(addedEquipment);
}

void UpdateEntity(const Ref<EquipmentEquipment>& updatedEquipment, const void* sender, EquipmentUpdateCause cause)
{
    EntityRepository::Get<PlayerEquipmentEntity>()->Update(updatedEquipment, sender, cause);
}

void UpdateEntity(const EquipmentList& updatedEquipments, const void* sender, EquipmentUpdateCause cause)
{
    EntityRepository::Get<PlayerEquipmentEntity>()->UpdateEquipments(updatedEquipments, sender, cause);
}

void RemoveEquipmentsFromEntity(const std::vector<int>& deletedPlayerEquipmentIds)
{
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // The message is published on what Remove returns, so the removal is carried out before
    // listeners hear of it. It carries the ids because the pieces themselves are leaving the
    // entity.
    entity->Remove(deletedPlayerEquipmentIds).PublishMessage({deletedPlayerEquipmentIds});
}

// Empty pieces are dropped before the conversion, so the result can be shorter than the input and
// positions need not match.
std::vector<CommonItemListContent> ToCommonItemListContent(const EquipmentList& equipments)
{
    const auto pieces = Where(equipments, std::not_fn(&EquipmentEquipment::IsEmpty));
    return Select(pieces, &EquipmentEquipment::ToCommonItemListContent);
}

Combiner<CommonItemListContent> ToCommonItemListContents(const EquipmentList& equipments)
{
    return Combiner(ToCommonItemListContent(equipments));
}

// Counts pieces, not different kinds, so two copies of the same set piece count as two.
int GetEquipmentSetCount(const EquipmentList& equipments, int equipmentSetId)
{
    return Count(equipments,
                 [&](const auto& piece) { return piece->EquipmentData()->EquipmentSetId == equipmentSetId; });
}

int GetMainUnitPersonalEquipmentId(const EquipmentList& equipments, UnitType unitType)
{
    return GetPersonalEquipmentId(equipments,
                                  PersonalEquipmentIds(&EquipmentExclusiveEffectData::TargetMainUnitType, unitType));
}

int GetSubUnitPersonalEquipmentId(const EquipmentList& equipments, int unitId)
{
    return GetPersonalEquipmentId(equipments,
                                  PersonalEquipmentIds(&EquipmentExclusiveEffectData::TargetSubUnitId, unitId));
}

// Returns the master id of the first listed piece that is personal equipment, and otherwise the
// first id of the candidates. The result alone therefore does not tell whether the player holds
// it.
int GetPersonalEquipmentId(const EquipmentList& equipments, const std::vector<int>& personalEquipments)
{
    const auto held = FirstOrDefault(
        equipments, [&](const auto& piece) { return Contains(personalEquipments, piece->equipment_id); });
    return held ? held->equipment_id : FirstOrDefault(personalEquipments);
}

// Caps the points at what the highest level needs: if that is 100, a piece with 130 points shows
// 100. The stored points are not changed.
int RoundDisplayAceAuraPoint(const EquipmentEquipment& equipment)
{
    const int most = EquipmentEquipment::GetTotalNeedPointByAceLevel(HighestLevel(&AceAura::AceAuraLevel));
    return std::min(equipment.ace_aura_point, most);
}

int RoundDisplayLegendAuraPoint(const EquipmentEquipment& equipment)
{
    const int most = EquipmentEquipment::GetTotalNeedPointByLegendLevel(HighestLevel(&LegendAura::LegendAuraLevel));
    return std::min(equipment.legend_aura_point, most);
}

namespace EquipmentScoreCalculator {
namespace {

// A slot that is not in the table below still scores its plain status instead of 0.
constexpr int FallbackMultiplier = 1;
constexpr int AdditionalStatusScoreMultiplier = 8;

/// What a point of the basic status is worth in each slot.
constexpr std::pair<EquipmentType, int> Multipliers[] = {
    {EquipmentType::weapon, 12}, {EquipmentType::sub_weapon, 5}, {EquipmentType::ring, 40},
    {EquipmentType::helmet, 15}, {EquipmentType::armor, 20},     {EquipmentType::belt, 15},
};

int GetMultiplier(EquipmentType type)
{
    for (const auto& [slot, multiplier] : Multipliers) {
        if (slot == type)
            return multiplier;
    }
    return FallbackMultiplier;
}

} // namespace

// A weapon with a basic status of 100 and 20 additional points scores 100 times 12 plus 20 times
// 8, or 1360. The slot changes the worth of the basic status, but not that of the additional
// points.
int Calculate(const EquipmentEquipment& equipment, int statusMax, bool calcTotalAdditionalStatus)
{
    return statusMax * GetMultiplier(equipment.EquipmentData()->EquipmentType) +
           equipment.GetTotalAdditionalStatus(calcTotalAdditionalStatus) * AdditionalStatusScoreMultiplier;
}

// Puts the level's MinStatus in place of status_max but keeps the piece's own attributes, so
// pieces can be compared as if not yet enhanced.
int CalculateAtMinGrowLevel(const EquipmentEquipment& equipment)
{
    return Calculate(equipment, equipment.EquipmentLevelData()->MinStatus, false);
}

} // namespace EquipmentScoreCalculator
} // namespace Orvel
