#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

struct GameEventRankingEventMyRanking;

namespace GameEventRanking {

NAMED_ENUM(TabType, Total, Recommend);
NAMED_ENUM(InnerTabType, Ranking, Reward);
NAMED_ENUM(TermTabType, Qualifying, Final);
/// Where a ranking event stands between its two terms.
NAMED_ENUM(Period, QualifyingPrevious, Qualifying, FinalPrevious, Final, End);

} // namespace GameEventRanking

/// The arguments of "TownGameEventRanking".
struct GameEventRankingProperties : Properties {
    static constexpr std::string_view KeyTabType = "KeyTabType";
    static constexpr std::string_view KeyInnerTabType = "KeyInnerTabType";
    static constexpr std::string_view KeyTermTabType = "KeyTermTabType";
    static constexpr std::string_view KeyRankingEventId = "KeyRankingEventId";
    static constexpr std::string_view KeyPeriod = "KeyPeriod";
    static constexpr std::string_view KeySelectRecommendId = "KeySelectRecommendId";

    BAG_ENTRY(GameEventRanking::TabType, TabType, KeyTabType)
    BAG_ENTRY(GameEventRanking::InnerTabType, InnerTabType, KeyInnerTabType)
    BAG_ENTRY(GameEventRanking::TermTabType, TermTabType, KeyTermTabType)
    BAG_ENTRY(int, RankingEventId, KeyRankingEventId)
    BAG_ENTRY(GameEventRanking::Period, Period, KeyPeriod)
    /// The member whom the player counts points for.
    BAG_ENTRY(int, SelectRecommendId, KeySelectRecommendId)

    /// As the panel of the event top holds them. Not in the bag's text form.
    Ref<GameEventRankingEventMyRanking> OverallMyRanking;
    Ref<GameEventRankingEventMyRanking> BestCharacterMyRanking;
};

/// The tabs at which an own-ranking box opens the ranking screen.
struct RankingTabs {
    GameEventRanking::TabType TabType{};
    GameEventRanking::InnerTabType InnerTabType{};
    GameEventRanking::TermTabType TermTabType{};
};

} // namespace Orvel
