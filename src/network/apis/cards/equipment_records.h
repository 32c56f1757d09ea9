#pragma once

#include "base/containers/collections.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/common_item_list_content.h"
#include "messages/equipment_messages.h"
#include "network/apis/cards/aura_effect_color_type.h"
#include "network/apis/cards/constants.h"
#include "network/apis/units/constants.h"

namespace Orvel {

/// One piece that the player owns, or a preview of one. The cache replaces a record rather than edits it, so what a
/// record has looked up never goes stale.
struct EquipmentEquipment {
    int ace_aura_point = 0;
    int agility = 0;
    int equipment_id = 0;
    int equipment_level_id = 0;
    int grade_type = 0;
    int grow_level = 0;
    int intelligence = 0;
    bool is_main_unit = false;
    int legend_aura_point = 0;
    int player_equipment_id = 0;
    int star_count = 0;
    int status_max = 0;
    int status_min = 0;
    int strength = 0;
    /// Who wears it, or 0.
    int unit_id = 0;
    int vitality = 0;
    FIELDS(ace_aura_point, agility, equipment_id, equipment_level_id, grade_type, grow_level, intelligence,
           is_main_unit, legend_aura_point, player_equipment_id, star_count, status_max, status_min, strength, unit_id,
           vitality)

    /// Written by the cache, from its list of locked ids.
    bool IsLocked = false;
    /// For a preview, which has no added lines yet. Set it before anything reads `Score`.
    bool IsCalcAdditionalStatusFromMaster = false;

    /// One added line.
    struct CustomizableParameter {
        EquipmentAttributeType Type{};
        int Value = 0;
    };
    static constexpr int CustomizableRequiredParameterNum = 2;

    Row<Orvel::EquipmentData> EquipmentData() const;
    Row<Orvel::EquipmentLevelData> EquipmentLevelData() const;
    int Level() const { return EquipmentLevelData()->EquipmentLevel; }
    EquipmentGradeType GradeType() const { return static_cast<EquipmentGradeType>(grade_type); }
    Row<EquipmentGradeSettingData> GradeSettingData() const;
    std::string CategoryName() const { return EquipmentData()->CategoryName(); }
    std::string BasicStatusParameterName(bool isMin) const { return EquipmentData()->BasicStatusParameterName(isMin); }
    bool HasStar() const { return star_count > 0; }

    bool IsSetEquipment() const { return EquipmentData()->EquipmentSetId > 0; }
    /// These two log an error for a piece that belongs to no set.
    Row<Orvel::EquipmentSetData> EquipmentSetData() const;
    Rows<EquipmentSetEffectData> EquipmentSetEffects() const;

    Rows<EquipmentExclusiveEffectData> GetExclusiveEffects() const;
    bool HasPersonalStatus() const { return !GetExclusiveEffects().empty(); }
    /// Whether it is worn by a unit that its exclusive effects are for.
    bool IsActivePersonalStatus() const;

    /// The highest level that so many points pay for, or else the first.
    static Row<EquipmentAceAuraEffectData> GetAceAuraEffectByPoint(int point);
    static Row<EquipmentLegendAuraEffectData> GetLegendAuraEffectByPoint(int point);
    static int GetTotalNeedPointByAceLevel(int target);
    static int GetTotalNeedPointByLegendLevel(int target);
    Row<EquipmentAceAuraEffectData> AceAuraLevelData() const { return GetAceAuraEffectByPoint(ace_aura_point); }
    Row<EquipmentLegendAuraEffectData> LegendAuraLevelData() const
    {
        return GetLegendAuraEffectByPoint(legend_aura_point);
    }
    bool IsAceAura() const { return AceAuraLevelData()->AceAuraLevel > 0; }
    bool IsLegendAura() const { return LegendAuraLevelData()->LegendAuraLevel > 0; }
    bool IsAura() const { return IsAceAura() || IsLegendAura(); }
    bool IsStarAura() const { return IsAceAura() && IsLegendAura(); }
    Orvel::AuraEffectColorType AuraEffectColorType() const;
    /// Both auras, ace, legend, none.
    int AuraEffectColorTypeSortOrder() const;
    bool IsMaxAceAuraLevel() const;
    bool IsMaxLegendAuraLevel() const;
    bool IsMaxLevelBothAura() const { return IsMaxAceAuraLevel() && IsMaxLegendAuraLevel(); }

    UnitParameterType AceAuraUnitParameterType() const;
    std::string AceUnitParameterLabel() const { return ToName(AceAuraUnitParameterType()); }
    int AceUnitParameterValue() const;
    UnitParameterType LegendUnitParameterType() const;
    std::string LegendUnitParameterLabel() const { return ToName(LegendUnitParameterType()); }
    float LegendUnitParameterValueInPercentage() const;

    bool IsEnhanced() const { return grow_level > 0; }
    int NextGrowLevel() const { return grow_level + 1; }
    Rows<EquipmentGrowData> EquipmentGrows() const;
    int MaxGrowLevel() const;
    bool IsReachedMaxGrowLevel() const { return MaxGrowLevel() == grow_level; }
    /// The player's rank.
    static int LimitGrowLevel();
    bool IsReachedPlayerRankGrowLevel() const { return grow_level >= LimitGrowLevel(); }
    /// Whether the player's rank is high enough for it to be worn.
    bool IsUnderPlayerRankLevel() const;
    int GetMaxStatus(int growLevel) const;
    int GetMinStatus(int growLevel) const;

    static Row<EquipmentGrowResourceData> GetGrowResourceData(int growLevel);
    Row<EquipmentGrowResourceData> NextLevelGrowResourceData() const;
    float GetEnhanceMaterialRate() const;
    int NextLevelNecessaryMaterialStone() const;
    int NextLevelNecessaryMaterialCrystal() const;
    int NextLevelNecessaryMoney() const;
    Rows<EquipmentGrowResourceData> SafeGrowResourceRange(int fromGrowLevel, int toGrowLevel) const;
    int64_t CalculateNecessaryMoney(int fromGrowLevel, int toGrowLevel) const;

    bool IsSalable() const { return !IsAura() && !IsSetEquipment(); }
    int SalePrice() const { return Level() * GradeSettingData()->BaseSalePrice; }

    /// The added lines that are above 0, as they were when first asked for.
    const std::vector<CustomizableParameter>& CustomizableParameters() const;
    int AdditionalStatusCount() const { return Count(CustomizableParameters()); }
    bool Customizable() const { return AdditionalStatusCount() >= CustomizableRequiredParameterNum; }
    int NextLevelNecessaryCustomizeMoney() const;
    int NecessaryCustomizeCoin(int lockCount) const;
    int GetTotalAdditionalStatus(bool isCalcFromMaster) const;
    int CalcTotalAdditionalStatusFromMasterData() const;

    /// Each is worked out once.
    int Score() const;
    int ScoreAtMinGrowLevel() const;

    bool IsEmpty() const { return player_equipment_id == EquipmentConstants::EmptyEquipmentPlayerId; }
    bool IsEquipped() const { return unit_id != UnitConstants::EmptyUnitId; }
    /// Whether it could take the place of the selected piece in that slot.
    bool IsEquipable(EquipableUnitType equipableUnitType, EquipmentType equipmentType,
                     int selectedPlayerEquipmentId) const;
    bool InheritableAsSource() const { return IsEnhanced() || IsAura(); }
    /// Whether it is unworn and lacks something that the source brings.
    bool InheritableAsDestination(const EquipmentEquipment& source) const;

    CommonItemListContent ToCommonItemListContent() const { return {equipment_id, player_equipment_id, 1, Level()}; }
    std::string ToString() const;

private:
    CachedRow<Orvel::EquipmentData> equipmentData;
    CachedRow<Orvel::EquipmentLevelData> equipmentLevelData;
    CachedRow<EquipmentGradeSettingData> gradeSettingData;
    CachedRow<Orvel::EquipmentSetData> equipmentSetData;
    CachedRow<EquipmentGrowResourceData> nextLevelGrowResourceData;
    CachedRows<EquipmentGrowData> equipmentGrows;
    CachedRows<EquipmentSetEffectData> equipmentSetEffects;
    mutable std::optional<std::vector<CustomizableParameter>> customizableParameters;
    mutable std::optional<int> score;
    mutable std::optional<int> scoreAtMinGrowLevel;
};

using EquipmentList = std::vector<Ref<EquipmentEquipment>>;

/// The player's stock of one kind of fragment.
struct EquipmentEquipmentFragment {
    int equipment_fragment_id = 0;
    int quantity = 0;
    FIELDS(equipment_fragment_id, quantity)

    Row<EquipmentFragmentData> Fragment() const { return fragment.Lookup(equipment_fragment_id); }

private:
    CachedRow<EquipmentFragmentData> fragment;
};

/// One line of an order for special designs.
struct EquipmentMakeSpecialDesign {
    int equipment_id = 0;
    int quantity = 0;
    FIELDS(equipment_id, quantity)
};

/// How often the design on offer can be changed for free.
struct EquipmentRemakeInfo {
    int free_total_count = 0;
    int remaining_count = 0;
    FIELDS(free_total_count, remaining_count)
};

/// What was sold automatically of one grade.
struct EquipmentSaleResponseInfo {
    int grade_type = 0;
    int money = 0;
    int sold_count = 0;
    int total_count = 0;
    FIELDS(grade_type, money, sold_count, total_count)
};

/// What was remade automatically of one grade.
struct EquipmentAutoRemakeResponseInfo {
    int grade_type = 0;
    int total_count = 0;
    FIELDS(grade_type, total_count)
};

/// What was sold and remade automatically after a produce battle.
struct EquipmentDisposalResponseInfo {
    std::vector<Ref<EquipmentAutoRemakeResponseInfo>> auto_remake_response_infos;
    int money = 0;
    int remake_count = 0;
    int remake_point = 0;
    int sold_count = 0;
    int total_count = 0;
    FIELDS(auto_remake_response_infos, money, remake_count, remake_point, sold_count, total_count)
};

struct EquipmentBulkBattleAutoRemakeInfo {
    int grade_type = 0;
    bool is_auto_remake = false;
    FIELDS(grade_type, is_auto_remake)
};

struct EquipmentBulkBattleAutoSaleInfo {
    int grade_type = 0;
    bool is_auto_sale = false;
    FIELDS(grade_type, is_auto_sale)
};

/// Joins several lists into the one that a result dialog shows.
template <class T>
struct Combiner {
    explicit Combiner(std::vector<T> contents) : Contents(std::move(contents)) {}

    void AddRange(const std::vector<T>& contents) { Append(Contents, contents); }
    Combiner& With(const std::vector<T>& contents)
    {
        AddRange(contents);
        return *this;
    }

    std::vector<T> Contents;
};

void AddToEntity(const EquipmentList& insertedEquipments);
void AddToEntity(const Ref<EquipmentEquipment>& addedEquipment);
void UpdateEntity(const Ref<EquipmentEquipment>& updatedEquipment, const void* sender,
                  EquipmentUpdateCause cause = EquipmentUpdateCause::Other);
void UpdateEntity(const EquipmentList& updatedEquipments, const void* sender,
                  EquipmentUpdateCause cause = EquipmentUpdateCause::Other);
void RemoveEquipmentsFromEntity(const std::vector<int>& deletedPlayerEquipmentIds);

/// These two leave out the records of empty slots.
std::vector<CommonItemListContent> ToCommonItemListContent(const EquipmentList& equipments);
Combiner<CommonItemListContent> ToCommonItemListContents(const EquipmentList& equipments);

int GetEquipmentSetCount(const EquipmentList& equipments, int equipmentSetId);

/// The exclusive piece to show for a unit: the first of `equipments` that is one, or else the first that exists, or 0.
int GetMainUnitPersonalEquipmentId(const EquipmentList& equipments, UnitType unitType);
int GetSubUnitPersonalEquipmentId(const EquipmentList& equipments, int unitId);
int GetPersonalEquipmentId(const EquipmentList& equipments, const std::vector<int>& personalEquipments);

/// The points to show, which stop at what the highest level needs.
int RoundDisplayAceAuraPoint(const EquipmentEquipment& equipment);
int RoundDisplayLegendAuraPoint(const EquipmentEquipment& equipment);

/// The one figure that pieces are compared by.
namespace EquipmentScoreCalculator {

int Calculate(const EquipmentEquipment& equipment, int statusMax, bool calcTotalAdditionalStatus);
/// As if it had never been enhanced.
int CalculateAtMinGrowLevel(const EquipmentEquipment& equipment);

} // namespace EquipmentScoreCalculator

} // namespace Orvel
