#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

/// One straight stretch of a growth curve, both ends included.
struct MemoriaGrowthGroupSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリアパラメータ強化グループ設定";
    int Id = 0;
    int GrowthGroupId = 0;
    int LevelFrom = 0;
    int LevelTo = 0;
    int GrowthPercentageFrom = 0;
    int GrowthPercentageTo = 0;
    FIELDS(Id, GrowthGroupId, LevelFrom, LevelTo, GrowthPercentageFrom, GrowthPercentageTo)
};

/// A value that rises with a card's level. The arithmetic is single precision, and its order is that of the server.
class MemoriaParameterDetailBaseData {
public:
    virtual ~MemoriaParameterDetailBaseData() = default;

    virtual std::string Title() const = 0;
    virtual int GrowthGroupId() const = 0;
    /// The values at no growth and at full growth.
    virtual float ValueFrom() const = 0;
    virtual float ValueTo() const = 0;

    /// The first stretch of the curve, in table order, that covers the level.
    Row<MemoriaGrowthGroupSettingData> GetGrowthGroup(int level) const;
    /// Logs, and answers true, when there is no row.
    bool IsError(int level, const Row<MemoriaGrowthGroupSettingData>& growth) const;
    /// 1 is full growth.
    float GetGrowthRate(int level) const;
    float GetValue(int level) const;
};

/// The columns that the curves of parameters and of resistances have in common.
struct MemoriaParameterCurve : MemoriaParameterDetailBaseData {
    int Id = 0;
    int MemoriaId = 0;
    int MemoriaGrowthGroupId = 0;
    float ParameterValueFrom = 0;
    float ParameterValueTo = 0;

    int GrowthGroupId() const override { return MemoriaGrowthGroupId; }
    float ValueFrom() const override { return ParameterValueFrom; }
    float ValueTo() const override { return ParameterValueTo; }
};

/// How much of a base parameter a card gives.
struct MemoriaBaseParameterDetailData : MasterRow, MemoriaParameterCurve {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア基礎ステータス詳細";
    UnitParameterType ParameterType{};
    FIELDS(Id, MemoriaId, MemoriaGrowthGroupId, ParameterType, ParameterValueFrom, ParameterValueTo)

    std::string Title() const override { return ToName(ParameterType); }
};

/// How much of a battle parameter a card gives.
struct MemoriaBattleParameterDetailData : MasterRow, MemoriaParameterCurve {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア戦闘ステータス詳細";
    UnitParameterType ParameterType{};
    Orvel::AddType AddType{};
    FIELDS(Id, MemoriaId, MemoriaGrowthGroupId, ParameterType, AddType, ParameterValueFrom, ParameterValueTo)

    std::string Title() const override { return ToName(ParameterType); }
};

/// How well a card resists a group of states. It is looked up by the card's id.
struct MemoriaResistanceParameterDetailData : MasterRow, MemoriaParameterCurve {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア耐性ステータス詳細";
    int ResistanceStateGroupId = 0;
    FIELDS(Id, MemoriaId, MemoriaGrowthGroupId, ResistanceStateGroupId, ParameterValueFrom, ParameterValueTo)

    int LookupId() const { return MemoriaId; }
    std::string Title() const override;
};

/// The one figure that cards are compared by.
struct MemoriaScoreData : MasterRow, MemoriaParameterDetailBaseData {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア評価";
    int Id = 0;
    int MemoriaId = 0;
    int MemoriaGrowthGroupId = 0;
    int ScoreValueFrom = 0;
    int ScoreValueTo = 0;
    FIELDS(Id, MemoriaId, MemoriaGrowthGroupId, ScoreValueFrom, ScoreValueTo)

    std::string Title() const override { return {}; }
    int GrowthGroupId() const override { return MemoriaGrowthGroupId; }
    float ValueFrom() const override { return static_cast<float>(ScoreValueFrom); }
    float ValueTo() const override { return static_cast<float>(ScoreValueTo); }
};

} // namespace Orvel
