#pragma once

#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"

namespace Orvel {

class IGameEvent;

/// The bonus that owning costume themes gives in one raid. Both rates are fractions: what each theme adds, and the
/// cap on their sum.
struct RaidCostumeBonusGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*costume_bonus.xlsx#スタイル特攻グループ";
    int Id = 0;
    Orvel::RaidType RaidType{};
    int TargetId = 0;
    int RaidId = 0;
    float BonusRate = 0;
    float BonusTotalLimit = 0;
    std::string Description;
    FIELDS(Id, RaidType, TargetId, RaidId, BonusRate, BonusTotalLimit, Description)

    /// `TargetId`, except in a ranking event, where that names a term. 0 when the term is missing.
    int ToEventId() const;
    Row<IGameEvent> ToGameEvent() const;
    bool IsRaidWithinOpenPeriod() const;
    std::string GetRaidName() const;
};

struct RaidCostumeBonusDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*costume_bonus.xlsx#スタイル特攻詳細";
    int Id = 0;
    int CostumeBonusGroupId = 0;
    int ThemeId = 0;
    FIELDS(Id, CostumeBonusGroupId, ThemeId)
};

} // namespace Orvel
