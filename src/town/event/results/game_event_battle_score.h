#pragma once

#include "engine/scene/component.h"
#include "masterdata/events/raid_type.h"

namespace Orvel {

/// The grade of a quest's battle, as a result, a quest cell and a history show it.
class GameEventBattleScore : public Component {
public:
    struct ScoreParameter {
        RaidBattleScore battleScore{};
        Handle<EngineObject> go;
        FIELDS(battleScore, go)
    };

    /// Hidden without `hasScore`. A `score` of 0 is no grade.
    void Setup(bool hasScore, RaidBattleScore score);

private:
    std::vector<ScoreParameter> scoreParameters;
    OptionalHandle<EngineObject> noneBattleScore;
    FIELDS(scoreParameters, noneBattleScore)
};

} // namespace Orvel
