#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(PassportBuffType, produce_normal_stage_exp_up = 1, produce_bulk_produce_free_count = 2,
           shop_free_renew_count = 3, equipment_free_design_count = 4);

/// One benefit of an effect group.
struct PassportBuffData : MasterRow {
    static constexpr std::string_view TableName = "xls:///shop/*passport.xlsx#発揮バフ";
    int Id = 0;
    int EffectGroupId = 0;
    PassportBuffType BuffType{};
    int BuffValue = 0;
    std::string Description;
    FIELDS(Id, EffectGroupId, BuffType, BuffValue, Description)
};

/// The benefits that a passport grants during one period.
struct PassportEffectGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///shop/*passport.xlsx#効果設定グループ";
    int Id = 0;
    int PassportId = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, PassportId, StartAt, EndAt)

    /// Reads the period in the device's zone.
    bool IsWithinPeriod() const;
    Rows<PassportBuffData> Buffs() const;
};

/// A pass that grants benefits for a number of days.
struct PassportData : MasterRow {
    static constexpr std::string_view TableName = "xls:///shop/*passport.xlsx#パス";
    int Id = 0;
    std::string Name;
    int EffectiveDays = 0;
    FIELDS(Id, Name, EffectiveDays)

    /// Those within their period now.
    Rows<PassportEffectGroupData> EffectGroups() const;
    Rows<PassportBuffData> Buffs() const;
};

} // namespace Orvel
