#pragma once

#include "base/time/date_time.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/item_type.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

struct MainUnitAvatarData;
struct SubUnitAvatarData;
struct SubUnitData;

/// Pieces that give a bonus when worn together.
struct EquipmentSetData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment_set_and_aura.xlsx#装備セット";
    int Id = 0;
    std::string Name;
    EquipmentGradeType GradeType{};
    int SetCustomizeValue = 0;
    FIELDS(Id, Name, GradeType, SetCustomizeValue)
};

/// The bonus for wearing so many pieces of a set. A set's last row carries its full count.
struct EquipmentSetEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment_set_and_aura.xlsx#装備セット効果";
    int Id = 0;
    int EquipmentSetId = 0;
    int EquipmentSetCount = 0;
    UnitParameterType TargetParameter{};
    Orvel::AddType AddType{};
    float Value = 0;
    FIELDS(Id, EquipmentSetId, EquipmentSetCount, TargetParameter, AddType, Value)
};

/// One level of the ace aura, which adds an amount to a piece. The last row is the highest level.
struct EquipmentAceAuraEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment_set_and_aura.xlsx#エース神衣効果";
    int Id = 0;
    int AceAuraLevel = 0;
    /// The aura points needed beyond the level before.
    int DiffAuraCount = 0;
    int WeaponAdditional = 0;
    int SubWeaponAdditional = 0;
    int RingAdditional = 0;
    int HelmetAdditional = 0;
    int ArmorAdditional = 0;
    int BeltAdditional = 0;
    FIELDS(Id, AceAuraLevel, DiffAuraCount, WeaponAdditional, SubWeaponAdditional, RingAdditional, HelmetAdditional,
           ArmorAdditional, BeltAdditional)

    int ToValue(EquipmentType type) const;
};

/// One level of the legend aura, which gives a piece a rate, as a fraction. The last row is the highest level.
struct EquipmentLegendAuraEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment_set_and_aura.xlsx#レジェンド神衣効果";
    int Id = 0;
    int LegendAuraLevel = 0;
    /// The aura points needed beyond the level before.
    int DiffAuraCount = 0;
    float WeaponRate = 0;
    float SubWeaponAdditionalRate = 0;
    float RingAdditionalRate = 0;
    float HelmetRate = 0;
    float ArmorAdditionalRate = 0;
    float BeltRate = 0;
    FIELDS(Id, LegendAuraLevel, DiffAuraCount, WeaponRate, SubWeaponAdditionalRate, RingAdditionalRate, HelmetRate,
           ArmorAdditionalRate, BeltRate)

    float ToValue(EquipmentType type) const;
    float ToValueInPercentage(EquipmentType type) const;
};

/// A bonus that a piece gives only to one sub unit, or only to main units of one type.
struct EquipmentExclusiveEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#専属武器効果";
    int Id = 0;
    int EquipmentId = 0;
    int TargetMainUnitId = 0;
    /// 0 when the effect is for a sub unit.
    UnitType TargetMainUnitType{};
    int TargetSubUnitId = 0;
    UnitParameterType TargetParameter{};
    Orvel::AddType AddType{};
    float Value = 0;
    FIELDS(Id, EquipmentId, TargetMainUnitId, TargetMainUnitType, TargetSubUnitId, TargetParameter, AddType, Value)

    bool IsTargetMainUnit() const { return TargetMainUnitType != UnitType{}; }
    UnitType GetTargetUnitType() const;

    Row<SubUnitData> GetTargetSubUnitData() const;
    Row<SubUnitAvatarData> GetTargetSubUnitAvatarData() const;
    int GetTargetSubAvatarId() const;
    std::string GetTargetSubUnitName() const;
    Rows<SubUnitAvatarData> GetTargetSubUnitAvatars() const;

    /// One avatar for each main unit of that type whose member a player who started then may browse.
    static Rows<MainUnitAvatarData> GetTargetMainUnitAvatars(UnitType unitType, DateTimeOffset playerStartAt);
};

/// Where the fragment exchange sells an exclusive piece. It is looked up by the equipment's id.
struct EquipmentIdToExchangeRateIdData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#専属武器ショップ紐付け";
    int Id = 0;
    int EquipmentId = 0;
    int ExchangeRateId = 0;
    FIELDS(Id, EquipmentId, ExchangeRateId)

    int LookupId() const { return EquipmentId; }
};

/// What the fragments of a group are exchanged with.
struct EquipmentFragmentExchangeGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#装備欠片交換グループ";
    int Id = 0;
    int ExchangeGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, ExchangeGroupId, ItemType, ItemId, Quantity)
};

/// The fragments that a piece is made from.
struct EquipmentFragmentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#装備欠片";
    int Id = 0;
    std::string Name;
    std::string Text;
    int NecessaryNumber = 0;
    int NecessaryMoney = 0;
    int DestinationEquipmentId = 0;
    int ThumbnailId = 0;
    int ExchangeGroupId = 0;
    FIELDS(Id, Name, Text, NecessaryNumber, NecessaryMoney, DestinationEquipmentId, ThumbnailId, ExchangeGroupId)

    Row<EquipmentFragmentExchangeGroupData> ExchangeGroup() const;
    bool CanExchange() const { return ExchangeGroup() != nullptr; }

private:
    CachedOrMissing<const EquipmentFragmentExchangeGroupData> exchangeGroup;
};

/// The background and frame of a thumbnail, by grade.
struct EquipmentThumbnailDisplayData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment_client.xlsx#衣装のサムネイル表示";
    EquipmentGradeType GradeType{};
    int BackgroundId = 0;
    int FrameId = 0;
    FIELDS(GradeType, BackgroundId, FrameId)
};

/// The background and frame of an exclusive piece's thumbnail, from an evolution step on.
struct EquipmentPersonalThumbnailDisplayData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment_client.xlsx#専属衣装のサムネイル表示";
    int StepLevel = 0;
    /// `none` stands for every grade.
    EquipmentGradeType GradeType{};
    int BackgroundId = 0;
    int FrameId = 0;
    FIELDS(StepLevel, GradeType, BackgroundId, FrameId)
};

} // namespace Orvel
