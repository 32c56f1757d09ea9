#pragma once

#include "masterdata/table.h"

namespace Orvel {

/// The battles after which a tip may be shown.
NAMED_ENUM(BattleFailedTipsDisplayType, all = 1, boss, lesson, raid, pvp);

/// The screen that a tip's button opens.
NAMED_ENUM(BattleFailedTipsTransitionType, none, inventory, mission, gacha, memoria, member);

/// Advice after a lost battle.
struct BattleFailedTipsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_failed_tips/*battle_failed_tips.xlsx#Tips";
    int Id = 0;
    /// The stage that must have been cleared; 0 for none.
    int StageId = 0;
    int Rank = 0;
    Orvel::BattleFailedTipsDisplayType BattleFailedTipsDisplayType{};
    Orvel::BattleFailedTipsTransitionType BattleFailedTipsTransitionType{};
    /// For `gacha`, the id of the lottery menu.
    std::string TransitionParameter;
    int ResourceId = 0;
    FIELDS(Id, StageId, Rank, BattleFailedTipsDisplayType, BattleFailedTipsTransitionType, TransitionParameter,
           ResourceId)
};

} // namespace Orvel
