#pragma once

#include "base/enum.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/units/unit_types.h"
#include "view/properties.h"

namespace Orvel::Ranking {

/// Which ranking the screen shows.
NAMED_ENUM(DisplayType, None = 0, Personal = 1, Guild = 2, Produce = 3, StageAwards = 4);
/// The tab of a display; each display offers some of them.
NAMED_ENUM(TabType, None = 0, DeckPower = 1, Rank = 2, Level = 3, Point = 4, Stage = 5, Lesson = 6, Boss = 7);
/// The unit type filter of the players' ranking, numbered as the master unit types.
NAMED_ENUM(DisplayUnitType, All = 0, Strength = 1, Agility = 2, Intelligence = 3);

struct Constants {
    /// The character filter that means every member.
    static constexpr int CharacterNotSelected = 0;
};

/// The game mode whose deck another player's icon stands for on that tab.
constexpr GameMode ToGameMode(TabType tabType)
{
    switch (tabType) {
    case TabType::Boss: return GameMode::boss;
    case TabType::Lesson: return GameMode::lesson;
    default: return GameMode::stage;
    }
}

/// The arguments of "TownRanking". Every entry reads 0 (`None`, every member) when it is absent.
class TownRankingProperties : public Properties {
public:
    static constexpr std::string_view KeyDisplayType = "KeyDisplayType";
    static constexpr std::string_view KeyCharacterID = "KeyCharacterID";
    static constexpr std::string_view KeyUnitType = "KeyUnitType";
    static constexpr std::string_view KeyTabType = "KeyTabType";

    BAG_ENTRY(Ranking::DisplayType, DisplayType, KeyDisplayType, Ranking::DisplayType::None)
    BAG_ENTRY(Ranking::TabType, TabType, KeyTabType, Ranking::TabType::None)
    BAG_ENTRY(int, CharacterID, KeyCharacterID, 0)

    Orvel::UnitType UnitType() const { return Get<Orvel::UnitType>(KeyUnitType, Orvel::UnitType{}); }
    /// Also marks the unit type as chosen, so that the screen filters by it.
    void SetUnitType(Orvel::UnitType value)
    {
        Set(KeyUnitType, value);
        IsSelectUnitType = true;
    }

    /// Not in the bag: a screen pushed without properties has none.
    bool IsSelectUnitType = false;
};

} // namespace Orvel::Ranking
