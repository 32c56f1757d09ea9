/*
 * Shows the object that matches a battle's grade, or the optional no-grade object, and hides the
 * whole component when there is no score.
 */
#include "town/event/results/game_event_battle_score.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventBattleScore);

void GameEventBattleScore::Setup(bool hasScore, RaidBattleScore score)
{
    SetActive(hasScore);
    if (!hasScore)
        return;
    const bool graded = static_cast<int>(score) != 0;
    // Each object is switched on or off, so a second Setup leaves no earlier grade showing.
    for (const ScoreParameter& parameter : scoreParameters)
        parameter.go->SetActive(graded && parameter.battleScore == score);
    if (noneBattleScore)
        noneBattleScore->SetActive(!graded);
}

} // namespace Orvel
