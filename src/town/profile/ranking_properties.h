#pragma once

#include "base/enum.h"
#include "masterdata/units/unit_types.h"
#include "view/properties.h"

namespace Orvel {

/// For "TownRanking": the ranking of one member's deck power.
class TownRankingProperties : public Properties {
public:
    NESTED_ENUM(RankingDisplayType, Personal = 1, Guild = 2);
    NESTED_ENUM(RankingTabType, DeckPower = 1, Level = 3);

    BAG_ENTRY(RankingDisplayType, DisplayType, "KeyDisplayType")
    BAG_ENTRY(RankingTabType, TabType, "KeyTabType")
    BAG_ENTRY(int, CharacterID, "KeyCharacterID")
    BAG_ENTRY(Orvel::UnitType, UnitType, "KeyUnitType", Orvel::UnitType{})
};

} // namespace Orvel
